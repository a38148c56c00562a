#include "common/program_main.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_shell.h"

int main(int argc, char** argv) {
    return books::program_main(argc, argv, books::ledger::command_program, books::ledger::usage,
                               [](books::Ui& ui, const std::vector<std::string>& args) {
                                   return books::ledger::ledger_main(ui, args);
                               });
}
