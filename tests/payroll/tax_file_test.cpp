#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/failure.h"
#include "payroll/payroll_shell.h"
#include "payroll/tax_file.h"
#include "payroll/withholding.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

// Tables of another shape than 1990's: seven federal brackets in each
// table, no allowance value, a flat state tax of one bracket. Made-up
// figures, for the computation only.
const std::string other_tables = R"(year = 2099

[federal]
allowance = 0

[federal.single]
brackets = [
    [  5000, 0.10],
    [ 15000, 0.12],
    [ 40000, 0.22],
    [ 90000, 0.24],
    [180000, 0.32],
    [230000, 0.35],
    [600000, 0.37],
]

[federal.married]
brackets = [
    [ 10000, 0.10],
    [ 30000, 0.12],
    [ 80000, 0.22],
    [180000, 0.24],
    [360000, 0.32],
    [460000, 0.35],
    [700000, 0.37],
]

[state]
low_income = 5000
low_income_married = 9000
standard_deduction = 1000
allowance_credit = 20

[state.single]
brackets = [[0, 0.045]]

[state.married]
brackets = [[0, 0.045]]
)";

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

TaxTables parsed(const std::string& text) {
    const TaxFileRead r = parse_tax_text(text, "T.TAX");
    EXPECT_EQ(r.outcome, TaxFileRead::Outcome::read) << r.refusal;
    return r.tables;
}

struct TaxCase {
    const char* what;
    int paydays;
    double wages;
    bool married;
    int allowances;
    double federal, state;
};

// Worked by hand from the tables above; a threshold counts only when the
// year's amount is above it.
const TaxCase other_cases[] = {
    // 26000: 11000 x 0.12 + 10000 x 0.10 = 2320, / 26 = 89.23; three allowances take nothing off.
    // State (26000 - 1000) x 0.045 = 1125, less 3 x 20 = 1065, / 26 = 40.96.
    {"single, 3 allowances worth nothing", 26, 1000, false, 3, 89, 40.96},
    // 700000 runs through all seven: 37000 + 129500 + 16000 + 21600 + 11000 + 3000 + 1000.
    // State 699000 x 0.045.
    {"single, top bracket", 1, 700000, false, 0, 219100, 31455},
    // 30000 is not above the married 30000: 20000 x 0.10 = 2000, / 12 = 166.67.
    // State: two standard deductions, 28000 x 0.045 = 1260, less 40 = 1220, / 12 = 101.67.
    {"married, 2 allowances, on a threshold", 12, 2500, true, 2, 167, 101.67},
    // 7800 a year: under the first married threshold; under the married low-income limit.
    {"married, 2 allowances, low income", 52, 150, true, 2, 0, 0},
    // With one allowance the single limit 5000 holds: (7800 - 1000) x 0.045 = 306, less 20, / 52 = 5.50.
    {"married, 1 allowance, above the single limit", 52, 150, true, 1, 0, 5.50},
    // 4680 a year is below 5000 federal and state.
    {"single, below everything", 52, 90, false, 0, 0, 0},
    // 1001000: the married table to the top, 301000 x 0.37 + 240000 x 0.35 + 100000 x 0.32 + 180000 x 0.24
    // + 100000 x 0.22 + 50000 x 0.12 + 20000 x 0.10 = 300570, / 2 = 150285.
    // State (1001000 - 2000) x 0.045 = 44955, less 9 x 20 = 44775, / 2 = 22387.50.
    {"married, 9 allowances, top bracket", 2, 500500, true, 9, 150285, 22387.50},
};

TEST(TaxFile, ChecksFromTablesOfAnotherShape) {
    const TaxTables t = parsed(other_tables);
    EXPECT_EQ(t.year, 2099);
    EXPECT_EQ(t.federal_single.count, 7u);
    EXPECT_EQ(t.state_married.count, 1u);
    for (const TaxCase& c : other_cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(ProgramKind::payroll);
        Payroll p(h.ui);
        p.taxes = t;
        p.employer.paydays_per_year = c.paydays;
        const EmployeeFlags f{.married = c.married, .allowance_count = c.allowances};
        EXPECT_NEAR(federal_withholding(p, c.wages, f), c.federal, 0.0005);
        EXPECT_NEAR(state_withholding(p, c.wages, f), c.state, 0.0005);
    }
}

// A whole check through the computation, with the file's tables.
TEST(TaxFile, AWholeCheckTakesTheRunsTables) {
    test::Harness h(ProgramKind::payroll);
    Payroll p(h.ui);
    p.taxes = parsed(other_tables);
    p.employer = test::first_run_set_up();
    p.employer.paydays_per_year = 26;
    // Slot 3 the state table; the others a percent that selects no rule.
    p.employer.deduction_percents = {0, 0, 100, 99.99, 100, 100, 100};
    p.employees.push_back(test::employee("DOE JOHN", 25, 'S', '3'));
    CheckRecord chk = test::check("DOE JOHN");
    chk.total_hours = 40.0;
    p.checks.push_back(chk);
    p.current_employee = 1;
    compute_check(p, 1);
    // As the first case above: 89 federal, 40.96 state, net 1000 - 129.96.
    EXPECT_NEAR(p.checks[1].amounts[1], 89, 0.0005);
    EXPECT_NEAR(p.checks[1].amounts[3], 40.96, 0.0005);
    EXPECT_NEAR(p.checks[1].amounts[7], 870.04, 0.0005);
}

TEST(TaxFile, The1990FileIsTheBuiltInBlock) {
    const std::string path = std::string(TEST_SOURCE_DIR) + "/../taxes/1990.toml";
    const TaxFileRead r = read_tax_file(path);
    ASSERT_EQ(r.outcome, TaxFileRead::Outcome::read) << r.refusal;
    EXPECT_TRUE(r.tables == payroll_parameters.taxes);

    // And so every check computes alike, whatever the pay, status,
    // allowances and paydays.
    test::Harness h(ProgramKind::payroll);
    Payroll built_in(h.ui), from_file(h.ui);
    from_file.taxes = r.tables;
    int compared = 0;
    for (int paydays : {1, 12, 24, 26, 52}) {
        built_in.employer.paydays_per_year = from_file.employer.paydays_per_year = paydays;
        for (bool married : {false, true})
            for (int allowances = 0; allowances <= 9; ++allowances)
                for (double wages = 0; wages < 12000; wages += 37.13) {
                    const EmployeeFlags f{.married = married, .allowance_count = allowances};
                    ASSERT_EQ(federal_withholding(built_in, wages, f), federal_withholding(from_file, wages, f))
                        << paydays << " " << married << " " << allowances << " " << wages;
                    ASSERT_EQ(state_withholding(built_in, wages, f), state_withholding(from_file, wages, f))
                        << paydays << " " << married << " " << allowances << " " << wages;
                    ++compared;
                }
    }
    EXPECT_EQ(compared, 5 * 2 * 10 * 324);
}

std::string replaced(std::string text, const std::string& old, const std::string& now) {
    const auto at = text.find(old);
    EXPECT_NE(at, std::string::npos) << old;
    if (at != std::string::npos) text.replace(at, old.size(), now);
    return text;
}

std::string seventeen_brackets() {
    std::string list = "[";
    for (int k = 0; k < 17; ++k) list += "[" + std::to_string(k * 1000) + ", 0.01],";
    return list + "]";
}

struct BadFile {
    const char* what;
    std::string text;
    std::string refusal;
};

TEST(TaxFile, AFileWrongInAnyWayIsRefusedWithItsLine) {
    const BadFile cases[] = {
        {"missing key", replaced(other_tables, "allowance_credit = 20\n", ""),
         "T.TAX, line 28: no \"allowance_credit\" in [state]."},
        {"missing table", replaced(other_tables, "[federal.married]", "[federal.wed]"),
         "T.TAX, line 17: unknown key \"wed\" in [federal]; the tables have no such figure."},
        {"unknown key", replaced(other_tables, "allowance_credit = 20\n", "allowance_credit = 20\nhead_of_household = 2000\n"),
         "T.TAX, line 33: unknown key \"head_of_household\" in [state]; the tables have no such figure."},
        {"missing year", replaced(other_tables, "year = 2099\n", "\n"), "T.TAX: no \"year\"."},
        {"year as text", replaced(other_tables, "year = 2099", "year = \"2026\""),
         "T.TAX, line 1: \"year\" must be a year of four digits, as 2026."},
        {"thresholds falling", replaced(other_tables, "[ 40000, 0.22]", "[ 14000, 0.22]"),
         "T.TAX, line 10: the thresholds in [federal.single] must rise: 14000 does not come above 15000."},
        {"thresholds equal", replaced(other_tables, "[ 80000, 0.22]", "[ 30000, 0.22]"),
         "T.TAX, line 21: the thresholds in [federal.married] must rise: 30000 does not come above 30000."},
        {"rate above 1", replaced(other_tables, "[360000, 0.32]", "[360000, 1.32]"),
         "T.TAX, line 23: the rate 1.32 in [federal.married] is outside 0 to 1."},
        {"negative rate", replaced(other_tables, "brackets = [[0, 0.045]]", "brackets = [[0, -0.045]]"),
         "T.TAX, line 35: the rate -0.045 in [state.single] is outside 0 to 1."},
        {"negative amount", replaced(other_tables, "low_income = 5000", "low_income = -5000"),
         "T.TAX, line 29: \"low_income\" in [state] must be an amount from 0 to 1000000000, not -5000."},
        {"amount as text", replaced(other_tables, "allowance = 0", "allowance = \"0\""),
         "T.TAX, line 4: \"allowance\" in [federal] must be a number."},
        {"no brackets", replaced(other_tables, "[state.married]\nbrackets = [[0, 0.045]]", "[state.married]\nbrackets = []"),
         "T.TAX, line 38: \"brackets\" in [state.married] has no bracket."},
        {"a bracket of three", replaced(other_tables, "brackets = [[0, 0.045]]", "brackets = [[0, 0.045, 1]]"),
         "T.TAX, line 35: a bracket in [state.single] must be a pair [threshold, rate]."},
        {"too many brackets", replaced(other_tables, "brackets = [[0, 0.045]]", "brackets = " + seventeen_brackets()),
         "T.TAX, line 35: \"brackets\" in [state.single] has 17 brackets; a table holds at most 16."},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const TaxFileRead r = parse_tax_text(c.text, "T.TAX");
        EXPECT_EQ(r.outcome, TaxFileRead::Outcome::refused);
        EXPECT_EQ(r.refusal, c.refusal);
    }
    // Not TOML at all: the parser's own words, at the line.
    const TaxFileRead r = parse_tax_text(replaced(other_tables, "allowance = 0", "allowance = "), "T.TAX");
    EXPECT_EQ(r.outcome, TaxFileRead::Outcome::refused);
    EXPECT_EQ(r.refusal.substr(0, 24), "T.TAX, line 4: not TOML:");
    EXPECT_GT(r.refusal.size(), 26u);
}

struct Start : test::Harness {
    Start() : Harness(ProgramKind::payroll) {}
    test::TempDir dir;
};

TEST(TaxFile, TheBooksFileIsTakenAtStartAndNamedOnTheTitle) {
    Start s;
    s.dir.write("WAGRA.TAX", bytes(other_tables));
    Payroll p(s.ui);
    EXPECT_THROW(start_up(p, {s.dir.path()}), test::ScriptExhausted);  // at the new-period question
    EXPECT_TRUE(test::rows_are(s.con, 12, R"(
|╬╬          This program contains 2099 federal tax tables.                    ╬╬|
)"));
    EXPECT_TRUE(p.taxes == parsed(other_tables));
}

TEST(TaxFile, AFileThatCannotBeUsedStopsTheStart) {
    struct Case {
        const char* what;
        std::function<void(const test::TempDir&)> put;
        std::string first_line;  // after the path
    };
    const Case cases[] = {
        {"refused tables",
         [](const test::TempDir& d) { d.write("WAGRA.TAX", bytes(replaced(other_tables, "[360000, 0.32]", "[360000, 1.32]"))); },
         ", line 23: the rate 1.32 in [federal.married] is outside 0 to 1."},
        {"a directory",
         [](const test::TempDir& d) { std::filesystem::create_directory(d.file("WAGRA.TAX")); },
         ": cannot be read (Is a directory)."},
        {"far too large",
         [](const test::TempDir& d) { d.write("WAGRA.TAX", std::vector<std::uint8_t>(70000, '#')); },
         ": is 70000 bytes long, not a file of tax tables."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start s;
        c.put(s.dir);
        try {
            (void)payroll_main(s.ui, {s.dir.path()});
            ADD_FAILURE() << "started";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.exit_code, 1);
            ASSERT_EQ(stop.lines.size(), 2u);
            EXPECT_EQ(stop.lines[0], s.dir.file("WAGRA.TAX") + c.first_line);
            EXPECT_EQ(stop.lines[1], "The payroll starts only with tax tables it can use: mend the file, or remove it to "
                                     "compute with the built-in 1990 tables.");
        }
        // Nothing of the books was made or changed.
        EXPECT_FALSE(s.dir.exists("WAGRA.EMP"));
        EXPECT_FALSE(s.dir.exists("WAGRA.PRC"));
    }
}

}  // namespace
}  // namespace books::payroll
