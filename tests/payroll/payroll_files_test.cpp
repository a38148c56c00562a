#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "common/failure.h"
#include "common/record_file.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_routines.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

using test::TempDir;

struct Files : test::Harness {
    Files() : Harness(ProgramKind::payroll) {
        ui.settings.data_path = dir.path();
        set_file_names(p);
    }
    TempDir dir;
    Payroll p{ui};
};

// Reading stored fields straight out of a file's bytes.
std::string text_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at + 1]), b[at]);
}
double real_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    Real48Bytes r;
    std::memcpy(r.data(), &b[at], r.size());
    return decode_real48(r);
}

struct TextAt {
    std::size_t at;
    const char* text;
};
struct RealAt {
    std::size_t at;
    double value;
};
struct ByteAt {
    std::size_t at;
    std::uint8_t value;
};
struct Zeros {
    std::size_t from, to;  // inclusive
};

void expect_fields(const std::vector<std::uint8_t>& b, std::initializer_list<TextAt> texts,
                   std::initializer_list<RealAt> reals, std::initializer_list<ByteAt> bytes,
                   std::initializer_list<Zeros> zeros = {}) {
    for (const TextAt& t : texts) EXPECT_EQ(text_at(b, t.at), t.text) << "text at " << t.at;
    for (const RealAt& r : reals) EXPECT_EQ(real_at(b, r.at), static_cast<double>(Real48(r.value))) << "real at " << r.at;
    for (const ByteAt& x : bytes) EXPECT_EQ(b[x.at], x.value) << "byte at " << x.at;
    for (const Zeros& z : zeros)
        for (std::size_t i = z.from; i <= z.to; ++i) EXPECT_EQ(b[i], 0) << "reserved byte " << i;
}

EmployerSettings sample_set_up() {
    EmployerSettings e = test::first_run_set_up();
    e.name_1 = "ACME TOOL WORKS";
    e.name_2 = "WEST DIVISION";
    e.address_1 = "12 MAIN STREET";
    e.address_2 = "SPRINGFIELD IL";
    e.federal_id = "12-3456789XY";  // cut to 10
    e.state_id = "ST-998877";
    e.code_10_cpi = "ABCDEFGHIJK";  // cut to 9 bytes
    e.code_12_cpi = "\x1bM ";       // the trailing blank is dropped on reload
    e.paydays_per_year = 52;
    e.period_reported = false;
    e.slot_names = {"Gross", "FWH", "FICA ", "MED", "DENTAL", "UNION", "", "Net"};
    e.deduction_limits[2] = 50400.0;
    e.deduction_percents[2] = 7.65;
    e.deduction_limits[6] = -1000.0;
    e.deduction_percents[6] = -10.0;
    e.employer_tax_names = {"", "FUTA ", "SUTA", "", "", ""};
    e.employer_tax_limits[1] = 7000.0;
    e.employer_tax_percents[1] = 0.8;
    e.employer_tax_limits[5] = 9000.0;
    e.employer_tax_percents[5] = 2.5;
    return e;
}

TEST(PayrollFiles, EmployeeFileHoldsEveryFieldAtItsOffset) {
    Files f;
    f.p.employer = sample_set_up();
    EmployeeRecord e = test::employee("DOE JOHN", 12.5, 'M', '2');
    e.street = "1 ELM ST";
    e.city_state_zip = "SPRINGFIELD IL 62701";
    e.sort_code = "DOE";
    e.ssn = "123456789";
    e.department = 'A';
    e.quarter_to_date[0] = 1000.0;
    e.quarter_to_date[6] = 6.6;
    e.year_to_date[0] = 5000.0;
    e.year_to_date[6] = 66.0;
    e.current_period[0] = 500.0;
    e.current_period[6] = 3.3;
    f.p.employees.push_back(e);
    save_books(f.p);

    const auto b = f.dir.read("WAGRA.EMP");
    ASSERT_EQ(b.size(), 3 * 234u);
    const std::vector<std::uint8_t> r1(b.begin(), b.begin() + 234), r2(b.begin() + 234, b.begin() + 468),
        r3(b.begin() + 468, b.end());
    // Employer record 1: deduction limits of slots 2-6 at 108 + 6k, percents at 150 + 6k.
    expect_fields(r1,
                  {{0, "ACME TOOL WORKS"}, {26, "WEST DIVISION"}, {52, "12 MAIN STREET"}, {78, "12-3456789"},
                   {89, "ABCDEFGHI"}},
                  {{99, 52}, {120, 50400}, {144, -1000}, {162, 7.65}, {186, -10}, {126, 0}, {168, 0}},
                  {{105, 'X'}}, {{106, 119}, {192, 233}});
    // Employer record 2: employer-tax limits 1-5 at 108 + 6k, percents at 150 + 6k.
    expect_fields(r2,
                  {{0, "SPRINGFIELD IL"}, {26, "FICA MED  DENTAUNION     "}, {52, "FUTA SUTA                "},
                   {78, "ST-998877"}, {89, "\x1bM "}},
                  {{114, 7000}, {156, 0.8}, {138, 9000}, {180, 2.5}}, {}, {{99, 113}, {186, 233}});
    expect_fields(r3,
                  {{0, "DOE JOHN"}, {26, "1 ELM ST"}, {52, "SPRINGFIELD IL 62701"}, {78, "DOE"}, {89, "123456789"}},
                  {{99, 12.5}, {108, 1000}, {144, 6.6}, {150, 5000}, {186, 66}, {192, 500}, {228, 3.3}, {114, 0}},
                  {{105, 'M'}, {106, '2'}, {107, 'A'}});
}

TEST(PayrollFiles, ReloadKeepsNamesInTheirSlotsAndCutsIdsAndCodes) {
    Files f;
    f.p.employer = sample_set_up();
    f.p.employees.push_back(test::employee("DOE JOHN"));
    save_books(f.p);

    Files again;
    again.dir.write("WAGRA.EMP", f.dir.read("WAGRA.EMP"));
    load_employees(again.p);
    const EmployerSettings& e = again.p.employer;
    EXPECT_EQ(e.name_1, "ACME TOOL WORKS");
    EXPECT_EQ(e.address_2, "SPRINGFIELD IL");
    EXPECT_EQ(e.federal_id, "12-3456789");
    EXPECT_EQ(e.state_id, "ST-998877");
    EXPECT_EQ(e.code_10_cpi, "ABCDEFGHI");
    EXPECT_EQ(e.code_12_cpi, "\x1bM");
    EXPECT_EQ(e.paydays_per_year, 52);
    EXPECT_FALSE(e.period_reported);
    const std::array<std::string, 8> names = {"Gross", "FWH", "FICA ", "MED  ", "DENTA", "UNION", "     ", "Net"};
    EXPECT_EQ(e.slot_names, names);
    EXPECT_EQ(e.employer_tax_names[1], "FUTA ");
    EXPECT_EQ(e.employer_tax_names[2], "SUTA ");
    EXPECT_EQ(e.employer_tax_names[3], "     ");
    EXPECT_EQ(static_cast<double>(e.deduction_percents[2]), static_cast<double>(Real48(7.65)));
    EXPECT_EQ(static_cast<double>(e.employer_tax_limits[5]), 9000.0);
    ASSERT_EQ(again.p.employee_count(), 1);
    EXPECT_EQ(again.p.employees[1].name, "DOE JOHN");
}

TEST(PayrollFiles, CheckFileHoldsEveryFieldAtItsOffset) {
    Files f;
    CheckRecord c = test::check("DOE JOHN", "1042");
    c.day = 7;
    c.month = 3;
    c.year = 91;
    c.total_hours = 50.0;
    c.overtime_hours = 10.0;
    c.regular_pay = 500.0;
    c.overtime_pay = 50.0;
    c.other_income = 1.0;
    c.non_taxable = 10.0;
    for (std::size_t k = 0; k < 8; ++k) c.amounts[k] = 100.0 + static_cast<double>(k);
    f.p.checks.push_back(c);
    f.p.checks.push_back(test::check("ROE JANE", "1043"));
    save_books(f.p);

    const auto b = f.dir.read("WAGRA.PRC");
    ASSERT_EQ(b.size(), 240u);
    expect_fields(b, {{0, "1042"}, {10, "DOE JOHN"}, {120, "1043"}, {130, "ROE JANE"}},
                  {{36, 50}, {42, 10}, {48, 500}, {54, 50}, {60, 1}, {66, 10}, {72, 100}, {78, 101}, {114, 107}},
                  {{5, 7}, {6, 3}, {7, 91}}, {{8, 9}});

    load_checks(f.p);
    ASSERT_EQ(f.p.check_count(), 2);
    EXPECT_EQ(f.p.checks[1].employee_name, "DOE JOHN");
    EXPECT_EQ(static_cast<double>(f.p.checks[1].amounts[7]), 107.0);
}

TEST(PayrollFiles, FirstRunStartsWithTheDefaultSetUpAndNoEmployees) {
    Files f;
    load_employees(f.p);
    const EmployerSettings& e = f.p.employer;
    EXPECT_EQ(e.name_1, "YOUR EMPLOYER NAME");
    EXPECT_EQ(e.name_2, std::string(25, ' '));
    EXPECT_EQ(e.address_1, std::string(25, ' '));
    EXPECT_EQ(e.federal_id, std::string(10, ' '));
    EXPECT_EQ(e.state_id, std::string(10, ' '));
    EXPECT_EQ(e.paydays_per_year, 26);
    EXPECT_TRUE(e.period_reported);
    EXPECT_EQ(e.code_10_cpi, "");
    EXPECT_EQ(e.code_12_cpi, "");
    const std::array<std::string, 8> names = {"Gross", "FWH", "FICA ", "DED 3", "DED 4", "DED 5", "DED 6", "Net"};
    EXPECT_EQ(e.slot_names, names);
    EXPECT_EQ(static_cast<double>(e.deduction_limits[2]), 50400.0);
    EXPECT_EQ(static_cast<double>(e.deduction_percents[2]), static_cast<double>(Real48(7.65)));
    for (int k = 3; k <= 6; ++k) {
        EXPECT_EQ(static_cast<double>(e.deduction_limits[static_cast<std::size_t>(k)]), 0.0);
        EXPECT_EQ(static_cast<double>(e.deduction_percents[static_cast<std::size_t>(k)]), 0.0);
    }
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(e.employer_tax_names[static_cast<std::size_t>(k)], "     ");
        EXPECT_EQ(static_cast<double>(e.employer_tax_percents[static_cast<std::size_t>(k)]), 0.0);
    }
    EXPECT_EQ(f.p.employee_count(), 0);
}

TEST(PayrollFiles, ShortOrDamagedEmployerRecordsLoadWithoutHarm) {
    // Only record 1, holding an absurd payday count: the count is held
    // within 16 bits and record 2 keeps the blank template's values.
    Files f;
    EmployerSettings set_up = test::first_run_set_up();
    std::vector<std::uint8_t> bytes = test::employee_file(set_up, {});
    bytes.resize(234);
    const Real48Bytes huge = encode_real48(1e30);
    std::memcpy(&bytes[99], huge.data(), huge.size());
    f.dir.write("WAGRA.EMP", bytes);
    load_employees(f.p);
    EXPECT_EQ(f.p.employer.paydays_per_year, 32767);
    EXPECT_EQ(f.p.employer.name_1, "YOUR EMPLOYER NAME");
    EXPECT_EQ(f.p.employer.slot_names[2], "     ");
    EXPECT_EQ(f.p.employee_count(), 0);

    // A whole number is read back truncated.
    const Real48Bytes fraction = encode_real48(26.9);
    std::memcpy(&bytes[99], fraction.data(), fraction.size());
    f.dir.write("WAGRA.EMP", bytes);
    load_employees(f.p);
    EXPECT_EQ(f.p.employer.paydays_per_year, 26);
}

TEST(PayrollFiles, AMissingDirectoryStopsWithTheBadPathMessage) {
    test::Harness h(ProgramKind::payroll);
    h.ui.settings.data_path = "/nonexistent-books-dir/";
    Payroll p(h.ui);
    set_file_names(p);
    try {
        load_employees(p);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        ASSERT_EQ(stop.lines.size(), 2u);
        EXPECT_EQ(stop.lines[1], "I cannot find the path /nonexistent-books-dir/");
    }
}

TEST(PayrollFiles, RotationMovesOnlyTheHistoryFilesThatExist) {
    Files f;
    f.dir.write("WAGRA.PRC", test::check_file({test::check("A")}));
    const std::vector<std::pair<const char*, std::uint8_t>> before = {
        {"PR1.PRC", 1}, {"PR2.PRC", 2}, {"PR4.PRC", 4}, {"PR8.PRC", 8}, {"PR9.PRC", 9}};
    for (const auto& [name, tag] : before) f.dir.write(name, {tag});
    rotate_history_checks(f.p);

    EXPECT_FALSE(f.dir.exists("WAGRA.PRC"));
    EXPECT_EQ(f.dir.read("PR1.PRC").size(), 120u);  // the period's checks
    const std::vector<std::pair<const char*, std::uint8_t>> after = {
        {"PR2.PRC", 1}, {"PR3.PRC", 2}, {"PR5.PRC", 4}, {"PR9.PRC", 8}};  // the old PR9 is gone
    for (const auto& [name, tag] : after) EXPECT_EQ(f.dir.read(name), std::vector<std::uint8_t>{tag}) << name;
    EXPECT_FALSE(f.dir.exists("PR4.PRC"));
    EXPECT_FALSE(f.dir.exists("PR6.PRC"));
    EXPECT_FALSE(f.dir.exists("PR10.PRC"));
    EXPECT_TRUE(test::rows_are(f.con, 11, R"(
|                       Saving prior period payroll checks                       |
)"));
}

TEST(PayrollFiles, NoRotationWithoutChecks) {
    for (const bool empty_file : {true, false}) {
        Files f;
        if (empty_file) f.dir.write("WAGRA.PRC", {});
        f.dir.write("PR1.PRC", {1});
        rotate_history_checks(f.p);
        EXPECT_EQ(f.dir.exists("WAGRA.PRC"), empty_file);
        EXPECT_EQ(f.dir.read("PR1.PRC"), std::vector<std::uint8_t>{1});
        EXPECT_FALSE(f.dir.exists("PR2.PRC"));
    }
}

TEST(PayrollFiles, CurrentPeriodTotalsStartAtZeroOnlyWithoutChecks) {
    for (const bool with_check : {false, true}) {
        Files f;
        EmployeeRecord e = test::employee("DOE JOHN");
        e.current_period[0] = 500.0;
        e.current_period[6] = 3.0;
        e.year_to_date[0] = 900.0;
        f.p.employees.push_back(e);
        if (with_check) f.dir.write("WAGRA.PRC", test::check_file({test::check("DOE JOHN")}));
        load_checks(f.p);
        start_period_totals(f.p);
        const EmployeeRecord& after = f.p.employees[1];
        EXPECT_EQ(static_cast<double>(after.current_period[0]), with_check ? 500.0 : 0.0);
        EXPECT_EQ(static_cast<double>(after.current_period[6]), with_check ? 3.0 : 0.0);
        EXPECT_EQ(static_cast<double>(after.year_to_date[0]), 900.0);
    }
}


TEST(PayrollFiles, AFailedSaveIsTriedAgainAfterAKeyUntilTheFileIsWhole) {
    Console con;
    test::ScriptedKeys keys("x");  // the key pressed at the warning
    test::TestPlatform platform;
    Ui ui(con, keys, platform, ProgramKind::payroll);
    TempDir dir;
    ui.settings.data_path = dir.path();
    Payroll p(ui);
    set_file_names(p);
    p.employer = test::first_run_set_up();
    p.employees.push_back(test::employee("DOE JOHN"));
    // A directory in the file's place makes the write fail until removed.
    std::filesystem::create_directory(dir.file("WAGRA.EMP"));
    int warnings = 0;
    keys.before_read = [&] {
        ++warnings;
        EXPECT_EQ(test::screen_row(con, 20).substr(20, 38), "There is a problem saving to the disk.");
        std::filesystem::remove(dir.file("WAGRA.EMP"));
    };
    save_books(p);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(dir.read("WAGRA.EMP"), test::employee_file(p.employer, {test::employee("DOE JOHN")}));
}

}  // namespace
}  // namespace books::payroll
