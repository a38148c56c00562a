#include "common/program_main.h"
#include "ledger/import_command.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_shell.h"

int main(int argc, char** argv) {
    static const books::ExtraCommands imports{books::ledger::is_import_request, books::ledger::run_import,
                                              books::ledger::import_help};
    return books::program_main(
        argc, argv, books::ledger::command_program, books::ledger::usage,
        [](books::Ui& ui, const std::vector<std::string>& args) { return books::ledger::ledger_main(ui, args); },
        &imports);
}
