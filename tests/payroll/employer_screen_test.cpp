// The employer data screen, driven in-process with scripted keys: the
// screen as whole rows, the marker's moves, each kind of item changed, and
// the employer records written at the end of processing.
#include <gtest/gtest.h>

#include "payroll/employer_entry.h"
#include "payroll/employer_screen.h"
#include "payroll/payroll_shell.h"
#include "tests/payroll/data_screen_payroll.h"

namespace books::payroll {
namespace {

using test::padded;
using test::rows_are;

struct Employer : test::DataScreenPayroll {
    // edit runs the screen until it returns. edit_until_waiting stops once the script is used up,
    // so the screen can be inspected as it stands.
    void edit(const std::string& script) { run(employer_screen, script); }
    void edit_until_waiting(const std::string& script) { run_until_waiting(employer_screen, script); }
};

// The value as a 6-byte real holds it.
double stored(double v) { return Real48(v); }

// Repeats a key token n times to build longer scripts.
std::string times(int n, const std::string& key) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
}

TEST(EmployerScreen, ShowsTheFirstRunSetUp) {
    Employer s;
    s.edit_until_waiting("");
    EXPECT_TRUE(rows_are(s.con, 0, R"(
|                          Employer Data                                         |
| »»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»   |
|                                                                                |
|Name 1                  ► YOUR EMPLOYER NAME                                    |
|Name 2                                                                          |
|Address 1                                                                       |
|Address 2                                           Printer Control Codes:      |
|Federal ID                                        10 Cpi                        |
|State ID                                          12 Cpi                        |
|Paydays per year          26                                                    |
|                                                                                |
|  Employee Taxes:                     Employer Taxes:                           |
|  Deduction     Limit     Percent         P/R Tax       Limit     Percent       |
|  FWH           None       Table                                                |
|  FICA          50400       7.65                            0       0.00        |
|  DED 3             0       0.00                            0       0.00        |
|  DED 4             0       0.00                            0       0.00        |
|  DED 5             0       0.00                            0       0.00        |
|  DED 6             0       0.00                            0       0.00        |
| »»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»   |
|   Use the up and down arrows to move the  ►                                    |
|   then <C> to change or <Esc> to exit.                                         |
)"));
    // The rule rows and the marker are drawn in the frame attribute, item labels in the prompt
    // attribute, and values in the normal attribute.
    EXPECT_EQ(s.con.at(1, 1).attr, s.ui.settings.frame_attr);
    EXPECT_EQ(s.con.at(24, 3).attr, s.ui.settings.frame_attr);
    EXPECT_EQ(s.con.at(0, 3).attr, s.ui.settings.prompt_attr);
    EXPECT_EQ(s.con.at(26, 3).attr, s.ui.settings.normal_attr);

    Employer t;
    // A single Esc on the untouched screen is enough to leave it.
    t.edit("{Esc}");
}

TEST(EmployerScreen, MarkerMoves) {
    struct Case {
        std::string keys;
        int column, row;  // the marker: two columns left of the item's entry
    } cases[] = {
        {"{Up}", 24, 3},                                      // not before item 1
        {times(6, "{Down}"), 24, 9},                          // paydays
        {"{Right}", 59, 7},                                   // 10 cpi from the name lines
        {times(3, "{Down}") + "{Right}{Down}", 59, 8},        // 12 cpi
        {"{End}{Left}", 24, 8},                               // state ID from a printer code
        {times(7, "{Down}"), 0, 14},                          // first deduction name
        {times(7, "{Down}") + "{Right}", 13, 14},             // its limit
        {times(7, "{Down}") + "{Right}{Right}", 25, 14},      // its percent
        {times(7, "{Down}") + "{Right}{Right}{Right}", 40, 14},  // first employer-tax name
        {times(7, "{Down}") + times(5, "{Right}") + times(4, "{Down}"), 65, 18},  // last employer-tax percent
        {times(7, "{Down}") + times(6, "{Right}"), 59, 7},    // five on from the last percents: 10 cpi
        {times(7, "{Down}") + times(5, "{Right}") + times(4, "{Down}") + "{Right}", 59, 8},  // held at 39
        {times(7, "{Down}") + "{Left}", 24, 5},               // five back: address 1
        {"{End}{Home}", 24, 3},
        {"{End}{Down}", 59, 8},
    };
    // Each case starts on a fresh screen at item 1.
    for (const Case& c : cases) {
        Employer s;
        s.edit_until_waiting(c.keys);
        // 16 is the marker's character. Scanning rows 0 to 19 checks that moving the marker erases
        // it from its old place, so exactly one remains.
        EXPECT_EQ(s.con.at(c.column, c.row).ch, 16) << c.keys;
        int markers = 0;
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 80; ++col) markers += s.con.at(col, row).ch == 16 ? 1 : 0;
        EXPECT_EQ(markers, 1) << c.keys;
    }
}

// Deduction rows 14 to 18 hold slots 2 to 6, so FICA on row 14 is index 2. The employer-tax
// columns on the same rows use indices 1 to 5.
const std::string to_percent = times(7, "{Down}") + "{Right}{Right}";  // slot 2's percent

TEST(EmployerScreen, ItemsTakeWhatIsTyped) {
    struct Case {
        std::string keys;
        void (*check)(const EmployerSettings&);
    } cases[] = {
        {"CACME BAKERY{Enter}", [](const EmployerSettings& e) { EXPECT_EQ(e.name_1, padded("ACME BAKERY", 25)); }},
        {"C{Enter}", [](const EmployerSettings& e) { EXPECT_EQ(e.name_1, ""); }},
        {times(4, "{Down}") + "C12-3456789", [](const EmployerSettings& e) { EXPECT_EQ(e.federal_id, "12-3456789"); }},
        {times(6, "{Down}") + "C52{Enter}", [](const EmployerSettings& e) { EXPECT_EQ(e.paydays_per_year, 52); }},
        {"{Right}C1B50{Enter}", [](const EmployerSettings& e) { EXPECT_EQ(e.code_10_cpi, "\x1B\x50"); }},
        {"{End}C 51B{Enter}", [](const EmployerSettings& e) { EXPECT_EQ(e.code_12_cpi, std::string("\0\x1B", 2)); }},
        {times(8, "{Down}") + "CABC{Enter}", [](const EmployerSettings& e) { EXPECT_EQ(e.slot_names[3], "ABC  "); }},
        {times(7, "{Down}") + "{Right}C50400{Enter}",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.deduction_limits[2]), 50400.0); }},
        {times(7, "{Down}") + "{Right}C50,400",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.deduction_limits[2]), 0.0); }},
        {times(7, "{Down}") + "{Right}C-1000{Enter}",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.deduction_limits[2]), -1000.0); }},
        {to_percent + "C765{Enter}",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.deduction_percents[2]), stored(7.65)); }},
        {to_percent + "C765-",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.deduction_percents[2]), stored(-7.65)); }},
        {to_percent + "C{Enter}",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.deduction_percents[2]), 0.0); }},
        {times(7, "{Down}") + times(3, "{Right}") + "{Down}CFUTA{Enter}",
         [](const EmployerSettings& e) { EXPECT_EQ(e.employer_tax_names[2], "FUTA "); }},
        {times(7, "{Down}") + times(4, "{Right}") + "C7000{Enter}",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.employer_tax_limits[1]), 7000.0); }},
        {times(7, "{Down}") + times(5, "{Right}") + times(4, "{Down}") + "C80{Enter}",
         [](const EmployerSettings& e) { EXPECT_EQ(static_cast<double>(e.employer_tax_percents[5]), stored(0.8)); }},
    };
    for (const Case& c : cases) {
        Employer s;
        // The closing Esc leaves the screen, so the changed settings can be read from p.employer.
        s.edit(c.keys + "{Esc}");
        SCOPED_TRACE(c.keys);
        c.check(s.p.employer);
    }
}

TEST(EmployerScreen, AChangeRedrawsTheWholeScreen) {
    Employer s;
    s.p.employer.code_12_cpi = "\x0F";
    // From row 14's last percent, one Right moves to 10 cpi, as in MarkerMoves. Printer codes are
    // shown as hexadecimal text, so the stored 0x0F byte appears as 0F.
    s.edit_until_waiting(to_percent + "C765-{Right}{Right}{Right}C500{Enter}{Right}C1B50{Enter}");
    EXPECT_TRUE(rows_are(s.con, 7, R"(
|Federal ID                                        10 Cpi   ► 1B50               |
|State ID                                          12 Cpi     0F                 |
)"));
    EXPECT_TRUE(rows_are(s.con, 14, R"(
|  FICA          50400      -7.65                            0       5.00        |
)"));
    EXPECT_EQ(s.con.at(59, 7).ch, 16);

    // An empty entry clears a printer code.
    Employer t;
    t.p.employer.code_10_cpi = "\x1B\x50";
    // Entering nothing for a printer code clears it.
    t.edit("{Right}C{Enter}{Esc}");
    EXPECT_EQ(t.p.employer.code_10_cpi, "");
}

TEST(EmployerScreen, EscInAnEntryKeepsTheValueAndLeaves) {
    struct Case {
        std::string keys;
    } cases[] = {{"CAB{Esc}"}, {to_percent + "C76{Esc}"}, {times(6, "{Down}") + "C1{Esc}"}, {"{End}{Up}C1B{Esc}"}};
    for (const Case& c : cases) {
        Employer s;
        // The code is set first so that the check can tell a kept value from a changed one.
        s.p.employer.code_10_cpi = "\x1B";
        s.edit(c.keys);  // the screen has been left: no key is left over
        EXPECT_EQ(s.p.employer.name_1, "YOUR EMPLOYER NAME") << c.keys;
        EXPECT_EQ(static_cast<double>(s.p.employer.deduction_percents[2]), stored(7.65)) << c.keys;
        EXPECT_EQ(s.p.employer.paydays_per_year, 26) << c.keys;
        EXPECT_EQ(s.p.employer.code_10_cpi, "\x1B") << c.keys;
    }
}

TEST(EmployerScreen, PaydaysBelowOneAreRefused) {
    // 0, empty, a letter, a negative and a fraction are all refused. Each gives one beep and a
    // 1400 delay, keeps 26, and the screen goes on waiting for keys until the script runs out.
    for (const char* typed : {"0{Enter}", "{Enter}", "x{Enter}", "-5{Enter}", "2.5"}) {
        Employer s;
        s.keys.type(times(6, "{Down}") + "C" + typed);
        EXPECT_THROW(employer_screen(s.p), test::ScriptExhausted);
        EXPECT_EQ(s.p.employer.paydays_per_year, 26) << typed;
        EXPECT_EQ(s.platform.beeps, 1) << typed;
        EXPECT_EQ(s.platform.delays, std::vector<int>{1400}) << typed;
        EXPECT_TRUE(rows_are(s.con, 9, R"(
|Paydays per year        ► 26                                                    |
)")) << typed;
    }
}

TEST(EmployerScreen, HexadecimalCodesAndDecimalNumbers) {
    struct Hex {
        const char* typed;
        std::string bytes;
    } hex[] = {
        {"1B50            ", "\x1B\x50"}, {"1b0f", "\x1B\x0F"},           {"  1B", "\x1B"},
        {" 5", std::string(1, '\0')},    {"G1", std::string(1, '\0')}, {"", ""},
    };
    // Blanks before or after the text give no byte, and lower-case digits are read. A pair that is
    // not two hexadecimal digits, such as " 5" or "G1", gives a zero byte.
    for (const Hex& h : hex) EXPECT_EQ(bytes_from_hex(h.typed), h.bytes) << h.typed;
    // Each byte is written as two upper-case digits, so zero appears as 00.
    EXPECT_EQ(hex_text(std::string("\x1B\x50\x00\xFF", 4)), "1B5000FF");

    struct Decimal {
        const char* typed;
        std::optional<double> value;
    } decimals[] = {
        {"50400 ", 50400.0}, {" 12.5", 12.5}, {"-1000", -1000.0}, {"50,400", std::nullopt},
        {"", std::nullopt},  {"1.2.3", std::nullopt}, {"-", std::nullopt}, {"1e3", std::nullopt},
    };
    // Surrounding blanks and a leading minus are accepted. Commas, a second point, a lone minus
    // and exponents all give no value, and so does empty text.
    for (const Decimal& d : decimals) EXPECT_EQ(read_decimal(d.typed), d.value) << d.typed;
}

TEST(EmployerScreen, FromTheMenuToTheEmployeeFile) {
    test::Harness h(ProgramKind::payroll);
    test::TempDir dir;
    // The script answers the start-up questions and opens the employer screen from the menu. It
    // changes the name, slot 2's name and percent and the 12 cpi code, leaves with Esc, and ends
    // the program.
    h.keys.type("y3-7-1991{Enter}{Enter}" + times(7, "{Down}") + "{Enter}" + "CACME{Enter}" + times(7, "{Down}") +
                "CSS{Enter}{Right}{Right}C620{Enter}{End}CABC{Enter}{Esc}" + "{End}{Enter}Y");
    EXPECT_EQ(payroll_main(h.ui, {dir.path()}), 0);
    const std::vector<std::uint8_t> bytes = dir.read("WAGRA.EMP");
    // The file holds exactly two records, and the employer settings are decoded from the first.
    ASSERT_EQ(bytes.size(), 2 * EmployeeRecord::size);
    EmployerSettings e;
    decode_employer(bytes.data(), bytes.data() + EmployeeRecord::size, e);
    EXPECT_EQ(e.name_1, padded("ACME", 25));
    EXPECT_EQ(e.slot_names[2], "SS   ");
    EXPECT_EQ(e.slot_names[3], "DED 3");
    // Typing 620 with the point left out stores 6.2. The limit and paydays keep their first-run
    // values.
    EXPECT_EQ(static_cast<double>(e.deduction_percents[2]), stored(6.2));
    EXPECT_EQ(static_cast<double>(e.deduction_limits[2]), 50400.0);
    EXPECT_EQ(e.code_12_cpi, std::string("\xAB\0", 2));  // "C " is no hexadecimal pair
    EXPECT_EQ(e.paydays_per_year, 26);
}

}  // namespace
}  // namespace books::payroll
