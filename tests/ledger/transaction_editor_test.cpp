// Transaction entry and editing, driven in-process with scripted
// keys: screens asserted as whole rows, the tables, balances and files.
#include <gtest/gtest.h>

#include "common/date_overwrite.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "ledger/transaction_editor.h"
#include "tests/ledger/editor_books.h"
#include "tests/ledger/ledger_builders.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::pad;
using test::records_of;
using test::rows_are;
using test::title_account;
using test::transaction;

// The chart is added after slot 0, so the title 001 is slot 1 and CASH, SALES and RENT are slots 2
// to 4, matching the constants below.
struct Books : test::EditorBooks {
    Books() {
        chart({title_account("001", "ACME HARDWARE"), account("100", "CASH"), account("400", "SALES"),
               account("500", "RENT")});
    }
    // edit runs the editor through the whole script. edit_until_waiting stops where the editor
    // waits for a further key, so the screen can be checked mid-dialogue.
    void edit(const std::string& script) { run(transaction_editor, script); }
    void edit_until_waiting(const std::string& script) { run_until_waiting(transaction_editor, script); }
    double current(long slot) const { return account_at(slot).current_balance; }
    double ytd(long slot) const { return account_at(slot).ytd_balance; }
};
constexpr long cash = 2, sales = 3, rent = 4;  // slots in the Books chart

// A sale of 150.00 typed on the empty table (every field typed), then the
// second line of the entry typed with only its account: the description,
// reference and date repeat the first line and the empty amount balances.
const char* balanced_sale =
    "SALE{Enter}1001{Enter}0601100"
    "15000{Enter}"
    "{Enter}{Enter}{Enter}400{Enter}";

// Amounts are typed in cents: 15000 shows as 150.00. Date and account fields fill and move on
// without Enter once their 4 and 3 characters are typed.
TEST(TransactionEditor, EntryFromTheTemplateThenCopiesAndTheBalancingAmount) {
    Books b;
    b.edit_until_waiting(std::string(balanced_sale) + "{Esc}");
    // The two header figures are the group total (row 1) and the journal total (row 2); both are
    // 0.00 once the entry balances.
    EXPECT_TRUE(rows_are(b.con, 0, R"(
|                                                                                |
|                          Check             Account                       0.00  |
|   Description            Number    Date    Number       Amount           0.00  |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»   |
)"));
    // Rows 11 and 12 hold the two lines, and row 13 is the empty current line between the markers.
    EXPECT_TRUE(rows_are(b.con, 10, R"(
|                                                                                |
|   SALE                    1001     0601     100         150.00                 |
|   SALE                    1001     0601     400         150.00-                |
|=►                                                               ◄=             |
|                                                                                |
)"));
    EXPECT_TRUE(rows_are(b.con, 19, R"(
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»   |
|   <↑> Scroll up    <Ins> Insert     <Home> Goto top    <C> Change              |
|   <↓> Scroll down  <Del> Delete     <End> Goto bottom  <+> Resume adding       |
|   <T> Total Acct   <S> Save Data    <F> Find           <Esc> To Menu           |
|                                                                                |
|                                                                                |
)"));
    EXPECT_EQ(b.con.at(67, 1).attr, b.ui.settings.normal_attr);
    EXPECT_EQ(b.con.at(65, 13).attr, b.ui.settings.frame_attr);

    ASSERT_EQ(b.l.transaction_count(), 2);
    EXPECT_EQ(b.transaction_at(1).description, pad("SALE", 21));
    EXPECT_EQ(b.transaction_at(2).description, pad("SALE", 21));
    EXPECT_EQ(b.transaction_at(2).reference, "1001 ");
    EXPECT_EQ(b.transaction_at(2).date, "0601");
    // The empty second amount becomes the negation of the first, 150.00 against -150.00, which
    // brings the journal total to zero.
    EXPECT_EQ(static_cast<double>(b.transaction_at(2).amount), -150.0);
    EXPECT_EQ(b.l.transaction_total, 0.0);
    EXPECT_EQ(b.current(cash), 150.0);
    EXPECT_EQ(b.ytd(cash), 150.0);
    EXPECT_EQ(b.current(sales), -150.0);
    EXPECT_EQ(b.ytd(sales), -150.0);
    // Posting a new entry clears gl_printed.
    EXPECT_FALSE(b.l.gl_printed);
}

// References 7, 9, 9, 7 with amounts 10, -4, -6, 1 make the journal total 1.00, so row 2 always
// reads 1.00. Row 1 sums only the adjacent run that shares the current line's reference.
TEST(TransactionEditor, GroupTotalIsTheRunWithTheCurrentReference) {
    auto totals_at = [](const std::string& keys) {
        Books c;
        c.journal({transaction("0601", "100", 10, "A", "7"), transaction("0601", "400", -4, "A", "9"),
                   transaction("0601", "400", -6, "A", "9"), transaction("0602", "100", 1, "A", "7")});
        c.edit_until_waiting("{Esc}" + keys);
        // Both header figures are 12 columns wide, starting at column 67.
        return c.con.row_text(1).substr(67, 12) + "|" + c.con.row_text(2).substr(67, 12);
    };
    EXPECT_EQ(totals_at(""), "       1.00 |       1.00 ");      // empty line: the group above
    EXPECT_EQ(totals_at("{Up}"), "       1.00 |       1.00 ");  // a run of one: not the other 7
    EXPECT_EQ(totals_at("{Up}{Up}"), "      10.00-|       1.00 ");
    EXPECT_EQ(totals_at("{Home}{Down}"), "      10.00-|       1.00 ");
    EXPECT_EQ(totals_at("{Home}"), "      10.00 |       1.00 ");
}

TEST(TransactionEditor, DialoguePromptsAndEscGoesBackOneStep) {
    struct Case {
        const char* keys;
        const char* rows;  // the prompt area, rows 20 to 21
    } cases[] = {
        {"", R"(
|   Enter the DESCRIPTION                                                        |
|   or Press <Esc> to go to the command mode.                                    |
)"},
        {"SALE{Enter}", R"(
|   Enter the CHECK or REFERENCE NUMBER                                          |
|   or Press <Esc> to reenter the description                                    |
)"},
        {"SALE{Enter}1001{Enter}", R"(
|   Enter the DATE                                                               |
|   or Press <Esc> to reenter the reference number.                              |
)"},
        {"SALE{Enter}1001{Enter}0601", R"(
|   Enter the ACCOUNT NUMBER or 999 to search accounts                           |
|   or Press <Esc> to reenter the date.                                          |
)"},
        {"SALE{Enter}1001{Enter}0601100", R"(
|   Enter the AMOUNT for CASH                                                    |
|   or Press <Esc> to reenter the account number.                                |
)"},
        {"SALE{Enter}1001{Enter}0601100{Esc}", R"(
|   Enter the ACCOUNT NUMBER or 999 to search accounts                           |
|   or Press <Esc> to reenter the date.                                          |
)"},
        {"SALE{Enter}1001{Enter}0601100{Esc}{Esc}{Esc}", R"(
|   Enter the CHECK or REFERENCE NUMBER                                          |
|   or Press <Esc> to reenter the description                                    |
)"},
        {"SALE{Enter}1001{Enter}0601100{Esc}{Esc}{Esc}{Esc}", R"(
|   Enter the DESCRIPTION                                                        |
|   or Press <Esc> to go to the command mode.                                    |
)"},
    };
    // Each case starts a fresh book and stops where the dialogue waits. After the amount prompt,
    // each Esc steps back one field: amount, account, date, reference, then description.
    for (const Case& c : cases) {
        Books b;
        b.edit_until_waiting(c.keys);
        EXPECT_TRUE(rows_are(b.con, 20, c.rows)) << c.keys;
    }
    // Esc at the description of a new transaction cancels it.
    Books b;
    b.l.gl_printed = false;
    b.edit("SALE{Enter}1001{Enter}{Esc}{Esc}{Esc}{Esc}");
    EXPECT_EQ(b.l.transaction_count(), 0);
    EXPECT_TRUE(b.l.gl_printed);  // left with no transactions
}

TEST(TransactionEditor, NextReferenceNumber) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"1001 ", "1002 "}, {"9    ", "10   "}, {"99999", "10000"},  // cut to 5 characters
        {"ABC  ", "ABC  "}, {"12A  ", "12A  "}, {"0    ", "0    "}, {"-5   ", "-5   "},
        {"     ", "     "}, {"", ""},
    };
    // In these cases only positive all-digit references advance, and 99999 + 1 = 100000 is cut to
    // 10000. Letters, 0, negatives, blanks and the empty text come back unchanged.
    for (const Case& c : cases) EXPECT_EQ(next_reference(CountedText<5>(c.before)), c.after) << c.before;

    // "+" on the empty reference field of a new transaction.
    Books b;
    // On the third line, Enter copies SALE, "+" gives the number after 1001, Enter copies 0601,
    // then account 100 and 500 cents follow.
    b.edit(std::string(balanced_sale) + "{Enter}+{Enter}100500{Enter}{Esc}{Esc}");
    EXPECT_EQ(b.transaction_at(3).reference, "1002 ");
    EXPECT_TRUE(rows_are(b.con, 12, R"(
|   SALE                    1002     0601     100           5.00                 |
)"));
    // Not in a change: "+" there just accepts the field.
    Books c;
    c.journal({transaction("0601", "100", 5, "A", "1001 ")});
    // In a change the fields are kept with Enter, and "+" leaves 1001 as it was.
    c.edit("{Esc}{Up}C{Enter}+{Enter}{Enter}{Enter}{Esc}");
    EXPECT_EQ(c.transaction_at(1).reference, "1001 ");
}

TEST(TransactionEditor, DateOverwriteAndCheck) {
    struct Overwrite {
        const char* old_date;
        const char* typed;
        const char* result;
    } overwrites[] = {
        {"0601", "15  ", "0615"}, {"0601", "0715", "0715"}, {"0601", "5   ", "0605"},
        {"0601", "1 5 ", "0601"}, {"    ", "15  ", "  15"}, {"06", "15  ", "0615"},
    };
    // The typed characters before the blanks replace that many characters at the end of the old
    // date. 15 on 0601 gives 0615, 5 gives 0605, a short old date 06 takes 15 after it, and 1 5
    // leaves 0601 unchanged.
    for (const Overwrite& o : overwrites) EXPECT_EQ(overwrite_date(o.old_date, o.typed), o.result) << o.typed;

    struct Check {
        const char* date;
        bool valid;
    } checks[] = {
        {"0601", true}, {"0231", true}, {"0299", true}, {"1299", true}, {"1201", true},
        {"1301", false}, {"0600", false}, {"0001", false}, {"    ", false}, {"06", false},
    };
    // Month must be 01 to 12 and day 01 to 99; the day is not checked against the month's length,
    // so 0231 and 0299 pass. Blank and short dates fail.
    for (const Check& c : checks) EXPECT_EQ(valid_date(c.date), c.valid) << c.date;

    // On the screen: an invalid date is refused and asked again.
    Books b;
    // 1301 fills the date field and is refused at once with a beep.
    b.edit_until_waiting("SALE{Enter}1{Enter}1301");
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Invalid date - must be month and date - ie. 0601 for June 1.                 |
|   Press any key to continue.                                                   |
)"));
    EXPECT_EQ(b.platform.beeps, 1);
    // The template's blank date is refused too; typing over part of it
    // keeps the rest.
    Books c;
    // The first date's Enter keeps the blank template and is refused; the space dismisses the
    // message and 0601 is typed. On the second line, 15 over the copied 0601 gives 0615, and the
    // empty amount balances.
    c.edit("SALE{Enter}1{Enter}{Enter} 0601100{Enter}" "{Enter}{Enter}15{Enter}400{Enter}{Esc}{Esc}");
    EXPECT_EQ(c.transaction_at(1).date, "0601");
    EXPECT_EQ(c.transaction_at(2).date, "0615");
}

TEST(TransactionEditor, AccountStepTakesOnlyAccountsThatPost) {
    Books b;
    // Title accounts cannot take postings, so 001 is refused with a beep like a missing number.
    b.edit_until_waiting("SALE{Enter}1{Enter}0601001");  // a title account
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   No such account in the chart of accounts.                                    |
|   Enter an account number or 999 to search accounts or                         |
|   press <Esc> to reenter the date.                                             |
)"));
    EXPECT_EQ(b.platform.beeps, 1);

    Books c;
    // After 777 is refused, the five Escs go back through date, reference and description, cancel
    // the line, and leave, so nothing is stored.
    c.edit("SALE{Enter}1{Enter}0601777{Esc}{Esc}{Esc}{Esc}{Esc}");  // missing, then back out and leave
    EXPECT_EQ(c.l.transaction_count(), 0);

    // On an empty chart 999 is an account number like any other.
    test::EditorBooks e;
    e.keys.type("SALE{Enter}1{Enter}0601999");
    EXPECT_THROW(transaction_editor(e.l), test::ScriptExhausted);
    EXPECT_EQ(e.con.row_text(20).substr(3, 41), "No such account in the chart of accounts.");
}

TEST(TransactionEditor, BrowsePassesOverTitleAccounts) {
    auto books = [] {
        auto b = std::make_unique<Books>();
        // resize(1) drops the Books chart back to slot 0 so that this chart, with titles at 001,
        // 150 and 300, takes its place.
        b->l.accounts.resize(1);
        b->chart({title_account("001", "ACME"), account("100", "CASH"), title_account("150", "BANKS"),
                  account("200", "BANK"), title_account("300", "INCOME")});
        return b;
    };
    const std::string to_browse = "SALE{Enter}1{Enter}0601999";
    struct Case {
        const char* keys;
        const char* shown;  // the account shown on the current line
    } cases[] = {
        {"", "100"},                          // starts at account 1, a title: passed downward
        {"{Down}", "200"},                    // 150 passed over
        {"{Down}{Down}", "200"},              // 300 is the last: the direction turns back up
        {"{Down}{Down}{Up}", "100"},
        {"{Up}", "100"},                      // 001 is the first: the direction turns down
        {"2", "200"},                         // the folded digits move as well
    };
    for (const Case& c : cases) {
        auto b = books();
        b->edit_until_waiting(to_browse + c.keys);
        // Columns 45 to 47 of row 13 hold the account number of the current line.
        EXPECT_EQ(b->con.row_text(13).substr(45, 3), c.shown) << c.keys;
    }
    auto b = books();
    b->edit_until_waiting(to_browse + "{Down}");
    EXPECT_TRUE(rows_are(b->con, 13, R"(
|=► SALE                    1        0601     200    BANK         ◄=             |
)"));
    // During the browse the account description at column 52 is drawn in prompt_attr.
    EXPECT_EQ(b->con.at(52, 13).attr, b->ui.settings.prompt_attr);
    EXPECT_TRUE(rows_are(b->con, 20, R"(
|   Use the up and down arrows to find the account then press <return>           |
|                                                                                |
)"));

    // Enter takes the account; the description is cleared from the line.
    auto c = books();
    // After Enter the description gives way to the amount field mask, and the prompt names the
    // chosen account.
    c->edit_until_waiting(to_browse + "{Down}{Enter}");
    EXPECT_TRUE(rows_are(c->con, 13, R"(
|=► SALE                    1        0601     200    ________.__  ◄=             |
)"));
    EXPECT_TRUE(rows_are(c->con, 20, R"(
|   Enter the AMOUNT for BANK                                                    |
)"));
    // "+" takes it too; the browse starts at the account found last.
    auto d = books();
    // 200 is taken with "+" and 1000 cents is 10.00. The second line copies its first three
    // fields, and its browse starts at 200, so Up reaches 100. The empty amount then balances at
    // -10.00.
    d->edit(to_browse + "{Down}+1000{Enter}{Enter}{Enter}{Enter}999{Up}+{Enter}{Esc}{Esc}");
    EXPECT_EQ(d->transaction_at(1).account, "200");
    EXPECT_EQ(d->transaction_at(2).account, "100");
    EXPECT_EQ(static_cast<double>(d->transaction_at(2).amount), -10.0);

    // Esc leaves the account blank and goes back to the date.
    auto e = books();
    // Esc ends the browse without an account; the field stays three blanks.
    e->edit_until_waiting(to_browse + "{Esc}");
    EXPECT_EQ(e->transaction_at(1).account, "   ");
    EXPECT_TRUE(rows_are(e->con, 20, R"(
|   Enter the DATE                                                               |
)"));
}

// With only title accounts there is nothing to stop on, so the browse ends as Esc would, with the
// account left blank.
TEST(TransactionEditor, BrowseOfAChartOfTitleAccountsReturnsAsEsc) {
    Books b;
    b.l.accounts.resize(1);
    b.chart({title_account("001", "ACME"), title_account("100", "ASSETS")});
    b.edit_until_waiting("SALE{Enter}1{Enter}0601999");
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Enter the DATE                                                               |
|   or Press <Esc> to reenter the reference number.                              |
)"));
    EXPECT_EQ(b.transaction_at(1).account, "   ");
}

TEST(TransactionEditor, PostingByTheDayRule) {
    // Entered, changed and deleted: day 85 (an opening balance) counts only
    // in the year-to-date balance; day 79 in both.
    Books b;
    // 5000 cents on day 85 gives ytd 50.00 only, and 100 cents on day 79 gives 1.00 to both
    // balances: current 1, ytd 51.
    b.edit("OPENING{Enter}1{Enter}0685100" "5000{Enter}" "{Enter}{Enter}0579100" "100{Enter}{Esc}{Esc}");
    EXPECT_DOUBLE_EQ(b.current(cash), 1.0);
    EXPECT_DOUBLE_EQ(b.ytd(cash), 51.0);

    Books c;
    // Changing the day-85 line from 100 to 500 takes 50.00 back out of CASH's ytd and adds it to
    // RENT's ytd alone.
    c.edit("OPENING{Enter}1{Enter}0685100" "5000{Enter}{Esc}{Up}C{Enter}{Enter}{Enter}500{Enter}{Esc}");
    EXPECT_DOUBLE_EQ(c.ytd(cash), 0.0);
    EXPECT_DOUBLE_EQ(c.current(rent), 0.0);
    EXPECT_DOUBLE_EQ(c.ytd(rent), 50.0);

    Books d;
    // Deleting the day-85 line reverses its posting and leaves the table empty.
    d.edit("OPENING{Enter}1{Enter}0685100" "5000{Enter}{Esc}{Up}{Del}{Esc}");
    EXPECT_DOUBLE_EQ(d.ytd(cash), 0.0);
    EXPECT_DOUBLE_EQ(d.current(cash), 0.0);
    EXPECT_EQ(d.l.transaction_count(), 0);
}

TEST(TransactionEditor, ChangeMovesTheAmountAndCancelLeavesTheBalances) {
    auto books = [] {
        auto b = std::make_unique<Books>();
        // The balances are set by hand to match the two journal lines, and gl_printed is set so
        // that the tests can see it cleared.
        b->l.accounts[cash].current_balance = 150.0;
        b->l.accounts[cash].ytd_balance = 150.0;
        b->l.accounts[sales].current_balance = -150.0;
        b->l.accounts[sales].ytd_balance = -150.0;
        b->journal({transaction("0601", "100", 150, "SALE", "7"), transaction("0601", "400", -150, "SALE", "7")});
        b->l.gl_printed = true;
        return b;
    };
    // Another account, and an amount left empty: a change keeps the amount.
    auto b = books();
    // In the change, Enter keeps description, reference and date, 500 replaces the account, and an
    // empty amount keeps 150.00, moving it from CASH to RENT.
    b->edit("{Esc}{Home}C{Enter}{Enter}{Enter}500{Enter}{Esc}");
    EXPECT_EQ(b->transaction_at(1).account, "500");
    EXPECT_EQ(static_cast<double>(b->transaction_at(1).amount), 150.0);
    EXPECT_EQ(b->current(cash), 0.0);
    EXPECT_EQ(b->ytd(cash), 0.0);
    EXPECT_EQ(b->current(rent), 150.0);
    EXPECT_EQ(b->l.transaction_total, 0.0);
    EXPECT_FALSE(b->l.gl_printed);
    EXPECT_TRUE(rows_are(b->con, 13, R"(
|=► SALE                    7        0601     500         150.00  ◄=             |
)"));

    // A new amount with "-".
    auto c = books();
    // 2500- is -25.00, so CASH goes from 150 to -25. The total is -25 + -150 = -175, and both
    // lines share reference 7, so the group total is 175.00- as well.
    c->edit("{Esc}{Home}C{Enter}{Enter}{Enter}{Enter}2500-{Esc}");
    EXPECT_EQ(static_cast<double>(c->transaction_at(1).amount), -25.0);
    EXPECT_EQ(c->current(cash), -25.0);
    EXPECT_EQ(c->l.transaction_total, -175.0);
    EXPECT_TRUE(rows_are(c->con, 1, R"(
|                          Check             Account                     175.00- |
|   Description            Number    Date    Number       Amount         175.00- |
)"));

    // Cancelled: balances and totals as before, but gl_printed is cleared.
    auto d = books();
    // NEW and 8 are typed, then Esc steps back from the date through the reference and
    // description, cancels the change, and leaves the editor.
    d->edit("{Esc}{Home}CNEW{Enter}8{Enter}{Esc}{Esc}{Esc}{Esc}");
    EXPECT_EQ(d->transaction_at(1).description, "SALE");
    EXPECT_EQ(d->transaction_at(1).reference, "7");
    EXPECT_EQ(d->current(cash), 150.0);
    EXPECT_EQ(d->l.transaction_total, 0.0);
    EXPECT_FALSE(d->l.gl_printed);

    // Change on the empty line does nothing.
    auto e = books();
    // Lower-case c is taken as Change. On the empty line nothing is posted, so gl_printed stays
    // set.
    e->edit("{Esc}c{Esc}");
    EXPECT_TRUE(e->l.gl_printed);
}

TEST(TransactionEditor, DeleteTakesThePostingBackAndKeepsGlPrinted) {
    Books b;
    b.l.accounts[cash].current_balance = 150.0;
    b.l.accounts[cash].ytd_balance = 150.0;
    b.journal({transaction("0601", "100", 150, "SALE", "7"), transaction("0602", "400", -150, "SALE", "7")});
    b.l.accounts[sales].current_balance = -150.0;
    b.l.accounts[sales].ytd_balance = -150.0;
    // Home then Del removes the first line, taking its 150.00 back out of CASH.
    b.edit_until_waiting("{Esc}{Home}{Del}");
    EXPECT_EQ(b.l.transaction_count(), 1);
    EXPECT_EQ(b.current(cash), 0.0);
    EXPECT_EQ(b.l.transaction_total, -150.0);
    EXPECT_TRUE(b.l.gl_printed);
    EXPECT_TRUE(rows_are(b.con, 1, R"(
|                          Check             Account                     150.00- |
|   Description            Number    Date    Number       Amount         150.00- |
)"));
    // The remaining line moves up to be the current line on row 13.
    EXPECT_TRUE(rows_are(b.con, 12, R"(
|                                                                                |
|=► SALE                    7        0602     400         150.00- ◄=             |
|                                                                                |
)"));
    // Delete on the empty line does nothing.
    Books c;
    c.journal({transaction("0601", "100", 0)});
    // The current line after Esc is the empty line below the journal, so delete has nothing to
    // remove.
    c.edit("{Esc}.{Esc}");
    EXPECT_EQ(c.l.transaction_count(), 1);
}

// Sums wider than the usual 11 columns take the blank columns to their left,
// so they end where the others end and never reach the frame; wider
// still, they show as '*'.
TEST(TransactionEditor, WideSumsStayInsideTheScreen) {
    // Two lines of 99999999.99 sum to 199999999.98, 12 characters against the usual 11.
    Books b;
    b.journal({transaction("0601", "100", 99999999.99, "OPENING", "1"),
               transaction("0601", "500", 99999999.99, "OPENING", "1")});
    b.edit_until_waiting("{Esc}{Home}");
    EXPECT_TRUE(rows_are(b.con, 1, R"(
|                          Check             Account               199999999.98  |
|   Description            Number    Date    Number       Amount   199999999.98  |
)"));
    EXPECT_TRUE(rows_are(b.con, 13, R"(
|=► OPENING                 1        0601     100    99999999.99  ◄=             |
)"));
    // The balancing amount of a third line is the whole sum, shown in full.
    Books c;
    c.journal({transaction("0601", "100", 99999999.99, "OPENING", "1"),
               transaction("0601", "500", 99999999.99, "OPENING", "1")});
    // The third line's empty amount balances the whole 199999999.98, shown in full, and brings
    // both header totals back to 0.00.
    c.edit_until_waiting("{Enter}{Enter}{Enter}400{Enter}");
    EXPECT_EQ(c.con.row_text(12).substr(45, 20), "400   199999999.98- ");
    EXPECT_TRUE(rows_are(c.con, 1, R"(
|                          Check             Account                       0.00  |
|   Description            Number    Date    Number       Amount           0.00  |
)"));
    Books d;  // past fourteen digits
    // 1e15 has more digits than the field allows, so both totals and the line's amount show 14
    // asterisks.
    d.journal({transaction("0601", "100", 1e15, "OPENING", "1")});
    d.edit_until_waiting("{Esc}{Home}");
    EXPECT_TRUE(rows_are(d.con, 1, R"(
|                          Check             Account             **************  |
|   Description            Number    Date    Number       Amount **************  |
)"));
    EXPECT_EQ(d.con.row_text(13).substr(45, 20), "100 **************  ");
}

// Ins is pressed on the second line, so the new line goes before it and copies the first line's
// description, reference and date.
TEST(TransactionEditor, InsertCopiesTheTransactionAbove) {
    Books b;
    b.journal({transaction("0601", "100", 150, "SALE", "7"), transaction("0602", "400", -150, "SALE", "8")});
    // Before the second: a copy of the first with a new account and amount.
    b.edit_until_waiting("{Esc}{Up}{Ins}{Enter}{Enter}{Enter}500" "500{Enter}");
    ASSERT_EQ(b.l.transaction_count(), 3);
    EXPECT_EQ(b.transaction_at(2).reference, "7");
    EXPECT_EQ(b.transaction_at(2).account, "500");
    EXPECT_EQ(b.current(rent), 5.0);
    EXPECT_EQ(b.l.transaction_total, 5.0);
    EXPECT_TRUE(rows_are(b.con, 12, R"(
|   SALE                    7        0601     100         150.00                 |
|=► SALE                    7        0601     500           5.00  ◄=             |
|   SALE                    8        0602     400         150.00-                |
)"));
    // The new line shares reference 7 with the first, so the group is 150 + 5 = 155.00; the
    // journal total is 150 - 150 + 5 = 5.00.
    EXPECT_TRUE(rows_are(b.con, 1, R"(
|                          Check             Account                     155.00  |
)"));

    // At the top the new one starts from the template, so every field is typed.
    Books c;
    c.journal({transaction("0601", "100", 150, "SALE", "7")});
    // With no line above, the date is the blank template, and the Enter that would keep it is
    // refused.
    c.edit_until_waiting("{Esc}{Home}{Ins}{Enter}{Enter}{Enter}");
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   Invalid date - must be month and date - ie. 0601 for June 1.                 |
)"));

    // A cancelled insert leaves nothing behind.
    Books d;
    d.journal({transaction("0601", "100", 150, "SALE", "7")});
    // Esc from the reference returns to the description, the next Esc cancels the insert, and the
    // last one leaves the editor.
    d.edit("{Esc}{Home}{Ins}X{Enter}{Esc}{Esc}{Esc}");
    EXPECT_EQ(d.l.transaction_count(), 1);
    EXPECT_EQ(d.l.transaction_total, 150.0);
    EXPECT_TRUE(rows_are(d.con, 13, R"(
|=► SALE                    7        0601     100         150.00  ◄=             |
)"));
}

TEST(TransactionEditor, FindStopsAtEachMatchAndEndsOnTheLast) {
    // June dates are 0601, 0620 and 0605; RENT appears in the first, second and fourth
    // descriptions; the last line has reference 15 and account 500.
    const std::vector<TransactionRecord> journal = {
        transaction("0601", "100", 1, "RENT JUNE", "11"), transaction("0515", "100", 2, "RENT MAY", "12"),
        transaction("0620", "400", 3, "SALE", "13"), transaction("0701", "100", 4, "RENT JULY", "14"),
        transaction("0605", "500", 5, "SALE", "15")};
    struct Case {
        const char* keys;
        int pauses;          // the "Press <Esc> to quit searching" stops
        const char* ends_on; // the reference of the current line afterwards
    } cases[] = {
        {"D06{Enter}   ", 3, "15"},        // every June date, and the last one
        {"d06{Enter} {Esc}", 2, "13"},     // Esc at the second match
        {"TRENT{Enter}   ", 3, "15"},      // the last match is the fourth; it still ends on the last
        {"C13{Enter} ", 1, "15"},
        {"A500{Enter} ", 1, "15"},
        {"Asale{Enter}", 0, "15"},         // no match: through to the last
        {"D{Enter}", 0, "15"},             // an empty text matches nothing
    };
    // The blanks after each search text are keys that continue past a stop. Every search that is
    // not quit ends on the last line.
    for (const Case& c : cases) {
        Books b;
        b.journal(journal);
        b.edit_until_waiting(std::string("{Esc}F") + c.keys);
        // reads_with_prompt counts the keys read while that prompt was on screen, one for each
        // stop at a match.
        EXPECT_EQ(b.keys.reads_with_prompt("Press <Esc> to quit searching"), c.pauses) << c.keys;
        // Columns 27 and 28 of row 13 hold the current line's reference.
        EXPECT_EQ(b.con.row_text(13).substr(27, 2), c.ends_on) << c.keys;
    }
}

TEST(TransactionEditor, FindScreens) {
    Books b;
    b.journal({transaction("0601", "100", 1, "RENT JUNE", "11"), transaction("0605", "400", -1, "SALE", "12")});
    b.edit_until_waiting("{Esc}f");
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Search for:                                                                  |
|   <T> Transaction Description                                                  |
|   <D> Date                                                                     |
|   <C> Check Number                                                             |
|   <A> Account Number                                                           |
)"));
    Books c;
    c.journal({transaction("0601", "100", 1, "RENT JUNE", "11"), transaction("0605", "400", -1, "SALE", "12")});
    c.edit_until_waiting("{Esc}fD");
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   Enter the characters to search for     _____________________                 |
)"));
    Books d;
    d.journal({transaction("0601", "100", 1, "RENT JUNE", "11"), transaction("0605", "400", -1, "SALE", "12")});
    d.edit_until_waiting("{Esc}fD06{Enter}");
    EXPECT_TRUE(rows_are(d.con, 13, R"(
|=► RENT JUNE               11       0601     100           1.00  ◄=             |
)"));
    EXPECT_TRUE(rows_are(d.con, 20, R"(
|   Press <Esc> to quit searching, or any other key to continue.                 |
)"));
    Books e;
    e.journal({transaction("0601", "100", 1, "RENT JUNE", "11"), transaction("0605", "400", -1, "SALE", "12")});
    e.edit_until_waiting("{Esc}fD06{Enter}x");
    EXPECT_TRUE(rows_are(e.con, 13, R"(
|=► SALE                    12       0605     400           1.00- ◄=             |
)"));
    // Any other key at the choice ends the find.
    Books f;
    f.journal({transaction("0601", "100", 1, "RENT JUNE", "11")});
    // The check is only that the run ends: X closes the choice and Esc leaves the editor.
    f.edit("{Esc}fX{Esc}");
}

TEST(TransactionEditor, AccountTotals) {
    Books b;
    b.l.accounts[cash].current_balance = 150.0;
    b.l.accounts[cash].ytd_balance = 1150.0;
    b.journal({transaction("0601", "100", 150, "SALE", "7")});
    // Up puts the journal's line on row 13, so T offers its account, 100, as the default in a
    // three-character field.
    b.edit_until_waiting("{Esc}{Up}T");
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Enter the Account Number to total or press return for 100   ___              |
)"));
    Books c;
    c.l.accounts[cash].current_balance = 150.0;
    c.l.accounts[cash].ytd_balance = 1150.0;
    c.journal({transaction("0601", "100", 150, "SALE", "7")});
    c.edit_until_waiting("{Esc}{Up}T{Enter}");
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   Account Number 100  CASH                                                     |
|   Current Total is:           150.00                                           |
|   Year to Date Total is:     1150.00                                           |
|   Press any key to continue                                                    |
)"));
    Books d;
    d.edit_until_waiting("{Esc}t400");
    // Three typed digits fill the field and show the totals without Enter.
    EXPECT_EQ(d.con.row_text(20).substr(3, 26), "Account Number 400  SALES ");
    Books e;
    // A title account is not totalled; it gets the same "not found" screen as a missing number.
    e.edit_until_waiting("{Esc}t001");  // a title account
    EXPECT_TRUE(rows_are(e.con, 20, R"(
|   Account not Found                                                            |
|                                                                                |
|                                                                                |
|   Press any key to continue                                                    |
)"));
    Books f;
    f.edit_until_waiting("{Esc}t{Enter}");  // the empty line has no account
    EXPECT_EQ(f.con.row_text(20).substr(3, 17), "Account not Found");
    Books g;
    // The space dismisses the total screen and brings back the command menu.
    g.edit_until_waiting("{Esc}t{Enter} ");
    EXPECT_TRUE(rows_are(g.con, 22, R"(
|   <T> Total Acct   <S> Save Data    <F> Find           <Esc> To Menu           |
)"));
}

TEST(TransactionEditor, SaveNowWritesBothFiles) {
    Books b;
    // S writes both files while the editor stays in command mode, as row 20 shows.
    b.edit_until_waiting(std::string(balanced_sale) + "{Esc}S");
    const auto ts = records_of<TransactionRecord>(b.dir.read("LEDRA.TRN"));
    ASSERT_EQ(ts.size(), 2u);
    EXPECT_EQ(ts[1].account, "400");
    const auto chart = records_of<AccountRecord>(b.dir.read("LEDRA.COA"));
    // The chart file holds the title, the three accounts and the marker, so CASH is record 1 with
    // its posted 150.00.
    ASSERT_EQ(chart.size(), 5u);  // four accounts and the marker: the entries are not in a printed ledger
    EXPECT_EQ(chart[4].description, "NO GL PRINTED");
    EXPECT_EQ(static_cast<double>(chart[1].current_balance), 150.0);
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   <↑> Scroll up    <Ins> Insert     <Home> Goto top    <C> Change              |
)"));
}

TEST(TransactionEditor, LeavingWithNoTransactionsSetsGlPrinted) {
    Books b;
    b.l.gl_printed = false;
    // Leaving an empty table sets gl_printed; the second case shows that even a single zero-amount
    // line keeps it clear.
    b.edit("{Esc}{Esc}");
    EXPECT_TRUE(b.l.gl_printed);

    Books c;
    c.l.gl_printed = false;
    c.journal({transaction("0601", "100", 0)});
    c.edit("{Esc}{Esc}");
    EXPECT_FALSE(c.l.gl_printed);
}

TEST(TransactionEditor, FullTableRefusesNewTransactions) {
    Books b;
    // 6000 lines is the table size that make_full_books fills, and here it leaves no room for the
    // editor to add one.
    b.journal(std::vector<TransactionRecord>(6000, transaction("0601", "100", 0)));
    b.edit_until_waiting("");
    EXPECT_EQ(b.platform.paused_prompts, std::vector<std::string>{"                              YOU ARE OUT OF MEMORY!"});
    EXPECT_EQ(b.l.transaction_count(), 6000);
    Books c;
    c.journal(std::vector<TransactionRecord>(6000, transaction("0601", "100", 0)));
    c.edit("{Home}{Ins}{Esc}");
    // In the second run the refusals come as two timed waits of 2500 each, and no line is added.
    EXPECT_EQ(c.platform.delays, (std::vector<int>{2500, 2500}));
    EXPECT_EQ(c.l.transaction_count(), 6000);
}

// What End of Processing writes after an entry typed in the editor.
TEST(TransactionEditor, FilesWrittenAtEndOfProcessingHoldExactlyTheEntry) {
    test::Harness h;
    test::TempDir dir;
    const std::vector<AccountRecord> chart = {account("100", "CASH"), account("400", "SALES")};
    dir.write("LEDRA.COA", file_of(chart));
    // Title screen, no new period, the menu opens on the transactions.
    h.keys.type(std::string("xn{Enter}") + balanced_sale + "{Esc}{Esc}{End}{Enter}y");
    EXPECT_EQ(ledger_main(h.ui, {dir.path()}), 0);

    // Each expected record starts from a blank one, so every field not set here must match the
    // blank in the written file.
    auto t = [](const std::string& acct, double amount) {
        TransactionRecord r = TransactionRecord::blank();
        r.description = pad("SALE", 21);
        r.reference = "1001 ";
        r.date = "0601";
        r.account = acct;
        r.amount = amount;
        return r;
    };
    EXPECT_EQ(dir.read("LEDRA.TRN"), file_of(std::vector{t("100", 150), t("400", -150)}));
    AccountRecord marker = AccountRecord::blank();
    marker.description = "NO GL PRINTED";
    // The written chart is the two accounts with their posted current and ytd balances, then the
    // NO GL PRINTED marker after them.
    EXPECT_EQ(dir.read("LEDRA.COA"),
              file_of(std::vector{account("100", "CASH", 150, 150), account("400", "SALES", -150, -150), marker}));
}

}  // namespace
}  // namespace books::ledger
