#include "common/program_main.h"
#include "ledger/import_command.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_shell.h"

// As program_main, with the imports: they change the books, so they are
// not among the reports and exports that only read them.
int main(int argc, char** argv) {
    using namespace books;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandProgram<ledger::Ledger>& program = ledger::command_program;
    if (ledger::is_import_request(args))
        return command_line_main(program.name, [&](Platform& platform) { return ledger::run_import(args, platform, 1); });
    if (is_command_request(args, program.options))
        return command_line_main(program.name, [&](Platform& platform) { return run_command(program, args, platform, 1); });
    const std::string help = command_help(output_names(program), program.options) + ledger::import_help;
    const ProgramInfo info{program.name, ledger::usage, program.kind, help.c_str()};
    return run_program(argc, argv, info, [](Ui& ui, const std::vector<std::string>& a) { return ledger::ledger_main(ui, a); });
}
