/*
 * Runs the payables program in-process through payables_main, against a temporary directory and a
 * whole key script typed ahead, and checks what is left on the screen and on disk. Session joins a
 * harness of the payables kind to that directory, writes the minimal chart every run needs and
 * finds the highlighted menu entry. A script that runs out before the program ends throws
 * test::ScriptExhausted, and the tests catch it to look at the screen the program was waiting on.
 * Covered are the title screen, the first menu, the end-of-processing question, the entries that
 * open their own screens, the calculator, a missing chart, locked books and the report date
 * question.
 */
#include <gtest/gtest.h>

#include "common/failure.h"
#include "payables/payables_files.h"
#include "payables/payables_shell.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/harness.h"

namespace books::payables {
namespace {

using test::account;
using test::file_of;
using test::invoice;
using test::rows_are;

// Each Session has its own console, keys and directory, so the cases in a loop never share a
// screen or files.
struct Session : test::Harness {
    Session() : Harness(ProgramKind::payables) {}
    test::TempDir dir;
    // A chart of the ledger's, as every run of the payables program needs.
    void write_chart() {
        // Two regular accounts; 100 is the one whose name the menu shows as the company.
        dir.write("LEDRA.COA", file_of(std::vector{account("100", "MAPLE STREET BAKERY"), account("500", "RENT")}));
    }
    // The whole script is queued before the program starts, and the directory is passed as the
    // only argument. Returns the exit code when the program ends; throws ScriptExhausted if it
    // asks for a key after the script is used up.
    int run(const std::string& script) {
        keys.type(script);
        return payables_main(ui, {dir.path()});
    }
    // The highlighted entry of the menu (entries stand on rows 6 to 16).
    int highlighted() const {
        // 0 means no entry has the attribute and -1 means more than one has it. For example,
        // matches on entries 2 and 5 give 2 and then -1, and any later match keeps -1.
        int found = 0;
        // Entry n stands on row 5 + n, so entry 1 is row 6 and entry 11 is row 16; only column 21,
        // the first letter of each entry, is checked.
        for (int entry = 1; entry <= 11; ++entry)
            if (con.at(21, 5 + entry).attr == 112) found = found == 0 ? entry : -1;
        return found;
    }
};

TEST(PayablesShell, TitleScreenWhileLoading) {
    Session s;
    s.write_chart();
    // With an empty script the first key read throws, so the screen still shows what was drawn
    // while loading.
    EXPECT_THROW(s.run(""), test::ScriptExhausted);  // waits on the title screen
    EXPECT_TRUE(rows_are(s.con, 0, R"(
|╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                   BILRA                                    ╬╬|
|╬╬                                Version 1.4                                 ╬╬|
|╬╬                                                                            ╬╬|
)"));
    EXPECT_TRUE(rows_are(s.con, 23, R"(
|╬╬                         Press any key to continue                          ╬╬|
|╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬|
)"));
    // Cell (37, 3) lies inside the program name, which is drawn in the prompt colour.
    EXPECT_EQ(s.con.at(37, 3).attr, s.ui.settings.prompt_attr);
    EXPECT_FALSE(s.con.cursor_visible());
}

TEST(PayablesShell, TheFirstMenuHighlightsInvoicesAndNamesTheCompany) {
    Session s;
    s.write_chart();
    // One invoice is loaded, so the memory line shows 1999, one fewer than the 2000 shown with no
    // invoices in the calculator test.
    s.dir.write("BILRA.INV", file_of(std::vector{invoice("ACME", "1", 5.0)}));
    // "x" is the key that leaves the title screen, and the script then runs out at the menu.
    EXPECT_THROW(s.run("x"), test::ScriptExhausted);
    // The first entry is written over "MENU", which stands on its row.
    EXPECT_TRUE(rows_are(s.con, 1, R"(
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                          BILRA ACCOUNTS PAYABLE                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                    Enter or Change Vendors                                 ╬╬|
|╬╬                    Enter, Change or Select Invoices                        ╬╬|
|╬╬                    Print Checks For Invoices Selected                      ╬╬|
|╬╬                    Print Check Listing                                     ╬╬|
|╬╬                    Print Invoice Listing                                   ╬╬|
|╬╬                    Print Vendor Activity Report                            ╬╬|
|╬╬                    Print Mailing Labels                                    ╬╬|
|╬╬                    Print Vendor Listing                                    ╬╬|
|╬╬                    Start a New Accounting Period                           ╬╬|
|╬╬                    Export Vendor Data to ASCII File                        ╬╬|
|╬╬                    Save Data and End                                       ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Use the up and down arrows to choose then press return          ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Processing MAPLE STREET BAKERY                                  ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Internal memory available for 1999 invoices                     ╬╬|
|╬╬                                                                            ╬╬|
)"));
    // Entry 2 is "Enter, Change or Select Invoices", on row 7.
    EXPECT_EQ(s.highlighted(), 2);
    // The highlight runs through column 54 and stops there.
    EXPECT_EQ(s.con.at(54, 7).attr, 112);  // the whole entry, its last blank too
    EXPECT_NE(s.con.at(55, 7).attr, 112);
}

TEST(PayablesShell, FirstRunEndsWithBothFilesWritten) {
    Session s;
    s.write_chart();
    const auto chart = s.dir.read("LEDRA.COA");
    // "x" passes the title, End moves to entry 11 (Save Data and End), Enter chooses it and "y"
    // answers the question.
    EXPECT_EQ(s.run("x{End}{Enter}y"), 0);
    // Empty tables are still written, as zero-byte files.
    EXPECT_EQ(s.dir.read("BILRA.VND").size(), 0u);
    EXPECT_EQ(s.dir.read("BILRA.INV").size(), 0u);
    EXPECT_EQ(s.dir.read("LEDRA.COA"), chart);  // the chart is never written
    // No transfer file for the ledger is made by this run.
    EXPECT_FALSE(s.dir.exists("AP_TO_GL.TRN"));
    // The screen is handed back cleared in colours 7 on 0 with the cursor shown.
    EXPECT_EQ(s.con.row_text(0), std::string(80, ' '));
    EXPECT_EQ(s.con.at(0, 0).attr, 0x07);
    EXPECT_TRUE(s.con.cursor_visible());
}

TEST(PayablesShell, EndOfProcessingSavesBeforeAskingAndOnlyYEnds) {
    Session asking;
    asking.write_chart();
    // The script stops at the question, yet both files already exist, which shows the save comes
    // before the question.
    EXPECT_THROW(asking.run("x{End}{Enter}"), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(asking.con, 9, R"(
|╬╬                        End of Processing                                   ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                        Do you want to end (Y/N)?                           ╬╬|
)"));
    EXPECT_TRUE(asking.dir.exists("BILRA.VND"));
    EXPECT_TRUE(asking.dir.exists("BILRA.INV"));

    // Each answer other than y or Y leads back to the menu. The script then runs out there, with
    // the screen showing the menu title again.
    for (const char* answer : {"n", "N", "{Enter}", "{F10}"}) {
        SCOPED_TRACE(answer);
        Session s;
        s.write_chart();
        s.dir.write("BILRA.INV", file_of(std::vector{invoice("ACME", "1", 5.0)}));
        EXPECT_THROW(s.run(std::string("x{End}{Enter}") + answer), test::ScriptExhausted);
        EXPECT_TRUE(rows_are(s.con, 3, R"(
|╬╬                          BILRA ACCOUNTS PAYABLE                            ╬╬|
)"));
        // The highlight stays on entry 11, the entry that was chosen.
        EXPECT_EQ(s.highlighted(), 11);
        // The invoice file saved before the question holds what was loaded, byte for byte.
        EXPECT_EQ(s.dir.read("BILRA.INV"), file_of(std::vector{invoice("ACME", "1", 5.0)}));
    }
    for (const char* answer : {"y", "Y"}) {
        Session s;
        s.write_chart();
        // Both cases of y end the program with exit code 0.
        EXPECT_EQ(s.run(std::string("x{End}{Enter}") + answer), 0) << answer;
    }
}

TEST(PayablesShell, EntriesTwoToFourOpenTheInvoicesTheCheckRunAndTheCheckListing) {
    // Each pair gives a menu entry number and a line of text that only the screen opened by that
    // entry shows.
    const std::pair<int, const char*> entries[] = {
        {2, "Enter the Vendor code."}, {3, "Please enter the starting check number or"}, {4, "Input the Report Date"}};
    for (const auto& [entry, waits_at] : entries) {
        SCOPED_TRACE(entry);
        Session s;
        s.write_chart();
        // Home puts the highlight on entry 1, and entry − 1 Downs reach the entry; for entry 3
        // that is two Downs.
        std::string keys = "x{Home}";
        for (int i = 1; i < entry; ++i) keys += "{Down}";
        EXPECT_THROW(s.run(keys + "+"), test::ScriptExhausted);  // "+" chooses like Enter
        std::string screen;
        // All 25 rows are gathered because the expected text may stand on any row of the opened
        // screen.
        for (int row = 0; row < 25; ++row) screen += test::screen_row(s.con, row) + "\n";
        EXPECT_NE(screen.find(waits_at), std::string::npos) << screen;
        // Opening an entry saves nothing; only the end of processing writes the files.
        EXPECT_FALSE(s.dir.exists("BILRA.INV"));  // nothing saved on the way
    }
}

TEST(PayablesShell, F10InTheMenuOpensTheCalculatorAndItsBlankMovesDown) {
    Session open;
    open.write_chart();
    // The calculator box is drawn over the right-hand part of rows 20 to 23, inside the frame.
    EXPECT_THROW(open.run("x{F10}"), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(open.con, 20, R"(
|╬╬            Processing MAPLE STREET BAKERY                ╓────────────╖    ╬╬|
|╬╬                                                          ║ Calculator:║    ╬╬|
|╬╬            Internal memory available for 2000 invoices   ║________.__ ║    ╬╬|
|╬╬                                                          ╙────────────╜    ╬╬|
)"));

    Session closed;
    closed.write_chart();
    // Esc closes the box, and the rows beneath come back as they were.
    EXPECT_THROW(closed.run("x{F10}{Esc}"), test::ScriptExhausted);
    EXPECT_TRUE(rows_are(closed.con, 20, R"(
|╬╬            Processing MAPLE STREET BAKERY                                  ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Internal memory available for 2000 invoices                     ╬╬|
|╬╬                                                                            ╬╬|
)"));
    // Once the calculator is closed, the highlight stands on entry 3, one below the first menu's
    // entry 2.
    EXPECT_EQ(closed.highlighted(), 3);
}

TEST(PayablesShell, WithoutAChartNothingIsWritten) {
    Session s;
    // The program never returns here; it stops by throwing ProgramStop, and FAIL runs only if the
    // run comes back.
    try {
        s.run("");
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        // The stop carries exit code 1, and its first line names the chart that could not be
        // opened.
        EXPECT_EQ(stop.exit_code, 1);
        ASSERT_FALSE(stop.lines.empty());
        EXPECT_TRUE(stop.lines[0].starts_with("Unable to open the file LEDRA.COA")) << stop.lines[0];
    }
    // The stop comes before any table is saved.
    EXPECT_FALSE(s.dir.exists("BILRA.VND"));
    EXPECT_FALSE(s.dir.exists("BILRA.INV"));
}

TEST(PayablesShell, BooksHeldByAnotherProgramAreLeftAlone) {
    Session s;
    s.write_chart();
    // Another DataLock takes the directory first, so the program finds its books already held.
    DataLock other;
    ASSERT_EQ(other.acquire(s.dir.path()), DataLock::Result::locked);
    try {
        s.run("");
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exit_code, 1);
        ASSERT_FALSE(stop.lines.empty());
        // The message names another program of the suite, and the vendor file below shows nothing
        // was written.
        EXPECT_NE(stop.lines[0].find("are open in another program of the suite"), std::string::npos);
    }
    EXPECT_FALSE(s.dir.exists("BILRA.VND"));
}

TEST(PayablesShell, TheReportDateIsAskedUntilTypedOrEscaped) {
    Session waiting;
    // ask_report_date is called directly on fresh books, without the menu. last_key is set as if
    // the report had just been chosen with Enter.
    Payables p(waiting.ui);
    waiting.ui.last_key = key_enter;
    waiting.keys.type("{Enter}3/31");  // an empty date asks again
    EXPECT_THROW(ask_report_date(p), test::ScriptExhausted);
    // The typed "3/31" stands in the field, and underscores fill the rest of it.
    EXPECT_TRUE(rows_are(waiting.con, 12, R"(
|            Input the Report Date   3/31_______________                         |
)"));

    // Stored dates are padded to 19 characters: "3/31/91" is 7 characters plus 12 blanks, and
    // "MARCH 31, 1991" is 14 plus 5.
    struct Case {
        const char* keys;
        const char* date;
    } cases[] = {
        {"3/31/91{Enter}", "3/31/91            "},
        {"{Enter}{Enter}MARCH 31, 1991{Enter}", "MARCH 31, 1991     "},
        {"3/3{Esc}", ""},  // Esc leaves it empty; the next report asks again
    };
    for (const Case& c : cases) {
        Session s;
        Payables q(s.ui);
        s.ui.last_key = key_enter;
        s.keys.type(c.keys);
        ask_report_date(q);
        EXPECT_EQ(q.report_date, c.date) << c.keys;
        // No keys are left, so the second call would throw ScriptExhausted if it read a key.
        // Returning with the date unchanged shows it asked nothing.
        EXPECT_EQ(s.keys.remaining(), 0u) << c.keys;
        ask_report_date(q);  // set, or Esc just pressed: not asked again
        EXPECT_EQ(q.report_date, c.date) << c.keys;
    }
}

}  // namespace
}  // namespace books::payables
