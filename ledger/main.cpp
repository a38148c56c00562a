#include <string>
#include <vector>

#include "common/command_mode.h"
#include "common/program_runner.h"
#include "ledger/ledger_command.h"
#include "ledger/ledger_shell.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (books::is_command_request(args)) return books::ledger::command_line_main(args);
    const std::string usage =
        books::ledger::usage + books::command_help(books::output_names(books::ledger::command_program));
    const books::ProgramInfo info{"ledra", usage.c_str(), books::ProgramKind::ledger};
    return books::run_program(argc, argv, info, [](books::Ui& ui, const std::vector<std::string>& a) {
        return books::ledger::ledger_main(ui, a);
    });
}
