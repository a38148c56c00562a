#include <gtest/gtest.h>

#include "common/fields.h"
#include "tests/support/harness.h"

namespace books {
namespace {

using test::Harness;

TEST(TextField, EndsAndResults) {
    struct Case {
        int length;
        const char* keys;
        const char* text;
        char key;
        const char* screen;  // the field's columns afterwards
    } cases[] = {
        {3, "ABC", "ABC", 'C', "ABC"},                // fills up: ends by itself
        {3, "AB{Enter}", "AB ", 13, "AB "},           // padded to the length
        {3, "{Enter}", "", 13, "   "},                // empty: blanks on screen
        {3, "AB{Esc}", "", 27, "   "},                // cancelled
        {3, "A+", "A  ", '+', "A  "},                 // "+" ends, never part of the text
        {3, "A{{~B{Enter}", "AB ", 13, "AB "},        // "{" and above "z" ignored
        {4, "AB{Bs}C{Enter}", "AC  ", 13, "AC  "},    // backspace drops one character
        {2, "{Bs}{Left}{Del}", "4.", '.', "4."},      // folded cursor keys type digits
    };
    for (const Case& c : cases) {
        Harness h;
        h.keys.type(c.keys);
        h.con.put_text(0, 4, 7, std::string(80, '#'));
        const TextEntry e = text_field(h.ui, c.length, 5, 10);
        EXPECT_EQ(e.text, c.text) << c.keys;
        EXPECT_EQ(e.key, c.key) << c.keys;
        EXPECT_EQ(h.con.row_text(4).substr(9, static_cast<std::size_t>(c.length)), c.screen) << c.keys;
        EXPECT_EQ(h.con.row_text(4).substr(9 + static_cast<std::size_t>(c.length)), std::string(71 - static_cast<std::size_t>(c.length), '#'))
            << "the rest of the line stays: " << c.keys;
        EXPECT_FALSE(h.con.cursor_visible());
    }
}

TEST(TextField, ShowsUnderscoresWhileTyping) {
    Harness h;
    h.keys.type("AB");  // the script ends while the field waits for a third key
    EXPECT_THROW(text_field(h.ui, 5, 1, 1), test::ScriptExhausted);
    EXPECT_EQ(h.con.row_text(0).substr(0, 6), "AB___ ");
    EXPECT_TRUE(h.con.cursor_visible());
    EXPECT_EQ(h.con.cursor_column(), 2);
}

TEST(MoneyField, AmountsAndEndKeys) {
    struct Case {
        int length;
        const char* keys;
        double amount;
        char key;
        const char* screen;  // columns of the field and the sign after it
    } cases[] = {
        {10, "123{Enter}", 1.23, 13, "       1.23 "},
        {10, "123-", -1.23, '-', "       1.23-"},
        {10, "-", 0.0, 0, "       0.00 "},           // nothing typed: key 0
        {10, "{Enter}", 0.0, 0, "       0.00 "},
        {10, "12{Bs}5{Enter}", 0.05, 13, "       0.05 "},  // backspace clears the whole field
        {10, "12{Esc}", 0.0, 27, "            "},     // the field disappears
        {10, "1{Left}{Del}+", 0.14, '+', "       0.14 "},  // Left types 4; Delete is ignored
        {14, "123456789012{Enter}", 123456789.01, 13, "123456789.01 "},  // length 14 acts as 11
        {6, "1000000{Enter}", 1000.0, 13, "1000.00 "},       // digits past the length are ignored
    };
    for (const Case& c : cases) {
        Harness h;
        h.keys.type(c.keys);
        h.con.put_text(0, 2, 7, std::string(80, '#'));
        const MoneyEntry e = money_field(h.ui, c.length, 3, 5);
        EXPECT_EQ(e.amount, round_real48(c.amount)) << c.keys;
        EXPECT_EQ(e.key, c.key) << c.keys;
        EXPECT_EQ(h.con.row_text(2).substr(4, std::string_view(c.screen).size()), c.screen) << c.keys;
    }
}

TEST(MoneyField, FillsFromTheRightLikeACashRegister) {
    // Type the digits one at a time and look at the field after each.
    std::vector<std::string> shown;
    std::string typed;
    for (char d : std::string("1234")) {
        typed.push_back(d);
        Harness h;
        h.keys.type(typed);
        EXPECT_THROW(money_field(h.ui, 8, 1, 1), test::ScriptExhausted);
        shown.push_back(h.con.row_text(0).substr(0, 10));
        EXPECT_EQ(h.con.cursor_column(), 8);  // on the last digit's place
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"______._1 ", "______.12 ", "_____1.23 ", "____12.34 "}));
}

TEST(EnterPrompt, TwoLinesInThePromptArea) {
    Harness h;
    h.con.put_text(0, 22, 7, "old message");
    enter_prompt(h.ui, "ACCOUNT NUMBER", "go to the command mode.");
    EXPECT_TRUE(test::rows_are(h.con, 20, R"(
|   Enter the ACCOUNT NUMBER                                                     |
|   or Press <Esc> to go to the command mode.                                    |
|                                                                                |
)"));
    EXPECT_EQ(h.con.at(3, 20).attr, h.ui.settings.prompt_attr);
    EXPECT_EQ(trim_right("AB  "), "AB");
    EXPECT_EQ(trim_right("   "), "");
}

}  // namespace
}  // namespace books
