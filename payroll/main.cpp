#include "common/program_runner.h"
#include "payroll/payroll_shell.h"

int main(int argc, char** argv) {
    const books::ProgramInfo info{"wagra", books::payroll::usage, books::ProgramKind::payroll};
    return books::run_program(argc, argv, info, [](books::Ui& ui, const std::vector<std::string>& args) {
        return books::payroll::payroll_main(ui, args);
    });
}
