// --help names the files of its own program only.
#include <gtest/gtest.h>

#include <string>

#include "common/help_text.h"

namespace books {
namespace {

TEST(HelpText, NamesOnlyTheProgramsOwnExportFile) {
    struct Case {
        ProgramKind kind;
        const char* own;  // "" for none
    };
    const Case cases[] = {{ProgramKind::ledger, ""}, {ProgramKind::payables, "BILRA.PRN"}, {ProgramKind::payroll, "PR.PRN"}};
    for (const Case& c : cases) {
        const std::string text = help_text(c.kind, "usage\n");
        for (const char* file : {"BILRA.PRN", "PR.PRN"})
            EXPECT_EQ(text.find(file) != std::string::npos, std::string(file) == c.own) << program_name(c.kind) << " " << file;
        EXPECT_NE(text.find("Report files named without a folder"), std::string::npos) << program_name(c.kind);
    }
}

}  // namespace
}  // namespace books
