#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "payroll/employee_export.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::payroll {
namespace {

using test::rows_are;

std::string padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Two employees as the editor stores them (texts padded with blanks to the
// field), with a comma and a double quote in the names, a rate of 10.50, a
// negative total, a total wider than its column and totals that must not go
// out (sort code, current period).
struct Export : test::Harness {
    Export() : Harness(ProgramKind::payroll) {
        ui.settings.data_path = dir.path();
        set_file_names(p);
        ui.draw_frame();

        EmployeeRecord smith = test::employee(padded("SMITH, JOHN", 25), 10.50);
        smith.street = padded("12 ELM ST", 25);
        smith.city_state_zip = padded("SPRINGFIELD IL 62701", 25);
        smith.ssn = "123456789";
        smith.sort_code = padded("SMITH", 10);
        smith.quarter_to_date = {1234.56, 100, 94.44, 0, 0, 0, 0};
        smith.year_to_date = {1234567.89, 100, 94.44, -5.25, 0, 0, 0};
        smith.current_period = {77.77, 7, 0, 0, 0, 0, 0};

        EmployeeRecord bell = test::employee(padded("ANN \"ANNIE\" BELL", 25), 0);
        bell.city_state_zip = padded("BOSTON MA", 25);
        p.employees = {EmployeeRecord::blank(), smith, bell};
    }
    test::TempDir dir;
    Payroll p{ui};
};

// Worked out from the line's rules: texts without trailing blanks between
// double quotes (a double quote inside stays single), the rate in 8
// columns, the seven quarter-to-date and seven year-to-date totals in 9.
const std::string smith_line =
    "\"SMITH, JOHN\",\"12 ELM ST\",\"SPRINGFIELD IL 62701\",\"123456789\",   10.50,"
    "  1234.56,   100.00,    94.44,     0.00,     0.00,     0.00,     0.00,"
    "1234567.89,   100.00,    94.44,    -5.25,     0.00,     0.00,     0.00\r\n";
const std::string bell_line =
    "\"ANN \"ANNIE\" BELL\",\"\",\"BOSTON MA\",\"\",    0.00,"
    "     0.00,     0.00,     0.00,     0.00,     0.00,     0.00,     0.00,"
    "     0.00,     0.00,     0.00,     0.00,     0.00,     0.00,     0.00\r\n";

TEST(EmployeeExport, OneLinePerEmployeeReplacingAnEarlierFile) {
    Export x;
    x.dir.write("PR.PRN", bytes_of(std::string(2000, 'z')));
    export_employees(x.p, x.dir.file("PR.PRN"));
    EXPECT_EQ(x.dir.read("PR.PRN"), bytes_of(smith_line + bell_line));
    EXPECT_FALSE(x.dir.exists("PR.PRN.new"));
    EXPECT_TRUE(rows_are(x.con, 10, R"(
|╬╬                     Writing Employee Data to PR.PRN                        ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
)"));
    EXPECT_EQ(x.keys.reads(), 0u);  // back to the menu at once
    EXPECT_EQ(x.platform.beeps, 0);
}

TEST(EmployeeExport, NoEmployeesGiveAnEmptyFile) {
    Export x;
    x.p.employees.resize(1);
    export_employees(x.p, x.dir.file("PR.PRN"));
    ASSERT_TRUE(x.dir.exists("PR.PRN"));
    EXPECT_TRUE(x.dir.read("PR.PRN").empty());
}

TEST(EmployeeExport, AFileThatCannotBeWrittenIsToldAndWaitsForAKey) {
    Export x;
    x.keys.type("x");
    export_employees(x.p, x.dir.file("missing/PR.PRN"));
    EXPECT_TRUE(rows_are(x.con, 10, R"(
|╬╬                     Writing Employee Data to PR.PRN                        ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                     PR.PRN could not be written:                           ╬╬|
|╬╬                     No such file or directory                              ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                     Press any key to continue.                             ╬╬|
)"));
    EXPECT_EQ(x.keys.remaining(), 0u);
    EXPECT_EQ(x.platform.beeps, 1);
    EXPECT_FALSE(x.dir.exists("missing"));
}

// Menu entry 11 writes PR.PRN in the directory the program was started in,
// not in the data directory.
TEST(EmployeeExport, MenuEntryWritesInTheCurrentDirectory) {
    test::Harness h(ProgramKind::payroll);
    test::TempDir data, here;
    EmployeeRecord e = test::employee(padded("DOE JOHN", 25), 12);
    e.quarter_to_date[0] = 480;
    e.year_to_date[0] = 960;
    data.write("WAGRA.EMP", test::employee_file(test::first_run_set_up(), {e}));
    struct InDirectory {
        std::filesystem::path old = std::filesystem::current_path();
        explicit InDirectory(const std::string& dir) { std::filesystem::current_path(dir); }
        ~InDirectory() { std::filesystem::current_path(old); }
    };
    {
        InDirectory in(here.path());
        h.keys.type("n3-7-1991{Enter}{Enter}{End}{Up}{Enter}{End}{Enter}Y");
        EXPECT_EQ(payroll_main(h.ui, {data.path()}), 0);
    }
    EXPECT_EQ(here.read("PR.PRN"),
              bytes_of("\"DOE JOHN\",\"\",\"\",\"\",   12.00,   480.00,     0.00,     0.00,     0.00,     0.00,"
                       "     0.00,     0.00,   960.00,     0.00,     0.00,     0.00,     0.00,     0.00,     0.00\r\n"));
    EXPECT_FALSE(data.exists("PR.PRN"));
}

}  // namespace
}  // namespace books::payroll
