// The invoice editor, driven in-process with keys typed one at a time: the
// list and its current line as whole screen rows, the field sequence with
// its dates, accounts and copies of the line before, the commands, and the
// vendors' year-to-date totals each change moves exactly once.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "payables/auto_invoices.h"
#include "payables/invoice_editor.h"
#include "tests/payables/payables_books.h"

namespace books::payables {
namespace {

using test::line;
using test::pad;
using test::rows_are;
using test::vendor_at;

// ACME charges to 510 by default, BAKER has no default account; both start
// with year-to-date totals of their own.
std::vector<VendorRecord> two_vendors() {
    return {vendor_at("ACME", "ACME SUPPLY", "1 MAIN ST", "SPRINGFIELD", "510", 1000, 400),
            vendor_at("BAKER", "BAKER & SONS", "2 OAK AVE", "SHELBYVILLE", "   ", 500, 300)};
}

// A paid line, a selected one and an unpaid credit from before.
std::vector<InvoiceRecord> three_lines() {
    InvoiceRecord a = line("ACME", "0601", "A-1", "510", 120.00, "1234", "0615");
    a.due_date = "0630";
    InvoiceRecord b = line("BAKER", "0605", "B-7", "520", 40.00, " pay ");
    b.due_date = "0705";
    InvoiceRecord c = line("ACME", "0610", "A-2", "510", -15.50, "", "    ", 0);
    c.due_date = "0710";
    return {a, b, c};
}

struct Editor : test::PayablesBooks {
    explicit Editor(const std::vector<InvoiceRecord>& invoices = {}) : PayablesBooks(two_vendors(), invoices) {}
    // The year-to-date invoices and checks of the vendor in slot `v`.
    void totals_are(long v, double invoices, double checks) const {
        EXPECT_NEAR(vendor_slot(v).ytd_invoices, invoices, 1e-6) << "vendor " << v;
        EXPECT_NEAR(vendor_slot(v).ytd_checks, checks, 1e-6) << "vendor " << v;
    }
};

const char* legend = R"(
|   <↑> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top          |
|   <↓> Scroll down  <Del> Delete   <+> Resume adding   <End> Goto bottom        |
|   <*> Select for Payment <F> Find Vendor <A> Auto Invoice  <E> Enter Check     |
|   <S> Sort Invoices      <T> Total All   <V> Vendor Total  <Esc> To Menu       |
|                                                                                |
)";

TEST(InvoiceEditor, OpensAddingALineAfterTheLast) {
    Editor e(three_lines());
    e.run_until_waiting(invoice_editor, "");
    EXPECT_TRUE(rows_are(e.con, 0, R"(
|                                                                                |
|   Vendor      Invoice Due    Invoice        Account  Invoice      Check        |
|   Code        Date    Date   Number         Number   Amount     Num   Date     |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»» |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|   ACME         0601   0630   A-1             510      120.00   1234    0615    |
|   BAKER        0605   0705   B-7             520       40.00    pay            |
|   ACME         0610   0710   A-2             510       15.50-                  |
|=► __________                                                                 ◄=|
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|                                                                                |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»» |
|   Enter the Vendor code.                                                       |
|   or press <Esc> to go to the command mode.                                    |
|                                                                                |
|                                                                                |
|                                                                                |
)"));
    EXPECT_EQ(e.con.at(0, 13).attr, e.ui.settings.frame_attr);
    EXPECT_EQ(e.con.at(79, 13).attr, e.ui.settings.frame_attr);
    EXPECT_EQ(e.con.at(3, 10).attr, e.ui.settings.normal_attr);
    EXPECT_EQ(e.con.at(3, 1).attr, e.ui.settings.prompt_attr);

    // Esc leaves the adding for the command mode, on the empty line.
    Editor c(three_lines());
    c.run_until_waiting(invoice_editor, "{Esc}");
    EXPECT_EQ(c.p.invoice_count(), 3);
    EXPECT_TRUE(rows_are(c.con, 13, R"(
|=►                                                                            ◄=|
)"));
    EXPECT_TRUE(rows_are(c.con, 20, legend));
}

TEST(InvoiceEditor, NewLinesCopyTheLineBeforeAndCountForTheirVendor) {
    Editor e;
    e.run(invoice_editor,
          "acme{Enter}0131" "30{Enter}INV-1{Enter}{Enter}10000{Enter}"      // the vendor's default account
          "{Enter}{Enter}{Enter}{Enter}520" "2550{Enter}"                   // the same invoice on 520
          "baker{Enter}1220" "45{Enter}B-1{Enter}{Enter}5000{Enter}"        // no default: 520 kept
          "{Esc}{Esc}");
    ASSERT_EQ(e.p.invoice_count(), 3);
    struct Want {
        const char *code, *date, *due, *number, *account;
        double amount;
    } want[] = {
        {"ACME", "0131", "0302", "INV-1", "510", 100.00},
        {"ACME", "0131", "0302", "INV-1", "520", 25.50},
        {"BAKER", "1220", "0203", "B-1", "520", 50.00},
    };
    for (long i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const InvoiceRecord& r = e.at(i);
        const Want& w = want[i - 1];
        EXPECT_EQ(r.vendor_code, pad(w.code, 10));
        EXPECT_EQ(r.invoice_date, w.date);
        EXPECT_EQ(r.due_date, w.due);
        EXPECT_EQ(r.number, pad(w.number, 14));
        EXPECT_EQ(r.account, w.account);
        EXPECT_EQ(static_cast<double>(r.amount), static_cast<double>(Real48(w.amount)));
        EXPECT_EQ(r.check_field, "     ");
        EXPECT_EQ(r.check_date, "    ");
        EXPECT_EQ(r.this_period, 1);
    }
    e.totals_are(1, 1125.50, 400);
    e.totals_are(2, 550, 300);
    // The list scrolled up a line for each: the empty line is current.
    EXPECT_TRUE(rows_are(e.con, 10, R"(
|   ACME         0131   0302   INV-1           510      100.00                   |
|   ACME         0131   0302   INV-1           520       25.50                   |
|   BAKER        1220   0203   B-1             520       50.00                   |
|=►                                                                            ◄=|
)"));
}

TEST(InvoiceEditor, FieldPromptsEscAndTheAccountField) {
    // The prompt of each field as it waits; Esc goes back field by field.
    Editor e;
    e.run(invoice_editor, "acme{Enter}{Enter}{Enter}x{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}");
    const std::pair<const char*, long> prompts[] = {
        {"ACME SUPPLY\n   Enter the invoice date\n   or press <Esc> to reenter the vendor code", 2},
        {"   Enter the due date or the number of days\n   or press <Esc> to reenter the invoice date", 2},
        {"   Enter the invoice number or\n   press <Esc> to go to reenter the due date.", 3},
        {"   Enter the account number or 999 to search accounts or\n"
         "   <Return> for default or <Esc> to reenter the invoice number.",
         1},
    };
    for (const auto& [prompt, reads] : prompts) EXPECT_EQ(e.keys.reads_with_prompt(prompt), reads) << prompt;
    EXPECT_EQ(e.p.invoice_count(), 0);
    e.totals_are(1, 1000, 400);

    // A title account and one not in the chart are asked again; 999 browses
    // the chart from the current account, passing the title account over.
    Editor b;
    b.run(invoice_editor, "baker{Enter}0601{Enter}X{Enter}500123999{Down}{Down}{Up}{Up}{Enter}700{Enter}{Esc}{Esc}");
    ASSERT_EQ(b.p.invoice_count(), 1);
    EXPECT_EQ(b.at(1).account, "100");
    EXPECT_EQ(b.keys.reads_with_prompt("Enter the amount for MAPLE STREET BAKERY"), 4);
    EXPECT_TRUE(rows_are(b.con, 12, R"(
|   BAKER        0601          X               100        7.00                   |
)"));

    // Esc in the browse goes back to the invoice number with no account.
    Editor c;
    c.run_until_waiting(invoice_editor, "baker{Enter}0601{Enter}X{Enter}999{Esc}");
    EXPECT_EQ(c.p.invoices.back().account, "   ");
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   Enter the invoice number or                                                  |
|   press <Esc> to go to reenter the due date.                                   |
)"));
}

TEST(InvoiceEditor, InsertedLinesTakeThePeriodOfTheInvoiceTheyContinue) {
    const std::vector<InvoiceRecord> before = {line("ACME", "0601", "A-1", "510", 10.00, "", "    ", 0),
                                               line("ACME", "0605", "A-2", "510", 20.00, "", "    ", 0)};
    Editor e(before);
    e.run(invoice_editor,
          "{Esc}{Up}"                                              // on A-2
          "{Ins}{Enter}{Enter}{Enter}{Enter}{Enter}500{Enter}"     // continues A-1: a line from before
          "{Ins}{Enter}{Enter}{Enter}A-9{Enter}{Enter}700{Enter}"  // another invoice: this period
          "{Ins}{Esc}"                                             // abandoned
          "{Esc}");
    ASSERT_EQ(e.p.invoice_count(), 4);
    // The second insertion went before the first, which stayed current.
    const std::vector<std::pair<std::string, int>> want = {{"A-1", 0}, {"A-9", 1}, {"A-1", 0}, {"A-2", 0}};
    for (long i = 1; i <= 4; ++i) {
        EXPECT_EQ(trim_right(e.at(i).number.view()), want[static_cast<std::size_t>(i - 1)].first) << i;
        EXPECT_EQ(e.at(i).this_period, want[static_cast<std::size_t>(i - 1)].second) << i;
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(e.at(2).amount), 7.00);
    e.totals_are(1, 1012.00, 400);  // the abandoned line counted nowhere
    // The inserted line stays current.
    EXPECT_TRUE(rows_are(e.con, 13, R"(
|=► ACME         0601   0601   A-9             510        7.00                 ◄=|
)"));
}

TEST(InvoiceEditor, AChangeMovesTheLineBetweenVendorsOnceAndEscPutsItBack) {
    // The paid ACME line becomes BAKER's at 80.00: ACME loses 120.00 of
    // invoices and checks, BAKER gains 80.00 of each.
    Editor e(three_lines());
    e.run(invoice_editor, "{Esc}{Home}Cbaker{Enter}{Enter}{Enter}{Enter}{Enter}8000{Enter}{Enter}{Enter}{Esc}");
    EXPECT_EQ(e.at(1).vendor_code, pad("BAKER", 10));
    EXPECT_EQ(e.at(1).account, "510");  // BAKER has no default: the line's account stays
    EXPECT_DOUBLE_EQ(static_cast<double>(e.at(1).amount), 80.00);
    e.totals_are(1, 880, 280);
    e.totals_are(2, 580, 380);
    EXPECT_EQ(e.p.current_vendor, 2);

    // Esc in a field puts that field back (here the amount, which Esc
    // would make zero, then the account, which Esc would blank) and goes back
    // one field; Esc on the vendor ends the change.
    Editor c(three_lines());
    c.run(invoice_editor, "{Esc}{Home}C{Enter}{Enter}{Enter}{Enter}{Enter}5000{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}");
    EXPECT_EQ(test::file_of(std::vector(c.p.invoices.begin() + 1, c.p.invoices.end())), test::file_of(three_lines()));
    c.totals_are(1, 1000, 400);
    EXPECT_TRUE(rows_are(c.con, 13, R"(
|=► ACME         0601   0630   A-1             510      120.00   1234    0615  ◄=|
)"));

    // A field changed before Esc ends the change stays changed, and the
    // totals follow it: the paid line is BAKER's now.
    Editor v(three_lines());
    v.run(invoice_editor, "{Esc}{Home}Cbaker{Enter}{Esc}{Esc}{Esc}");
    EXPECT_EQ(v.at(1).vendor_code, pad("BAKER", 10));
    v.totals_are(1, 880, 280);
    v.totals_are(2, 620, 420);

    // A check number typed in a change makes the line paid for its vendor.
    Editor d(three_lines());
    d.run(invoice_editor, "{Esc}{Up}C{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}777{Enter}0620{Esc}");
    EXPECT_EQ(d.at(3).check_field, "777  ");
    EXPECT_EQ(d.at(3).check_date, "0620");
    d.totals_are(1, 1000, 384.50);
}

TEST(InvoiceEditor, DeleteSelectAndEnterCheck) {
    // Delete takes a paid line off both totals, without a question.
    Editor e(three_lines());
    e.run(invoice_editor, "{Esc}{Home}{Del}{Esc}");
    EXPECT_EQ(e.p.invoice_count(), 2);
    EXPECT_EQ(e.at(1).number, pad("B-7", 14));
    e.totals_are(1, 880, 280);

    // "*" on each line: the paid one keeps its check, the selected one is
    // no longer selected, the open one is; each time the next line is current.
    Editor s(three_lines());
    s.run(invoice_editor, "{Esc}{Home}***{Esc}");
    EXPECT_EQ(s.at(1).check_field, "1234 ");
    EXPECT_EQ(s.at(2).check_field, "     ");
    EXPECT_EQ(s.at(3).check_field, " pay ");
    EXPECT_TRUE(rows_are(s.con, 10, R"(
|   ACME         0601   0630   A-1             510      120.00   1234    0615    |
|   BAKER        0605   0705   B-7             520       40.00                   |
|   ACME         0610   0710   A-2             510       15.50-   pay            |
|=►                                                                            ◄=|
)"));

    // "E" on the empty line adds lines that ask for the check too; a check
    // typed there counts in the vendor's checks at once.
    Editor c;
    c.run(invoice_editor, "{Esc}Ebaker{Enter}0610{Enter}H-1{Enter}510" "4200{Enter}1001{Enter}0612{Esc}{Esc}");
    ASSERT_EQ(c.p.invoice_count(), 1);
    EXPECT_EQ(c.at(1).check_field, "1001 ");
    EXPECT_EQ(c.at(1).check_date, "0612");
    c.totals_are(2, 542, 342);
    EXPECT_EQ(c.keys.reads_with_prompt("Enter the date of the check\n   or press <Esc> to reenter the check number."),
              4);
    // Afterwards new lines ask six fields again.
    Editor a;
    a.run(invoice_editor, "{Esc}Ebaker{Enter}0610{Enter}H-1{Enter}510" "4200{Enter}{Enter}{Enter}{Esc}"
                          "+{Enter}{Enter}{Enter}{Enter}{Enter}100{Enter}{Esc}{Esc}");
    ASSERT_EQ(a.p.invoice_count(), 2);
    EXPECT_EQ(a.keys.reads_with_prompt("Enter the check number or"), 1);
}

TEST(InvoiceEditor, AutomaticInvoicesOnceAMonthUnlessConfirmed) {
    std::vector<VendorRecord> vendors = two_vendors();
    vendors[0].auto_amount = 250.00;
    vendors[0].auto_due_day = "15";
    vendors[1].auto_amount = 0.01;  // too small to take part
    VendorRecord casey = test::vendor_at("CASEY", "CASEY CLEANING", "", "", "520");
    casey.auto_amount = -30.00;
    casey.auto_due_day = "5 ";  // typed as the single digit 5
    vendors.push_back(casey);
    test::PayablesBooks b(vendors, {});
    b.run(invoice_editor, "{Esc}Ax{Esc}");
    ASSERT_EQ(b.p.invoice_count(), 2);
    EXPECT_EQ(b.at(1).vendor_code, pad("ACME", 10));
    EXPECT_EQ(b.at(1).invoice_date, "1215");
    EXPECT_EQ(b.at(1).due_date, "1215");
    EXPECT_EQ(b.at(1).number, "Monthly Pmnt. ");
    EXPECT_EQ(b.at(1).account, "510");
    EXPECT_DOUBLE_EQ(static_cast<double>(b.at(1).amount), 250.00);
    EXPECT_EQ(b.at(2).invoice_date, "1205");  // the 5th, whichever way the day was typed
    EXPECT_EQ(b.at(2).due_date, "1205");
    const std::pair<const char*, const char*> days[] = {{" 5", "0505"}, {"15", "0515"}, {"  ", "05  "}};
    for (const auto& [day, date] : days) {
        casey.auto_due_day = day;
        EXPECT_EQ(auto_invoice(b.p, casey, "05").invoice_date, date) << day;
    }
    EXPECT_EQ(b.at(2).account, "520");
    EXPECT_DOUBLE_EQ(static_cast<double>(b.at(2).amount), -30.00);
    EXPECT_DOUBLE_EQ(b.vendor_slot(1).ytd_invoices, 1250);
    EXPECT_DOUBLE_EQ(b.vendor_slot(2).ytd_invoices, 500);
    EXPECT_DOUBLE_EQ(b.vendor_slot(3).ytd_invoices, -30);
    EXPECT_TRUE(rows_are(b.con, 11, R"(
|   ACME         1215   1215   Monthly Pmnt.   510      250.00                   |
|   CASEY        1205   1205   Monthly Pmnt.   520       30.00-                  |
|=►                                                                            ◄=|
)"));
    EXPECT_EQ(b.keys.reads_with_prompt("   This selection creates invoices for each Vendor with an auto bill amount,\n"
                                       "   using the due date, and account number entered.\n"
                                       "   Press escape to quit or any other key to continue."),
              1);

    // A second run in the month asks first: "n" makes nothing, "y" bills again.
    b.run(invoice_editor, "{Esc}Axn{Esc}");
    EXPECT_EQ(b.p.invoice_count(), 2);
    EXPECT_EQ(b.keys.reads_with_prompt("The automatic invoices of month 12 are in the books already: a second run\n"
                                       "   bills every vendor with an auto bill amount twice.\n"
                                       "   Create them again? (Y/N)"),
              1);
    b.run(invoice_editor, "{Esc}Axy{Esc}");
    EXPECT_EQ(b.p.invoice_count(), 4);
    EXPECT_DOUBLE_EQ(b.vendor_slot(1).ytd_invoices, 1500);

    // Esc at the first question makes nothing; paid lines of this month
    // moved to the last period's history also count as a run.
    test::PayablesBooks h(vendors, {});
    h.dir.write("AP1.INV", test::file_of(std::vector{test::line("ACME", "1215", "Monthly Pmnt.", "510", 250, "99")}));
    h.run(invoice_editor, "{Esc}A{Esc}Axn{Esc}");
    EXPECT_EQ(h.p.invoice_count(), 0);
    EXPECT_EQ(h.keys.reads_with_prompt("Create them again? (Y/N)"), 1);
}

// A line without an account of the chart would post to no account: a
// vendor whose expense code is blank, a title account or missing is left
// out and named.
TEST(InvoiceEditor, AutomaticInvoicesSkipAVendorWithoutAnAccountOfTheChart) {
    std::vector<VendorRecord> vendors = two_vendors();
    vendors[0].auto_amount = 250.00;
    vendors[1].auto_amount = 40.00;  // expense code blank
    const std::pair<const char*, const char*> others[] = {{"CASEY", "500"}, {"DELTA", "530"}};
    for (const auto& [code, account] : others) {
        VendorRecord v = test::vendor_at(code, code, "", "", account);
        v.auto_amount = 10.00;
        vendors.push_back(v);
    }
    test::PayablesBooks b(vendors, {});
    b.run(invoice_editor, "{Esc}Ax {Esc}");
    ASSERT_EQ(b.p.invoice_count(), 1);
    EXPECT_EQ(b.at(1).vendor_code, pad("ACME", 10));
    EXPECT_EQ(b.at(1).account, "510");
    EXPECT_EQ(b.keys.reads_with_prompt("   No invoice for these vendors, whose expense code is not in the chart:\n"
                                       "   BAKER, CASEY, DELTA\n"
                                       "   Set their expense code in the vendor file.  Press any key to continue."),
              1);
    EXPECT_EQ(b.platform.beeps, 1);
    EXPECT_DOUBLE_EQ(b.vendor_slot(2).ytd_invoices, 500);  // untouched
    EXPECT_DOUBLE_EQ(b.vendor_slot(4).ytd_invoices, 0);
}

TEST(InvoiceEditor, FindStopsAtEachLineOfTheVendor) {
    std::vector<InvoiceRecord> lines = three_lines();
    lines.push_back(line("ACME", "0620", "A-3", "510", 5.00));
    Editor e(lines);
    // ACME's first line, then (any key) its second; Esc stops there.
    e.run_until_waiting(invoice_editor, "{Esc}Fac{Enter}x{Esc}");
    EXPECT_TRUE(rows_are(e.con, 12, R"(
|   BAKER        0605   0705   B-7             520       40.00    pay            |
|=► ACME         0610   0710   A-2             510       15.50-                ◄=|
|   ACME         0620   0620   A-3             510        5.00                   |
)"));
    EXPECT_EQ(e.keys.reads_with_prompt("Press <Esc> to quit searching, or any other key to continue."), 2);
    EXPECT_TRUE(rows_are(e.con, 20, legend));

    // A code no line has: the search ends on the last line.
    Editor n(lines);
    n.run_until_waiting(invoice_editor, "{Esc}FZZ{Enter}");
    EXPECT_TRUE(rows_are(n.con, 13, R"(
|=► ACME         0620   0620   A-3             510        5.00                 ◄=|
)"));
}

TEST(InvoiceEditor, TotalsOfAllVendorsAndOfTheVendorOfTheLine) {
    std::vector<InvoiceRecord> lines = three_lines();
    lines.push_back(line("ACME", "0612", "A-4", "510", 30.00, " pay ", "    ", 0));
    lines.push_back(line("GONE", "0612", "G-1", "510", 7.00));  // its vendor was deleted
    Editor e(lines);
    e.run_until_waiting(invoice_editor, "{Esc}T");
    EXPECT_TRUE(rows_are(e.con, 20, R"(
|                                           This Period   Prior Periods          |
|   Unpaid Invoices Selected for Payment          40.00       30.00              |
|   Unpaid Invoices Not Selected for Payment       7.00       15.50-             |
|   Paid Invoices (Checks)                       120.00        0.00              |
|                     Press any key to continue.                                 |
)"));
    EXPECT_EQ(e.con.at(3, 21).attr, e.ui.settings.normal_attr);

    Editor v(lines);
    v.run_until_waiting(invoice_editor, "{Esc}{Home}V");
    EXPECT_TRUE(rows_are(v.con, 20, R"(
|   For: ACME SUPPLY                        This Period   Prior Periods          |
|   Unpaid Invoices Selected for Payment           0.00       30.00              |
|   Unpaid Invoices Not Selected for Payment       0.00       15.50-             |
|   Paid Invoices (Checks)                       120.00        0.00              |
)"));

    // The line of a deleted vendor: its own lines, under its code.
    Editor g(lines);
    g.run_until_waiting(invoice_editor, "{Esc}{Up}V");
    EXPECT_TRUE(rows_are(g.con, 20, R"(
|   For: GONE                               This Period   Prior Periods          |
|   Unpaid Invoices Selected for Payment           0.00        0.00              |
|   Unpaid Invoices Not Selected for Payment       7.00        0.00              |
)"));
}

TEST(InvoiceEditor, SortsAreStableAndShowTheEnd) {
    const std::vector<InvoiceRecord> lines = {
        line("CC", "0603", "N-1", "520", 5.00, "99", "0610"),   line("AA", "0601", "N-2", "510", -3.00, " pay "),
        line("BB", "0601", "N-3", "510", 5.00),                 line("AA", "0602", "N-4", "520", 12.00, "100", "0609"),
        line("BB", "0602", "N-5", "510", -3.00),
    };
    struct Case {
        const char* key;
        const char* order;  // the last digits of the invoice numbers
    } cases[] = {
        {"1", "24351"},  // vendor code
        {"2", "23451"},  // invoice date
        {"5", "23514"},  // account
        {"6", "35241"},  // check: blank, " pay ", then 100 before 99 as texts
        {"7", "23541"},  // check date
        {"8", "25134"},  // amount as a number
        {"9", "12345"},  // not a key: as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::PayablesBooks b(two_vendors(), lines);
        b.run(invoice_editor, std::string("{Esc}{Home}S") + c.key + "{Esc}");
        std::string order;
        for (long i = 1; i <= 5; ++i) order += b.at(i).number.str()[2];
        EXPECT_EQ(order, c.order);
        EXPECT_TRUE(rows_are(b.con, 13, R"(
|=►                                                                            ◄=|
)"));
    }
    test::PayablesBooks q(two_vendors(), lines);
    q.run_until_waiting(invoice_editor, "{Esc}S");
    EXPECT_TRUE(rows_are(q.con, 20, R"(
|   Enter the number to sort by or press return for no sorting:                  |
|   <1> Vendor Code     <5> Account Number                                       |
|   <2> Invoice Date    <6> Check Number                                         |
|   <3> Due Date        <7> Check Date                                           |
|   <4> Invoice Number  <8> Invoice Amount                                       |
)"));
}

}  // namespace
}  // namespace books::payables
