#include "common/program_main.h"
#include "payroll/payroll_command.h"
#include "payroll/payroll_shell.h"

int main(int argc, char** argv) {
    return books::program_main(argc, argv, books::payroll::command_program, books::payroll::usage,
                               [](books::Ui& ui, const std::vector<std::string>& args) {
                                   return books::payroll::payroll_main(ui, args);
                               });
}
