#include <gtest/gtest.h>

#include <string>

#include "common/calculator.h"
#include "common/fields.h"
#include "tests/support/harness.h"

namespace books {
namespace {

using test::rows_are;

// A payables screen with the calculator behind F10 and marks where the box
// will stand, so that what it covers can be seen coming back.
struct Payables : test::Harness {
    Payables() : Harness(ProgramKind::payables) {
        install_calculator(ui);
        for (int row = 20; row <= 23; ++row) con.put_text(50, row, 0x4E, std::string(30, '#'));
    }
    // The money field the calculator is opened from: 10 digits at column 10, row 5.
    MoneyEntry field(const std::string& script) {
        keys.type(script);
        return money_field(ui, 10, 5, 10);
    }
    std::string field_text() const { return con.row_text(4).substr(9, 12); }
};

TEST(Calculator, BoxAndResultsWhileItWaitsForTheNextKey) {
    Payables open;
    EXPECT_THROW(open.field("{F10}1200x300="), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(open.con, 20, R"(
|                                                  ##########╓────────────╖######|
|                                                  ##########║ Calculator:║######|
|                                                  ##########║      36.00 ║######|
|                                                  ##########╙────────────╜######|
)"));
    EXPECT_EQ(open.con.at(60, 20).attr, open.ui.settings.prompt_attr);
    EXPECT_EQ(open.con.at(62, 21).attr, open.ui.settings.prompt_attr);
    EXPECT_EQ(open.con.at(66, 22).attr, open.ui.settings.normal_attr);

    struct Case {
        const char* keys;
        const char* line;  // the box's middle line, columns 61 to 72
    } cases[] = {
        {"{F10}1200x300=", "      36.00 "},
        {"{F10}1200+300x200=", "      24.00 "},  // 3.00 was only the operand: 12 x 2
        {"{F10}9999999999+", "99999999.99 "},
        {"{F10}9999999999+2+", " Overflow   "},  // 100000000.01 is too big
        {"{F10}1200x0=", "     144.00 "},      // a zero entry keeps the operand
        {"{F10}1000/400=", "       2.50 "},
        {"{F10}100-", "       1.00-"},        // the sign column
        {"{F10}500+300C", "       0.00 "},
        {"{F10}500+300+1c", "       0.00 "},
        {"{F10}1200x", "      12.00 "},          // "x" on an empty accumulator takes the operand
        {"{F10}0/0=", " Overflow   "},          // no result: shown as an overflow
        {"{F10}1{F10}2+", "       0.12 "},      // F10 inside the calculator is ignored
    };
    for (const Case& c : cases) {
        Payables p;
        EXPECT_THROW(p.field(c.keys), test::ScriptExhausted) << c.keys;
        EXPECT_EQ(p.con.row_text(22).substr(61, 12), c.line) << c.keys;
    }
}

TEST(Calculator, TheResultReachesTheFieldThatWasOpen) {
    struct Case {
        const char* keys;
        double amount;
        char key;
        const char* screen;
    } cases[] = {
        // Enter on an empty entry closes the box; Enter takes the result.
        {"{F10}1200x300={Enter}{Enter}", 36.0, key_enter, "      36.00 "},
        {"{F10}1200+300x200={Enter}{Enter}", 24.0, key_enter, "      24.00 "},
        {"{F10}1200x300={Enter}-", 36.0, 0, "      36.00 "},       // only Enter takes it
        {"{F10}1200x300={Enter}5{Enter}", 0.05, key_enter, "       0.05 "},  // typing replaces it
        {"{F10}1200x300={Enter}{Esc}", 0.0, key_esc, "            "},
        {"{F10}1200x300={Esc}{Enter}", 0.0, 0, "       0.00 "},       // Esc clears the accumulator
        {"{F10}9999999999+2+{Enter}{Enter}", 0.0, 0, "       0.00 "},  // an overflow left 0
        {"{F10}100-{Enter}{Enter}", -1.0, key_enter, "       1.00 "},
        {"{F10}100-{Enter}-", -1.0, 0, "       1.00 "},
    };
    for (const Case& c : cases) {
        Payables p;
        const MoneyEntry e = p.field(c.keys);
        EXPECT_EQ(static_cast<double>(e.amount), static_cast<double>(Real48(c.amount))) << c.keys;
        EXPECT_EQ(e.key, c.key) << c.keys;
        EXPECT_EQ(p.field_text(), c.screen) << c.keys;
        EXPECT_EQ(p.con.row_text(22).substr(50, 30), std::string(30, '#')) << "the box is gone: " << c.keys;
    }
}

TEST(Calculator, ClosingGivesBackTheCellsTheCursorAndTheColours) {
    Payables p;
    p.con.set_text_attr(0x2A);
    EXPECT_THROW(p.field("7{F10}{Esc}"), test::ScriptExhausted);  // back in the field
    for (int row = 20; row <= 23; ++row) {
        EXPECT_EQ(p.con.row_text(row).substr(50, 30), std::string(30, '#')) << row;
        EXPECT_EQ(p.con.at(65, row).attr, 0x4E) << row;
    }
    EXPECT_EQ(p.field_text(), "________._7 ");
    EXPECT_EQ(p.con.cursor_column(), 19);  // on the field's last digit
    EXPECT_EQ(p.con.cursor_row(), 4);
    EXPECT_TRUE(p.con.cursor_visible());
    EXPECT_EQ(p.con.text_attr(), 0x2A);
    EXPECT_EQ(static_cast<double>(p.ui.shared_money), 0.0);
    // A second F10 opens it again.
    p.keys.type("{F10}");
    EXPECT_THROW(money_field(p.ui, 10, 5, 10), test::ScriptExhausted);
    EXPECT_EQ(p.con.row_text(21).substr(62, 11), "Calculator:");
}

TEST(Calculator, OnlyThePayablesProgramHasOne) {
    test::Harness ledger;
    ledger.keys.type("1{F10}2{Enter}");  // F10 reads as "D": ignored by the field
    const MoneyEntry e = money_field(ledger.ui, 10, 5, 10);
    EXPECT_EQ(static_cast<double>(e.amount), static_cast<double>(Real48(0.12)));
    EXPECT_EQ(ledger.con.row_text(21), std::string(80, ' '));
}

TEST(PayablesMoneyField, CalculatorKeysEndTheFieldAndTheSignRule) {
    struct Case {
        ProgramKind kind;
        const char* keys;
        double amount;
        char key;
        const char* screen;
    } cases[] = {
        {ProgramKind::payables, "123*", 1.23, '*', "       1.23 "},
        {ProgramKind::payables, "123/", 1.23, '/', "       1.23 "},
        {ProgramKind::payables, "123=", 1.23, '=', "       1.23 "},
        {ProgramKind::payables, "123C", 1.23, 'C', "       1.23 "},
        {ProgramKind::payables, "123c", 1.23, 'c', "       1.23 "},
        {ProgramKind::payables, "123X", 1.23, 'X', "       1.23 "},
        {ProgramKind::payables, "123x", 1.23, 'x', "       1.23 "},
        {ProgramKind::ledger, "123*x={Enter}", 1.23, key_enter, "       1.23 "},  // not end keys elsewhere
        {ProgramKind::payables, "123-", -1.23, '-', "       1.23-"},
        {ProgramKind::payables, "-", 0.0, 0, "       0.00 "},   // nothing typed: no sign
        {ProgramKind::payables, "*", 0.0, 0, "       0.00 "},
        {ProgramKind::payables, "{Enter}", 0.0, 0, "       0.00 "},
    };
    for (const Case& c : cases) {
        test::Harness h(c.kind);
        h.ui.shared_money = 5.0;  // an earlier field's amount does not carry over
        h.keys.type(c.keys);
        const MoneyEntry e = money_field(h.ui, 10, 5, 10);
        EXPECT_EQ(static_cast<double>(e.amount), static_cast<double>(Real48(c.amount))) << c.keys;
        EXPECT_EQ(e.key, c.key) << c.keys;
        EXPECT_EQ(h.con.row_text(4).substr(9, 12), c.screen) << c.keys;
        if (c.kind == ProgramKind::payables) {
            EXPECT_EQ(static_cast<double>(h.ui.shared_money), static_cast<double>(e.amount)) << c.keys;
        }
    }
}

TEST(PayablesMoneyField, KeepsTheTextColourItFinds) {
    for (ProgramKind kind : {ProgramKind::payables, ProgramKind::ledger}) {
        test::Harness h(kind);
        h.con.set_text_attr(0x2A);
        h.keys.type("1{Enter}");
        (void)money_field(h.ui, 10, 5, 10);
        // Elsewhere the field sets the foreground to colour 2 (14) on the background it finds.
        EXPECT_EQ(h.con.at(20, 4).attr, kind == ProgramKind::payables ? 0x2A : 0x2E);
    }
}

}  // namespace
}  // namespace books
