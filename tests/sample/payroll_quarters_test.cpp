#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "payroll/payroll_command.h"
#include "sample/sample_company.h"
#include "tests/support/command_run.h"
#include "tests/support/report_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The sample company's payroll quarters against its 941 tables and its
// payroll ledger: in March every period of the year is still in the
// history files; in November the first half of the year has left them.
TEST(SamplePayrollQuarters, AgreeWithThe941TablesAndThePayrollLedger) {
    struct Case {
        int month;
        std::vector<std::string> covers;  // quarters 1-4
    };
    for (const Case& c : {Case{3, {"whole", "whole", "whole", "whole"}},
                          Case{11, {"not_kept", "not_kept", "partial", "whole"}}}) {
        SCOPED_TRACE(c.month);
        test::TempDir dir;
        test::TestPlatform platform;
        platform.date = {2026, c.month + 1, 1};
        const std::string books = dir.file("books");
        ASSERT_EQ(sample::create_sample_directory(books, 2026, c.month), "");
        const auto run = [&](std::vector<std::string> args) {
            args.push_back(books + "/");
            const test::CommandOutcome o = test::run_command_line(payroll::command_program, args, platform);
            EXPECT_EQ(o.code, 0) << o.error;
            return o.out;
        };
        const std::vector<std::string> csv = lines_of(run({"--export", "csv", "--table", "quarterly-summary"}));
        ASSERT_EQ(csv.size(), 6u);
        const std::size_t current = static_cast<std::size_t>((c.month - 1) / 3);
        for (std::size_t q = 0; q < 4; ++q) {
            const std::vector<std::string> row = test::csv_fields(csv[q + 1]);
            ASSERT_EQ(row.size(), 21u);
            EXPECT_EQ(row[2], c.covers[q]);
            if (row[2] == "not_kept") continue;
            // Quarters before the current one have checks; later ones none.
            EXPECT_EQ(std::stol(row[3]) > 0, q <= current) << "quarter " << q + 1;
            const std::string date = std::to_string(3 * q + 1) + "/15/26";
            const std::string table = run({"--report", "federal-liability", "--date", date});
            const auto at = table.find("Total 941: ");
            ASSERT_NE(at, std::string::npos);
            EXPECT_NEAR(std::stod(table.substr(at + 11)), std::stod(row[13]), 0.001) << "quarter " << q + 1;
        }

        // The ledger's company quarter line and its tax liability table.
        const std::vector<std::string> now = test::csv_fields(csv[current + 1]);
        std::string company_quarter;
        int taxes = 0;
        for (const std::string& line : lines_of(run({"--report", "payroll-ledger"}))) {
            if (line.starts_with("QUARTER ")) company_quarter = line;
            for (const auto& [name, column] : {std::pair<std::string, std::size_t>{"FICA ", 14}, {"FUTA ", 15}, {"SUI  ", 16}})
                if (line.starts_with(name)) {
                    ++taxes;
                    EXPECT_NEAR(std::stod(line.substr(line.find_last_of(' ') + 1)), std::stod(now[column]), 0.001) << line;
                }
        }
        EXPECT_EQ(taxes, 3);
        ASSERT_GT(company_quarter.size(), 26u);
        EXPECT_NEAR(std::stod(company_quarter.substr(16, 10)), std::stod(now[4]), 0.001);
        EXPECT_GT(std::stod(now[4]), 0);
    }
}

}  // namespace
}  // namespace books
