#include <string>
#include <vector>

#include "common/command_mode.h"
#include "common/program_runner.h"
#include "payroll/payroll_command.h"
#include "payroll/payroll_shell.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (books::is_command_request(args)) return books::payroll::command_line_main(args);
    const std::string usage =
        books::payroll::usage + books::command_help(books::output_names(books::payroll::command_program));
    const books::ProgramInfo info{"wagra", usage.c_str(), books::ProgramKind::payroll};
    return books::run_program(argc, argv, info, [](books::Ui& ui, const std::vector<std::string>& a) {
        return books::payroll::payroll_main(ui, a);
    });
}
