#include "common/program_main.h"
#include "ledger/import_command.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_shell.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (books::ledger::is_import_request(args))
        return books::command_line_main("ledra", [&](books::Platform& platform) {
            return books::ledger::run_import(args, platform, 1);
        });
    const std::string usage = std::string(books::ledger::usage) + books::ledger::import_help;
    return books::program_main(argc, argv, books::ledger::command_program, usage.c_str(),
                               [](books::Ui& ui, const std::vector<std::string>& a) {
                                   return books::ledger::ledger_main(ui, a);
                               });
}
