#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/chart_geometry.h"
#include "payroll/payroll_command.h"
#include "payroll/quarterly_summary.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/command_run.h"
#include "tests/support/harness.h"
#include "tests/support/pdf_text.h"
#include "tests/support/report_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books::payroll {
namespace {

using Amounts = std::array<double, check_slots>;

CheckRecord paycheck(const std::string& name, int month, int day, int year, const Amounts& amounts,
                     double non_taxable = 0) {
    CheckRecord c = test::check(name, "1001");
    c.month = static_cast<std::uint8_t>(month);
    c.day = static_cast<std::uint8_t>(day);
    c.year = static_cast<std::uint8_t>(year);
    for (std::size_t k = 0; k < amounts.size(); ++k) c.amounts[k] = amounts[k];
    c.non_taxable = non_taxable;
    return c;
}

// A check of 100.00 gross and nothing withheld.
CheckRecord plain(int month, int day, int year) { return paycheck("ADAMS", month, day, year, {100, 0, 0, 0, 0, 0, 0, 100}); }

std::vector<std::string> split(const std::string& text, const std::string& end) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = text.find(end, at);
        if (next == std::string::npos) next = text.size();
        parts.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return parts;
}

// Two employees paid over four quarters of 2026: Adams 4000.00 a quarter
// but the third, Baker 1000.00 in the first and the third; Cole's check of
// December 2025 is still in the oldest history file. The employer pays
// FICA (7.65%) and FUTA (0.80% to 7000.00 a year).
struct QuarterlySummary : ::testing::Test {
    QuarterlySummary() {
        set_up.name_1 = "ACME TOOLS";
        set_up.employer_tax_names = {"", "FICA ", "FUTA ", "     ", "     ", "     "};
        set_up.employer_tax_limits = {0, 51300, 7000, 0, 0, 0};
        set_up.employer_tax_percents = {0, 7.65, 0.80, 0, 0, 0};
        set_up.period_reported = false;
        EmployeeRecord adams = test::employee("ADAMS"), baker = test::employee("BAKER");
        adams.year_to_date[0] = 12000, adams.quarter_to_date[0] = 4000, adams.current_period[0] = 4000;
        baker.year_to_date[0] = 2000;
        employees = {adams, baker};
        write_employees();
        const Amounts adams_pay = {4000, 400, 306, 50, 0, 0, 0, 3244};
        const Amounts baker_pay = {1000, 100, 76.50, 0, 0, 0, 0, 823.50};
        history(3, {paycheck("COLE", 12, 18, 25, {700, 70, 53.55, 0, 0, 0, 0, 576.45}),
                    paycheck("ADAMS", 3, 20, 26, adams_pay), paycheck("BAKER", 3, 20, 26, baker_pay)});
        history(2, {paycheck("ADAMS", 5, 15, 26, adams_pay)});
        history(1, {paycheck("BAKER", 8, 14, 26, {1000, 100, 76.50, 0, 0, 0, 0, 843.50}, 20)});
        dir.write("WAGRA.PRC", test::check_file({paycheck("ADAMS", 10, 2, 26, adams_pay)}));
    }
    void write_employees() { dir.write("WAGRA.EMP", test::employee_file(set_up, employees)); }
    void history(int n, const std::vector<CheckRecord>& checks) {
        dir.write("PR" + std::to_string(n) + ".PRC", test::check_file(checks));
    }
    test::CommandOutcome run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return test::run_command_line(command_program, args, platform);
    }
    // The CSV's records after its header, each split into fields.
    std::vector<std::vector<std::string>> csv_rows() {
        const test::CommandOutcome o = run({"--export", "csv", "--table", "quarterly-summary"});
        EXPECT_EQ(o.code, 0) << o.error;
        std::vector<std::vector<std::string>> rows;
        for (const std::string& record : split(o.out, "\r\n"))
            if (!record.empty() && !record.starts_with("year,")) rows.push_back(test::csv_fields(record));
        return rows;
    }

    test::TestPlatform platform;  // today is 12/12/2026
    test::TempDir dir;
    EmployerSettings set_up = test::first_run_set_up();
    std::vector<EmployeeRecord> employees;
};

// Employer taxes by quarter, worked out as the payroll ledger figures them
// at each quarter's end. Adams's year's gross up to a quarter's end is his
// 12000.00 for the year less his later checks: 4000.00, 8000.00, 8000.00
// and 12000.00. FUTA taxes all of his first 4000.00, 3000.00 of the
// second (the rest is over 7000.00) and nothing of the fourth; Baker's
// 2000.00 stays under the limit. FICA: 5000.00, 4000.00, 1000.00 and
// 4000.00 at 7.65%.
TEST_F(QuarterlySummary, QuartersOfTheYearAsText) {
    const test::CommandOutcome o = run({"--report", "quarterly-summary", "--date", "12/1/26"});
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out,
              "ACME TOOLS                                    QUARTERLY PAYROLL SUMMARY 2026\n"
              "                                                                     12/1/26\n"
              "\n"
              "                 1st quarter 2nd quarter 3rd quarter 4th quarter        Year\n"
              "In the files           whole       whole       whole       whole       whole\n"
              "Checks                     2           1           1           1           5\n"
              "\n"
              "Gross pay            5000.00     4000.00     1000.00     4000.00    14000.00\n"
              "Withheld:\n"
              "  FWH                 500.00      400.00      100.00      400.00     1400.00\n"
              "  FICA                382.50      306.00       76.50      306.00     1071.00\n"
              "  DED 3                50.00       50.00        0.00       50.00      150.00\n"
              "  DED 4                 0.00        0.00        0.00        0.00        0.00\n"
              "  DED 5                 0.00        0.00        0.00        0.00        0.00\n"
              "  DED 6                 0.00        0.00        0.00        0.00        0.00\n"
              "Non Taxable             0.00        0.00       20.00        0.00       20.00\n"
              "Net pay              4067.50     3244.00      843.50     3244.00    11399.00\n"
              "\n"
              "941 deposits         1265.00     1012.00      253.00     1012.00     3542.00\n"
              "Employer taxes:\n"
              "  FICA                382.50      306.00       76.50      306.00     1071.00\n"
              "  FUTA                 40.00       24.00        8.00        0.00       72.00\n"
              "  Total               422.50      330.00       84.50      306.00     1143.00\n"
              "\n"
              "Payroll cost         5422.50     4330.00     1084.50     4306.00    15143.00\n"
              "\n"
              "941 deposits: the federal withholding and twice the FICA withheld, as the 941\n"
              "table counts them. Employer taxes as the payroll ledger figures them.\n"
              "1 check not dated in 2026 (gross 700.00) not counted here;\n"
              "the 941 table counts checks by their month, whatever the year.\n");

    // Without headings: the table and its notes alone, from the column titles.
    const test::CommandOutcome bare = run({"--report", "quarterly-summary", "--without-headings"});
    EXPECT_EQ(bare.code, 0) << bare.error;
    EXPECT_EQ(bare.out, o.out.substr(o.out.find("                 1st quarter")));
}

TEST_F(QuarterlySummary, QuartersOfTheYearAsCsv) {
    const test::CommandOutcome o = run({"--export", "csv", "--table", "quarterly-summary"});
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out,
              "year,quarter,cover,checks,gross,federal_withholding,deduction_1,deduction_2,deduction_3,"
              "deduction_4,deduction_5,non_taxable,net,federal_deposits,employer_tax_1,employer_tax_2,"
              "employer_tax_3,employer_tax_4,employer_tax_5,employer_taxes,payroll_cost\r\n"
              "2026,1,whole,2,5000.00,500.00,382.50,50.00,0.00,0.00,0.00,0.00,4067.50,1265.00,382.50,40.00,,,,"
              "422.50,5422.50\r\n"
              "2026,2,whole,1,4000.00,400.00,306.00,50.00,0.00,0.00,0.00,0.00,3244.00,1012.00,306.00,24.00,,,,"
              "330.00,4330.00\r\n"
              "2026,3,whole,1,1000.00,100.00,76.50,0.00,0.00,0.00,0.00,20.00,843.50,253.00,76.50,8.00,,,,"
              "84.50,1084.50\r\n"
              "2026,4,whole,1,4000.00,400.00,306.00,50.00,0.00,0.00,0.00,0.00,3244.00,1012.00,306.00,0.00,,,,"
              "306.00,4306.00\r\n"
              "2026,year,whole,5,14000.00,1400.00,1071.00,150.00,0.00,0.00,0.00,20.00,11399.00,3542.00,1071.00,"
              "72.00,,,,1143.00,15143.00\r\n");
}

// The 941 table of each quarter (dated in it) against the summary's 941
// deposits; the fourth quarter's table also counts Cole's December 2025
// check: 70.00 + 2 x 53.55. The payroll ledger's company quarter gross and
// its employer taxes against the current (fourth) quarter's.
TEST_F(QuarterlySummary, FiguresAgreeWithThe941TableAndThePayrollLedger) {
    const auto rows = csv_rows();
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::pair<std::string, double>> quarters = {
        {"2/1/26", 0}, {"5/1/26", 0}, {"8/1/26", 0}, {"12/1/26", 177.10}};
    for (std::size_t q = 0; q < 4; ++q) {
        const std::string table = run({"--report", "federal-liability", "--date", quarters[q].first}).out;
        const auto at = table.find("Total 941: ");
        ASSERT_NE(at, std::string::npos) << table;
        EXPECT_NEAR(std::stod(table.substr(at + 11)), std::stod(rows[q][13]) + quarters[q].second, 0.001)
            << "quarter " << q + 1;
    }

    const std::vector<std::string> ledger = split(run({"--report", "payroll-ledger", "--date", "12/1/26"}).out, "\r\n");
    std::string company_quarter;
    for (const std::string& line : ledger)
        if (line.starts_with("QUARTER ")) company_quarter = line;  // the last one: the company's
    EXPECT_NEAR(std::stod(company_quarter.substr(16, 10)), std::stod(rows[3][4]), 0.001) << company_quarter;
    int taxes_seen = 0;
    for (const std::string& line : ledger)
        for (const auto& [name, column] : {std::pair<std::string, std::size_t>{"FICA ", 14}, {"FUTA ", 15}})
            if (line.starts_with(name)) {
                ++taxes_seen;
                EXPECT_NEAR(std::stod(line.substr(line.find_last_of(' ') + 1)), std::stod(rows[3][column]), 0.001)
                    << line;
            }
    EXPECT_EQ(taxes_seen, 2);
}

// How much of each quarter the files hold, by what history files there are.
TEST_F(QuarterlySummary, QuartersTheFilesNoLongerHoldAreToldNotShownAsZero) {
    struct Case {
        const char* name;
        std::vector<std::vector<CheckRecord>> files;  // PR1.PRC first; an empty list: no such file
        std::vector<std::string> covers;              // quarters 1-4 and the year
        std::vector<std::string> notes;
    };
    const std::vector<Case> cases = {
        {"all nine kept, the oldest from May 8",
         {{plain(9, 4, 26)}, {plain(8, 21, 26)}, {plain(8, 7, 26)}, {plain(7, 24, 26)}, {plain(7, 10, 26)},
          {plain(6, 26, 26)}, {plain(6, 12, 26)}, {plain(5, 29, 26)}, {plain(5, 8, 26), plain(5, 9, 26)}},
         {"not_kept", "partial", "whole", "whole", "partial"},
         {"Checks dated before 5/8/26 may no longer be in the history files, which keep\nthe last 9 periods.\n"}},
        {"all nine kept, the oldest reaching into the year before",
         {{plain(4, 3, 26)}, {plain(3, 20, 26)}, {plain(3, 6, 26)}, {plain(2, 20, 26)}, {plain(2, 6, 26)},
          {plain(1, 23, 26)}, {plain(1, 9, 26)}, {plain(12, 26, 25)}, {plain(12, 12, 25)}},
         {"whole", "whole", "whole", "whole", "whole"},
         {"2 checks not dated in 2026 (gross 200.00) not counted here;\n"}},
        {"PR2.PRC missing between May and August",
         {{plain(8, 14, 26)}, {}, {plain(5, 15, 26)}},
         {"whole", "partial", "partial", "whole", "partial"},
         {"PR2.PRC is missing: the checks of its period are not counted.\n"}},
        {"PR1.PRC and PR2.PRC missing, the oldest in March",
         {{}, {}, {plain(3, 6, 26)}},
         {"partial", "partial", "partial", "partial", "partial"},
         {"PR1.PRC is missing", "PR2.PRC is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 1; n <= 9; ++n) std::filesystem::remove(dir.file("PR" + std::to_string(n) + ".PRC"));
        for (std::size_t n = 0; n < c.files.size(); ++n)
            if (!c.files[n].empty()) history(static_cast<int>(n + 1), c.files[n]);
        const auto rows = csv_rows();
        ASSERT_EQ(rows.size(), 5u);
        for (std::size_t q = 0; q < 5; ++q) {
            EXPECT_EQ(rows[q][2], c.covers[q]) << "row " << q + 1;
            // A quarter no longer held has no figures at all.
            ASSERT_EQ(rows[q].size(), 21u);
            for (std::size_t f = 3; f < rows[q].size(); ++f) {
                if (f >= 16 && f <= 18) continue;  // employer taxes 3-5 have no names: always empty
                EXPECT_EQ(rows[q][f].empty(), c.covers[q] == "not_kept") << "field " << f + 1;
            }
        }
        const std::string text = run({"--report", "quarterly-summary"}).out;
        for (const std::string& note : c.notes) EXPECT_NE(text.find(note), std::string::npos) << text;
        if (c.covers[0] == "not_kept") {
            EXPECT_NE(text.find("\nGross pay                  -  "), std::string::npos) << text;
        }
    }
}

TEST_F(QuarterlySummary, AHistoryFileThatCannotBeReadStopsTheSummary) {
    dir.write("PR2.PRC", std::vector<std::uint8_t>(130));  // not whole records
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--report", "quarterly-summary"}, {"--export", "csv", "--table", "quarterly-summary"}}) {
        const test::CommandOutcome o = run(args);
        EXPECT_EQ(o.code, exit_failed);
        EXPECT_EQ(o.error, dir.file("PR2.PRC") + " is damaged: 130 bytes are not whole 120-byte records");
        EXPECT_EQ(o.out, "");
    }
}

// The year is the newest check's: the current period's last, else the
// newest history file's; with no checks, the report date's.
TEST_F(QuarterlySummary, TheYearIsTheNewestChecks) {
    platform.date = {2027, 1, 20};
    struct Case {
        const char* name;
        std::vector<CheckRecord> current, newest_history;
        std::string year;
        std::string first_quarter_checks;
    };
    const std::vector<Case> cases = {
        {"a January check in the period", {plain(12, 30, 26), plain(1, 8, 27)}, {}, "2027", "1"},
        {"no checks in the period, January in PR1.PRC", {}, {plain(12, 30, 26), plain(1, 8, 27)}, "2027", "1"},
        {"no checks at all", {}, {}, "2027", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 1; n <= 9; ++n) std::filesystem::remove(dir.file("PR" + std::to_string(n) + ".PRC"));
        if (!c.newest_history.empty()) history(1, c.newest_history);
        dir.write("WAGRA.PRC", test::check_file(c.current));
        const test::CommandOutcome o = run({"--export", "csv", "--table", "quarterly-summary", "--date", "1/20/27"});
        ASSERT_EQ(o.code, 0) << o.error;
        const std::vector<std::string> first = test::csv_fields(split(o.out, "\r\n")[1]);
        EXPECT_EQ(first[0], c.year);
        EXPECT_EQ(first[3], c.first_quarter_checks);
    }
}

// The chart has four bars a quarter: gross, all that was withheld (the
// federal withholding and the deductions, not the non-taxable pay), the
// employer taxes and net. A quarter the files no longer hold has no bars
// at all, while a quarter held but without pay has bars of zero.
TEST(QuarterlySummaryChart, BarsOfTheQuartersAndNoneForAQuarterNotKept) {
    test::Harness h(ProgramKind::payroll);
    Payroll p(h.ui);
    p.employer.name_1 = "ACME TOOLS";
    books::payroll::QuarterlySummary s;
    s.year = 2026;
    s.quarters[0].cover = QuarterCover::not_kept;
    s.quarters[0].amounts[slot_gross] = 999;  // not shown, whatever it holds
    s.quarters[1].amounts = {4000, 400, 306, 50, 0, 0, 0, 3244};
    s.quarters[1].employer_tax_total = 330;
    s.quarters[2].cover = QuarterCover::partial;
    s.quarters[2].amounts = {1000, 100, 76.50, 0, 0, 0, 0, 843.50};
    s.quarters[2].non_taxable = 20;
    s.quarters[2].employer_tax_total = 84.50;
    const Chart c = quarterly_summary_chart(p, s);
    EXPECT_EQ(c.title, "ACME TOOLS: payroll by quarter of 2026");
    EXPECT_EQ(c.categories, (std::vector<std::string>{"Q1", "Q2", "Q3", "Q4"}));
    using Values = std::vector<std::optional<double>>;
    const struct {
        const char* name;
        Values values;
    } expected[] = {
        {"Gross", {std::nullopt, 4000, 1000, 0}},
        {"Withholding", {std::nullopt, 756, 176.50, 0}},
        {"Employer taxes", {std::nullopt, 330, 84.50, 0}},
        {"Net", {std::nullopt, 3244, 843.50, 0}},
    };
    ASSERT_EQ(c.series.size(), std::size(expected));
    for (std::size_t k = 0; k < c.series.size(); ++k) {
        EXPECT_EQ(c.series[k].name, expected[k].name);
        EXPECT_EQ(c.series[k].kind, ChartSeries::Kind::bar) << expected[k].name;
        EXPECT_EQ(c.series[k].values, expected[k].values) << expected[k].name;
    }
    // Drawn: twelve bars, none in the first quarter's slot; Q4's stand on
    // the zero line with no height.
    const ChartGeometry g = chart_geometry(c, {0, 0, 400, 100});
    ASSERT_EQ(g.bars.size(), 12u);
    for (const ChartBar& b : g.bars) {
        EXPECT_NE(b.category, 0u);
        if (b.category == 3) {
            EXPECT_EQ(b.top, b.bottom);
        }
    }
}

// The PDF page: the report's lines, then the chart's title, its axis of
// 0 to 5,000 in steps of 1,000 (the first quarter's gross the tallest
// bar), the quarters and the legend.
TEST_F(QuarterlySummary, ThePdfHoldsTheReportAndTheChart) {
    const std::string file = dir.file("quarters.pdf");
    const test::CommandOutcome o = run({"--report", "quarterly-summary", "--date", "12/1/26", "--output", file});
    ASSERT_EQ(o.code, 0) << o.error;
    const std::vector<std::string> lines = test::pdf_layout_lines(file);
    auto has = [&](const std::string& words) { return std::find(lines.begin(), lines.end(), words) != lines.end(); };
    for (const char* words : {"ACME TOOLS QUARTERLY PAYROLL SUMMARY 2026",
                              "Gross pay 5000.00 4000.00 1000.00 4000.00 14000.00",
                              "Payroll cost 5422.50 4330.00 1084.50 4306.00 15143.00",
                              "ACME TOOLS: payroll by quarter of 2026", "5,000", "4,000", "3,000", "2,000", "1,000",
                              "0", "Q1 Q2 Q3 Q4", "Gross Withholding Employer taxes Net"})
        EXPECT_TRUE(has(words)) << words;
}

}  // namespace
}  // namespace books::payroll
