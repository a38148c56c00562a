#include "common/program_runner.h"
#include "ledger/ledger_shell.h"

int main(int argc, char** argv) {
    const books::ProgramInfo info{"ledra", books::ledger::usage, books::ProgramKind::ledger};
    return books::run_program(argc, argv, info, [](books::Ui& ui, const std::vector<std::string>& args) {
        return books::ledger::ledger_main(ui, args);
    });
}
