// The chart of accounts editor, driven in-process with scripted
// keys: screens asserted as whole rows, the account table and the files.
#include <gtest/gtest.h>

#include "ledger/chart_editor.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/ledger/editor_books.h"
#include "tests/support/harness.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::rows_are;
using test::title_account;
using test::transaction;
using test::pad;

struct Books : test::EditorBooks {
    void edit(const std::string& script) { run(chart_editor, script); }
    void edit_until_waiting(const std::string& script) { run_until_waiting(chart_editor, script); }
};

// Three accounts typed in adding mode: a title account, one with a prior
// year percent and one regular account. Each number fills its field, as do
// the codes; "*" and "0" fill the title field.
const char* three_accounts =
    "10010{Enter}ACME HARDWARE{Enter}*"
    "300111250{Enter}CASH{Enter}{Enter}"
    "20040{Enter}SALES{Enter}0";

TEST(ChartEditor, EmptyChartStartsAddingAndEscGoesToTheCommandMode) {
    Books b;
    b.edit_until_waiting("");
    EXPECT_TRUE(rows_are(b.con, 0, R"(
|                                                                                |
|    Account     Prior     Account                             Balances          |
|    No.  Code     %       Description                   Current       YTD       |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»    |
)"));
    EXPECT_EQ(b.con.row_text(13).substr(0, 6), "=\x10 ___");  // the number field on the empty line
    EXPECT_TRUE(rows_are(b.con, 4, R"(
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
)"));
    EXPECT_TRUE(rows_are(b.con, 19, R"(
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»    |
|   Enter the ACCOUNT NUMBER                                                     |
|   or Press <Esc> to go to the command mode.                                    |
|                                                                                |
)"));
    EXPECT_EQ(b.con.at(0, 3).attr, b.ui.settings.frame_attr);
    EXPECT_EQ(b.con.at(4, 1).attr, b.ui.settings.prompt_attr);

    Books c;
    c.edit_until_waiting("{Esc}");
    EXPECT_TRUE(rows_are(c.con, 13, R"(
|=►                                                                         ◄=   |
)"));
    EXPECT_EQ(c.con.at(0, 13).attr, c.ui.settings.frame_attr);
    EXPECT_EQ(c.con.at(76, 13).attr, c.ui.settings.frame_attr);
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   <↑> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top          |
|   <↓> Scroll down  <Del> Delete   <+> Resume adding   <End> Goto bottom        |
|   <T> Total        <Z> Zero Balances    <Esc> Return to menu                   |
|                                                                                |
|                                                                                |
)"));

    Books d;
    d.edit("{Esc}{Esc}");
    EXPECT_EQ(d.l.account_count(), 0);
}

TEST(ChartEditor, EnterThreeInsertOneDeleteTheTitleAndLeaveSorted) {
    const std::string insert_150 = "{Up}{Up}{Ins}15011{Enter}BANK{Enter}{Enter}";

    // After the insert the new account is the current line; the account it
    // was inserted before moved down.
    Books b;
    b.edit_until_waiting(std::string(three_accounts) + "{Esc}" + insert_150);
    EXPECT_TRUE(rows_are(b.con, 11, R"(
|                                                                                |
|   100   10     0.00   ACME HARDWARE                      *           *         |
|=► 150   11     0.00   BANK                              0.00        0.00  ◄=   |
|   300   11    12.50   CASH                              0.00        0.00       |
|   200   40     0.00   SALES                             0.00        0.00       |
|                                                                                |
|                                                                                |
|                                                                                |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»    |
|   <↑> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top          |
)"));
    EXPECT_EQ(b.numbers(), (std::vector<std::string>{"100", "150", "300", "200"}));  // unsorted while editing

    // Home, then Delete on the title account: the lines below move up.
    Books c;
    c.edit_until_waiting(std::string(three_accounts) + "{Esc}" + insert_150 + "{Home}{Del}");
    EXPECT_TRUE(rows_are(c.con, 12, R"(
|                                                                                |
|=► 150   11     0.00   BANK                              0.00        0.00  ◄=   |
|   300   11    12.50   CASH                              0.00        0.00       |
|   200   40     0.00   SALES                             0.00        0.00       |
|                                                                                |
)"));

    // Leaving sorts the chart.
    Books d;
    d.edit(std::string(three_accounts) + "{Esc}" + insert_150 + "{Home}{Del}{Esc}");
    EXPECT_EQ(d.numbers(), (std::vector<std::string>{"150", "200", "300"}));
    EXPECT_EQ(d.l.accounts[3].description, pad("CASH", 27));
    EXPECT_EQ(d.l.accounts[3].code, "11");
    EXPECT_EQ(static_cast<double>(d.l.accounts[3].prior_percent), 12.5);
}

TEST(ChartEditor, NewAccountLinesScrollAboveTheCurrentLine) {
    Books b;
    b.edit_until_waiting(three_accounts);
    EXPECT_TRUE(rows_are(b.con, 9, R"(
|                                                                                |
|   100   10     0.00   ACME HARDWARE                      *           *         |
|   300   11    12.50   CASH                              0.00        0.00       |
|   200   40     0.00   SALES                             0.00        0.00       |
)"));
    EXPECT_EQ(b.con.row_text(13).substr(0, 6), "=\x10 ___");  // the next number is typed on the empty line
    EXPECT_TRUE(rows_are(b.con, 14, R"(
|                                                                                |
)"));
    EXPECT_TRUE(b.l.accounts[1].is_title());
    EXPECT_TRUE(is_title_marker(b.l.accounts[1].ytd_balance));
}

TEST(ChartEditor, AccountDialoguePromptsAndEscGoesBackOneStep) {
    struct Case {
        const char* keys;
        const char* rows;  // the prompt area, rows 20 to 21
    } cases[] = {
        {"100", R"(
|   Enter the ACCOUNT CODE                                                       |
|   or Press <Esc> to reenter the account number.                                |
)"},
        {"10010", R"(
|   Enter the PRIOR YEAR PERCENT                                                 |
|   or Press <Esc> to reenter the account code.                                  |
)"},
        {"10010{Enter}", R"(
|   Enter the ACCOUNT DESCRIPTION                                                |
|   or Press <Esc> to reenter the prior year percent.                            |
)"},
        {"10010{Enter}{Enter}", R"(
|   Enter "*" for a title account, "0" for a regular account or                  |
|   press <Esc> to reenter the description.                                      |
)"},
        {"10010{Enter}{Enter}{Esc}", R"(
|   Enter the ACCOUNT DESCRIPTION                                                |
|   or Press <Esc> to reenter the prior year percent.                            |
)"},
        {"10010{Enter}{Esc}{Esc}", R"(
|   Enter the ACCOUNT CODE                                                       |
|   or Press <Esc> to reenter the account number.                                |
)"},
        {"10010{Enter}{Esc}{Esc}{Esc}", R"(
|   Enter the ACCOUNT NUMBER                                                     |
|   or Press <Esc> to go to the command mode.                                    |
)"},
    };
    for (const Case& c : cases) {
        Books b;
        b.edit_until_waiting(c.keys);
        EXPECT_TRUE(rows_are(b.con, 20, c.rows)) << c.keys;
    }

    // Back at the number, an empty entry keeps the number typed before.
    Books b;
    b.edit("100{Esc}{Enter}{Enter}{Enter}CASH{Enter}{Enter}{Esc}{Esc}");
    ASSERT_EQ(b.l.account_count(), 1);
    EXPECT_EQ(b.l.accounts[1].number, "100");
    EXPECT_EQ(b.l.accounts[1].code, "  ");  // the template's code, kept
}

TEST(ChartEditor, DuplicateNumberIsRefusedAndAskedAgain) {
    Books b;
    b.chart({account("100", "CASH")});
    b.edit_until_waiting("100");
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Enter the ACCOUNT NUMBER                                                     |
|   or Press <Esc> to go to the command mode.                                    |
|                                                                                |
|   That account already exists.                                                 |
)"));
    EXPECT_EQ(b.platform.beeps, 1);

    Books c;
    c.chart({account("100", "CASH")});
    c.edit("100200{Esc}{Esc}{Esc}");  // refused; 200 taken; Esc back to the number, Esc cancels, Esc leaves
    EXPECT_EQ(c.numbers(), (std::vector<std::string>{"100"}));  // the new account was cancelled at its number

    Books d;
    d.chart({account("100", "CASH")});
    d.edit("100200{Enter}{Enter}BANK{Enter}{Enter}{Esc}{Esc}");
    EXPECT_EQ(d.numbers(), (std::vector<std::string>{"100", "200"}));
}

TEST(ChartEditor, ChangeRenumbersTheTransactionsAndSortsOnlyWhenLeft) {
    Books b;
    b.chart({account("100", "CASH", 5, 5), account("200", "BANK", -5, -5)});
    b.l.transactions.push_back(transaction("0601", "100", 5));
    b.l.transactions.push_back(transaction("0601", "200", -5));
    b.l.transactions.push_back(transaction("0602", "100", 0));
    // Command mode, Home, change: number 250, the rest kept (step 5 is not
    // offered: the account has balances).
    b.edit_until_waiting("{Esc}{Home}C250{Enter}{Enter}{Enter}");
    EXPECT_EQ(b.numbers(), (std::vector<std::string>{"250", "200"}));
    EXPECT_EQ(b.l.transactions[1].account, "250");
    EXPECT_EQ(b.l.transactions[2].account, "200");
    EXPECT_EQ(b.l.transactions[3].account, "250");
    EXPECT_TRUE(rows_are(b.con, 13, R"(
|=► 250   11     0.00   CASH                              5.00        5.00  ◄=   |
|   200   11     0.00   BANK                              5.00-       5.00-      |
)"));
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   <↑> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top          |
)"));

    Books c;
    c.chart({account("100", "CASH", 5, 5), account("200", "BANK", -5, -5)});
    c.edit("{Esc}{Home}C250{Enter}{Enter}{Enter}{Esc}");
    EXPECT_EQ(c.numbers(), (std::vector<std::string>{"200", "250"}));
}

TEST(ChartEditor, ChangeLeavesAfterEachStepWhatItHadAndEscRestores) {
    // Esc goes back one step without undoing the steps done; Esc at the
    // number then cancels the whole change: the code typed is undone.
    Books a;
    a.chart({account("100", "CASH", 0, 0, "11")});
    a.edit_until_waiting("{Esc}{Home}C{Enter}22{Esc}{Esc}");
    EXPECT_EQ(a.l.accounts[1].code, "22");  // back at the number
    Books a2;
    a2.chart({account("100", "CASH", 0, 0, "11")});
    a2.edit("{Esc}{Home}C{Enter}22{Esc}{Esc}{Esc}{Esc}");
    EXPECT_EQ(a2.l.accounts[1].code, "11");

    // A cancelled change of the number moves the transactions back.
    Books r;
    r.chart({account("100", "CASH"), account("200", "BANK")});
    r.l.transactions.push_back(transaction("0601", "100", 0));
    r.l.transactions.push_back(transaction("0601", "200", 0));
    r.edit("{Esc}{Home}C150{Esc}{Esc}{Esc}");
    EXPECT_EQ(r.numbers(), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(r.l.transactions[1].account, "100");
    EXPECT_EQ(r.l.transactions[2].account, "200");

    // Renumbered twice (100 to 250, then 250 to 300, which also takes a
    // transaction that was already on 250) and then cancelled: each
    // transaction gets back the number it had.
    Books t;
    t.chart({account("100", "CASH"), account("200", "BANK")});
    t.l.transactions.push_back(transaction("0601", "100", 0));
    t.l.transactions.push_back(transaction("0601", "250", 0));
    t.edit_until_waiting("{Esc}{Home}C250{Esc}300");
    EXPECT_EQ(t.l.transactions[1].account, "300");
    EXPECT_EQ(t.l.transactions[2].account, "300");
    Books t2;
    t2.chart({account("100", "CASH"), account("200", "BANK")});
    t2.l.transactions.push_back(transaction("0601", "100", 0));
    t2.l.transactions.push_back(transaction("0601", "250", 0));
    t2.edit("{Esc}{Home}C250{Esc}300{Esc}{Esc}{Esc}");
    EXPECT_EQ(t2.l.transactions[1].account, "100");
    EXPECT_EQ(t2.l.transactions[2].account, "250");

    // Esc at the code on its first visit restores the old code, also when
    // something had been typed over it on the line.
    Books b;
    b.chart({account("100", "CASH", 0, 0, "11")});
    b.edit("{Esc}{Home}C{Enter}2{Esc}{Esc}{Esc}");
    EXPECT_EQ(b.l.accounts[1].code, "11");
    EXPECT_TRUE(rows_are(b.con, 13, R"(
|=► 100   11     0.00   CASH                              0.00        0.00  ◄=   |
)"));

    // Esc at the percent keeps the new code; going on from there completes
    // the change with it.
    Books c;
    c.chart({account("100", "CASH", 0, 0, "11")});
    c.edit_until_waiting("{Esc}{Home}C{Enter}22{Esc}{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(c.l.accounts[1].code, "22");
    EXPECT_TRUE(rows_are(c.con, 13, R"(
|=► 100   22     0.00   CASH                              0.00        0.00  ◄=   |
)"));

    // A completed change of the percent and the description.
    Books d;
    d.chart({account("100", "CASH", 0, 0, "11")});
    d.edit("{Esc}{Home}C{Enter}{Enter}123456-PETTY CASH{Enter}{Enter}{Esc}");
    EXPECT_EQ(static_cast<double>(d.l.accounts[1].prior_percent), static_cast<double>(Real48(-1234.56)));
    EXPECT_EQ(d.l.accounts[1].description, pad("PETTY CASH", 27));
    EXPECT_TRUE(rows_are(d.con, 13, R"(
|=► 100   11 1,234.56-  PETTY CASH                        0.00        0.00  ◄=   |
)"));
}

// A title account and the placeholder account the import made for its
// number: the transactions post to the placeholder, so they follow the
// placeholder to a new number and stay when the title account gets one.
TEST(ChartEditor, RenumberedTitleLeavesThePlaceholdersTransactions) {
    struct Case {
        const char* keys;
        const char* transaction_after;
    } cases[] = {
        {"{Esc}{Home}C510{Enter}{Enter}{Enter}{Enter}{Esc}", "500"},        // the title account
        {"{Esc}{Home}{Down}C501{Enter}{Enter}{Enter}{Esc}", "501"},         // the placeholder
    };
    for (const Case& c : cases) {
        Books b;
        b.chart({title_account("500", "EXPENSES"), account("500", "unidentified account number", 7, 7, "61")});
        b.l.transactions.push_back(transaction("0601", "500", 7));
        b.edit(c.keys);
        EXPECT_EQ(b.l.transactions[1].account, c.transaction_after) << c.keys;
    }
}

TEST(ChartEditor, TitleStep) {
    struct Case {
        AccountRecord before;
        const char* entry;
        bool title_after;
    } cases[] = {
        {title_account("100", "ASSETS"), "0", false},        // "0" makes a title account regular
        {title_account("100", "ASSETS"), "{Enter}", true},   // anything else keeps it a title
        {title_account("100", "ASSETS"), "x", true},
        {account("100", "CASH"), "*", true},
        {account("100", "CASH"), "{Enter}", false},
        {account("100", "CASH"), "x", false},
    };
    for (const Case& c : cases) {
        Books b;
        b.chart({c.before});
        b.edit(std::string("{Esc}{Home}C{Enter}{Enter}{Enter}{Enter}") + c.entry + "{Esc}");
        EXPECT_EQ(b.l.accounts[1].is_title(), c.title_after) << c.entry;
        if (!c.title_after) {
            EXPECT_EQ(static_cast<double>(b.l.accounts[1].current_balance), 0.0);
            EXPECT_EQ(static_cast<double>(b.l.accounts[1].ytd_balance), 0.0);
        }
    }
    // An account with balances is never asked the title question.
    Books b;
    b.chart({account("100", "CASH", 0, 7)});
    b.edit("{Esc}{Home}C{Enter}{Enter}{Enter}{Enter}{Esc}");
    EXPECT_EQ(static_cast<double>(b.l.accounts[1].ytd_balance), 7.0);
}

TEST(ChartEditor, DeleteOnlyAccountsWithoutBalancesOrTransactions) {
    struct Case {
        AccountRecord a;
        bool with_transaction;
        bool deleted;
    } cases[] = {
        {account("100", "CASH", 5, 5), false, false},
        {account("100", "CASH", 0, -3), false, false},
        {account("100", "CASH"), true, false},               // only a transaction refers to it
        {account("100", "CASH", 0.0005, -0.0002), false, true},  // below 0.001 counts as zero
        {title_account("100", "ASSETS"), false, true},
    };
    for (const Case& c : cases) {
        Books b;
        b.chart({c.a});
        if (c.with_transaction) b.l.transactions.push_back(transaction("0601", "100", 0));
        b.edit_until_waiting("{Esc}{Home}{Del}");
        EXPECT_EQ(b.l.account_count(), c.deleted ? 0 : 1) << c.a.description.str();
        if (!c.deleted) {
            EXPECT_TRUE(rows_are(b.con, 20, R"(
|   <↑> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top          |
)"));
            EXPECT_EQ(b.platform.delays, std::vector<int>{1400});
            EXPECT_EQ(b.platform.beeps, 1);
        }
    }
    // The refusal as it stands during its pause.
    Books p;
    p.chart({account("100", "CASH", 5, 5)});
    p.edit("{Esc}{Up}{Del}{Esc}");
    EXPECT_EQ(p.platform.paused_prompts,
              std::vector<std::string>{"   Sorry, you cannot delete accounts with balances."});
}

TEST(ChartEditor, MovesAroundTheCurrentLine) {
    std::vector<AccountRecord> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(account(std::to_string(100 + i), "ACCOUNT " + std::to_string(i)));
    auto list_after = [&](const std::string& keys) {
        Books b;
        b.chart(twenty);
        b.edit_until_waiting("{Esc}" + keys);
        std::string firsts;  // the account number on each list row, "---" for none
        for (int row = 4; row <= 18; ++row) {
            const std::string n = b.con.row_text(row).substr(3, 3);
            firsts += (n == "   " ? "---" : n) + (row == 13 ? "* " : " ");
        }
        return firsts;
    };
    // On entry the adding mode shows the end: the last nine above the empty line.
    EXPECT_EQ(list_after(""), "112 113 114 115 116 117 118 119 120 ---* --- --- --- --- --- ");
    EXPECT_EQ(list_after("{Home}"), "--- --- --- --- --- --- --- --- --- 101* 102 103 104 105 106 ");
    EXPECT_EQ(list_after("{Home}{Up}"), "--- --- --- --- --- --- --- --- --- 101* 102 103 104 105 106 ");
    EXPECT_EQ(list_after("{Home}{Down}{Down}"), "--- --- --- --- --- --- --- 101 102 103* 104 105 106 107 108 ");
    EXPECT_EQ(list_after("{Down}"), "112 113 114 115 116 117 118 119 120 ---* --- --- --- --- --- ");
    EXPECT_EQ(list_after("{Up}"), "111 112 113 114 115 116 117 118 119 120* --- --- --- --- --- ");
    EXPECT_EQ(list_after("{Home}{End}"), "112 113 114 115 116 117 118 119 120 ---* --- --- --- --- --- ");
    // The digits the cursor keys fold into move too.
    EXPECT_EQ(list_after("7222"), "--- --- --- --- --- --- 101 102 103 104* 105 106 107 108 109 ");
}

TEST(ChartEditor, TotalsSayWhetherTheLedgerIsInBalance) {
    Books b;
    b.chart({title_account("001", "ACME"), account("100", "CASH", 0.0004, -0.0001), account("200", "BANK")});
    b.edit_until_waiting("{Esc}T");
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   The ledger is in balance.                             0.00        0.00       |
|   Press any key to continue.                                                   |
)"));
    EXPECT_EQ(b.con.at(50, 20).attr, b.ui.settings.normal_attr);

    Books c;
    c.chart({account("100", "CASH", 150, 1150), account("200", "BANK", -100, -100.5)});
    c.edit_until_waiting("{Esc}t");
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   The ledger is out of balance by:                     50.00     1049.50       |
|   Press any key to continue.                                                   |
)"));

    // Any key ends it and the help lines come back.
    Books d;
    d.chart({account("100", "CASH", 150, 1150)});
    d.edit_until_waiting("{Esc}T ");
    EXPECT_TRUE(rows_are(d.con, 20, R"(
|   <↑> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top          |
|   <↓> Scroll down  <Del> Delete   <+> Resume adding   <End> Goto bottom        |
)"));
}

TEST(ChartEditor, ZeroBalancesAsksTwice) {
    auto books = [] {
        auto b = std::make_unique<Books>();
        b->chart({title_account("001", "ACME"), account("100", "CASH", 150, 1150), account("200", "BANK", -150, -1150)});
        b->l.accounts[2].prior_percent = 12.5;
        b->l.transactions.push_back(transaction("0601", "100", 150));
        b->l.transactions.push_back(transaction("0601", "200", -150));
        b->l.transaction_total = 0;
        return b;
    };
    auto b = books();
    b->edit_until_waiting("{Esc}Z");
    EXPECT_TRUE(rows_are(b->con, 20, R"(
|   This selection will set all balances in the chart of accounts to zero        |
|   and clear any transactions.  Are you sure you want to do this? (y/n)         |
)"));
    EXPECT_EQ(b->platform.beeps, 1);

    auto a = books();
    a->edit_until_waiting("{Esc}Zy");
    EXPECT_TRUE(rows_are(a->con, 20, R"(
|   Are you REALLY sure? (y/n)                                                   |
|                                                                                |
)"));
    EXPECT_EQ(a->platform.beeps, 2);

    auto c = books();
    c->edit("{Esc}Zyn{Esc}");
    EXPECT_EQ(static_cast<double>(c->l.accounts[2].current_balance), 150.0);
    EXPECT_EQ(c->l.transaction_count(), 2);

    auto d = books();
    d->edit("{Esc}Zx{Esc}");
    EXPECT_EQ(d->l.transaction_count(), 2);

    auto e = books();
    e->edit("{Esc}zYy{Esc}");
    EXPECT_TRUE(e->l.accounts[1].is_title());
    EXPECT_TRUE(is_title_marker(e->l.accounts[1].ytd_balance));
    for (int i : {2, 3}) {
        EXPECT_EQ(static_cast<double>(e->l.accounts[static_cast<std::size_t>(i)].current_balance), 0.0);
        EXPECT_EQ(static_cast<double>(e->l.accounts[static_cast<std::size_t>(i)].ytd_balance), 0.0);
        EXPECT_EQ(static_cast<double>(e->l.accounts[static_cast<std::size_t>(i)].prior_percent), 0.0);
    }
    EXPECT_EQ(e->l.transaction_count(), 0);
    EXPECT_EQ(e->l.transaction_total, 0.0);
    EXPECT_TRUE(e->l.gl_printed);  // the chart editor leaves the flag alone
}

TEST(ChartEditor, FullTableRefusesNewAccounts) {
    Books b;
    std::vector<AccountRecord> full;
    for (int i = 0; i < 800; ++i) full.push_back(account(std::to_string(100 + i), "A"));
    b.chart(full);
    b.edit_until_waiting("");  // the adding mode is refused at once: the command mode waits
    EXPECT_EQ(b.platform.delays, std::vector<int>{2500});
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   <↑> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top          |
)"));

    Books c;
    c.chart(full);
    c.edit_until_waiting("{Home}{Ins}");
    EXPECT_EQ(c.l.account_count(), 800);
    EXPECT_EQ(c.platform.delays, (std::vector<int>{2500, 2500}));

    // A cancelled insert leaves the chart as it was.
    Books d;
    d.chart({account("100", "CASH"), account("200", "BANK")});
    d.edit("{Esc}{Home}{Ins}150{Esc}{Esc}{Esc}");
    EXPECT_EQ(d.numbers(), (std::vector<std::string>{"100", "200"}));
}

// The chart typed in the editor is what End of Processing writes.
TEST(ChartEditor, ChartWrittenAtEndOfProcessingHoldsExactlyTheEnteredAccounts) {
    test::Harness h;
    test::TempDir dir;
    // Title screen, no new period, menu up to the chart editor, three
    // accounts, leave, End of Processing, yes.
    h.keys.type(std::string("xn{Up}{Enter}") + three_accounts + "{Esc}{Esc}{End}{Enter}y");
    EXPECT_EQ(ledger_main(h.ui, {dir.path()}), 0);

    auto a = [](const std::string& number, const std::string& code, double percent, const std::string& description) {
        AccountRecord r = AccountRecord::blank();
        r.number = number;
        r.code = code;
        r.prior_percent = percent;
        r.description = pad(description, 27);
        return r;
    };
    AccountRecord acme = a("100", "10", 0, "ACME HARDWARE");
    acme.current_balance = real48c::title_marker();
    acme.ytd_balance = real48c::title_marker();
    const std::vector<AccountRecord> expected = {acme, a("200", "40", 0, "SALES"), a("300", "11", 12.5, "CASH")};
    // No transaction changed: the general ledger stays printed, no marker.
    EXPECT_EQ(dir.read("LEDRA.COA"), file_of(expected));
    EXPECT_EQ(dir.read("LEDRA.TRN").size(), 0u);
    EXPECT_EQ(records_of<AccountRecord>(dir.read("LEDRA.COA"))[0].current_balance.bytes(),
              real48c::title_marker_bytes);
}

}  // namespace
}  // namespace books::ledger
