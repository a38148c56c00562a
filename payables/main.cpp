/*
 * Starts the payables program by giving program_main the command-line table, the usage text and a
 * lambda that runs the interactive program with the Ui and arguments.
 */
#include "common/program_main.h"
#include "payables/payables_command.h"
#include "payables/payables_shell.h"

int main(int argc, char** argv) {
    return books::program_main(argc, argv, books::payables::command_program, books::payables::usage,
                               [](books::Ui& ui, const std::vector<std::string>& args) {
                                   return books::payables::payables_main(ui, args);
                               });
}
