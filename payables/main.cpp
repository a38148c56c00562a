#include "common/program_runner.h"
#include "payables/payables_shell.h"

int main(int argc, char** argv) {
    const books::ProgramInfo info{"bilra", books::payables::usage, books::ProgramKind::payables};
    return books::run_program(argc, argv, info, [](books::Ui& ui, const std::vector<std::string>& args) {
        return books::payables::payables_main(ui, args);
    });
}
