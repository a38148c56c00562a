#include <string>
#include <vector>

#include "common/command_mode.h"
#include "common/program_runner.h"
#include "payables/payables_command.h"
#include "payables/payables_shell.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (books::is_command_request(args)) return books::payables::command_line_main(args);
    const std::string usage =
        books::payables::usage + books::command_help(books::output_names(books::payables::command_program));
    const books::ProgramInfo info{"bilra", usage.c_str(), books::ProgramKind::payables};
    return books::run_program(argc, argv, info, [](books::Ui& ui, const std::vector<std::string>& a) {
        return books::payables::payables_main(ui, a);
    });
}
