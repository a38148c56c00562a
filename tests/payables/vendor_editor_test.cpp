// The vendor editor, driven in-process with keys typed one at a time:
// screens asserted as whole rows, the vendor and invoice tables, and the
// vendor file written at the end of processing.
#include <gtest/gtest.h>

#include "payables/payables_files.h"
#include "payables/payables_shell.h"
#include "payables/vendor_editor.h"
#include "tests/ledger/editor_books.h"
#include "tests/payables/payables_builders.h"

namespace books::payables {
namespace {

using test::account;
using test::invoice;
using test::pad;
using test::records_of;
using test::rows_are;
using test::title_account;
using test::vendor;

// Payables books for the vendor editor: a console, typed keys, a pausing platform and a
// three-account chart. The editor is run directly on these books, without the program's menu.
struct VendorBooks {
    Console con;
    test::TypedKeys keys;
    test::PausePlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payables};
    Payables p{ui};

    explicit VendorBooks(const std::vector<VendorRecord>& vendors = {}) {
        // The platform and the keys are pointed at the console, so pauses and key reads can see
        // the screen, as reads_with_prompt and paused_prompts need.
        platform.con = &con;
        keys.con = &con;
        ui.settings.compute_attributes();
        ui.use_text_colours();
        // Fixed memory and disk estimates, so any screen that shows them looks the same in every
        // run.
        ui.estimates.memory_remaining = 400000;
        ui.estimates.disk_remaining = 10000000;
        // 500 is a title account, and 510 and 520 are regular accounts; the default-account tests
        // depend on this mix.
        for (const AccountRecord& a : {title_account("500", "EXPENSES"), account("510", "RENT"), account("520", "POWER")})
            p.accounts.push_back(a);
        // Vendors are appended after what p.vendors already holds, so the first one given lands in
        // slot 1, as codes() and at(1) expect.
        for (const VendorRecord& v : vendors) p.vendors.push_back(v);
        // The editor runs as if its menu entry had been chosen.
        p.menu_choice = PayablesEntry::vendors;
    }
    // The books cannot be copied, so a test that needs fresh books makes new ones, or builds them
    // through a unique_ptr as the zeroing test does.
    VendorBooks(const VendorBooks&) = delete;

    // The whole script, which must leave the editor.
    void edit(const std::string& script) {
        keys.type(script);
        vendor_editor(p);
        // Keys left over mean the editor returned before the script was used up.
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
    }
    // The editor waits for more keys when the script runs out.
    void edit_until_waiting(const std::string& script) {
        keys.type(script);
        // Once the script is used up, the editor's next read throws, and the test can look at the
        // screen where it waited.
        EXPECT_THROW(vendor_editor(p), test::ScriptExhausted);
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        // Slot 0 is skipped; only slots 1 onward are vendors.
        for (std::size_t i = 1; i < p.vendors.size(); ++i) out.push_back(p.vendors[i].code.str());
        return out;
    }
    // Slots count from 1, so at(1) is the first vendor and at(vendor_count()) is the last.
    const VendorRecord& at(long slot) const { return p.vendors[static_cast<std::size_t>(slot)]; }
};

// A vendor typed in add mode with nothing but its name: name line 2,
// street and city kept blank, the code suggested, no default account.
std::string named(const std::string& name) { return name + "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"; }

// The command-mode prompt lines, rows 20 to 24.
const char* legend = R"(
|   <↑> Scroll up      <C> Change      <Home> Goto top      <End> Goto bottom    |
|   <↓> Scroll down    <Del> Delete    <+> Resume adding    <T> Total            |
|   <G> Goto Vendor    <Z> Zero YTD Balances   <Esc> Return to menu              |
|                                                                                |
|                                                                                |
)";

TEST(VendorEditor, OpensAddingAFirstVendorAndEscOnItsNameDiscardsIt) {
    VendorBooks b;
    // With no vendors, the editor opens in add mode on the name of vendor 1 of 1 and waits.
    b.edit_until_waiting("");
    EXPECT_TRUE(rows_are(b.con, 0, R"(
|                                                                                |
|                         Vendor no 1 of 1                                       |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»  |
|                                         ▼                                      |
|  Vendor Name 1      _______________________________                            |
|  Vendor Name 2                                                                 |
|  Vendor Code                                                                   |
|  Street Address                                                                |
|  City State & Zip                                                              |
|                                                                                |
|                                                                                |
|  Default Acct No.                                                              |
|  Auto Invoice Amt             0.00                                             |
|  Auto Invoice Date                                                             |
|  YTD Invoices                 0.00                                             |
|  YTD Checks Written           0.00                                             |
|                                                                                |
|                                                                                |
|                                                                                |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»  |
|   Enter the first line of the Vendor name or                                   |
|   press <Esc> to go to the command mode.                                       |
|                                                                                |
|                                                                                |
|                                                                                |
)"));
    // The » bars and the ▼ marker are drawn in the frame colour, the field names in the prompt
    // colour and the header in the normal colour.
    EXPECT_EQ(b.con.at(0, 2).attr, b.ui.settings.frame_attr);
    EXPECT_EQ(b.con.at(41, 3).attr, b.ui.settings.frame_attr);
    EXPECT_EQ(b.con.at(2, 4).attr, b.ui.settings.prompt_attr);
    EXPECT_EQ(b.con.at(25, 1).attr, b.ui.settings.normal_attr);

    // Esc: the new vendor is gone and the command mode shows "no vendor".
    VendorBooks c;
    // Esc on an empty new name drops the new vendor and goes to the command mode.
    c.edit_until_waiting("{Esc}");
    EXPECT_EQ(c.p.vendor_count(), 0);
    EXPECT_TRUE(rows_are(c.con, 1, R"(
|                         Vendor no 0 of 0                                       |
)"));
    EXPECT_TRUE(rows_are(c.con, 20, legend));

    // With vendors present the last one is shown after the discarded one.
    VendorBooks d({vendor("AB", "ABLE"), vendor("CD", "CHARLIE")});
    d.edit_until_waiting("{Esc}");
    // The dropped vendor is not counted, and the last real vendor, CHARLIE, is shown as 2 of 2.
    EXPECT_EQ(d.p.vendor_count(), 2);
    EXPECT_TRUE(rows_are(d.con, 1, R"(
|                         Vendor no 2 of 2                                       |
)"));
    EXPECT_TRUE(rows_are(d.con, 4, R"(
|  Vendor Name 1      CHARLIE                                                    |
|  Vendor Name 2                                                                 |
|  Vendor Code        CD                                                         |
)"));
}

TEST(VendorEditor, NewVendorsAreSortedByCodeAndShown) {
    // Six Enters end the vendor: after name 1, name 2, the code typed in lower case, the street,
    // the city, and the empty default account, which skips the auto invoice fields.
    const std::string zeta = "ZETA PAPER{Enter}{Enter}zeta{Enter}1 MAIN ST{Enter}SPRINGFIELD IL 62701{Enter}{Enter}";
    // 510 fills the three-digit account field by itself, 12345{Enter} makes 123.45, and the
    // two-digit day 15 ends the vendor with no Enter.
    const std::string acme = "ACME SUPPLY{Enter}SALES DEPT{Enter}{Enter}{Enter}{Enter}51012345{Enter}15";
    VendorBooks b;
    // The final Esc drops the third, empty vendor that add mode opened next.
    b.edit_until_waiting(zeta + acme + "{Esc}");
    // ACMESUPPLY is the name without its blank, exactly 10 characters, and it sorts before ZETA;
    // the typed "zeta" is stored upper-cased and padded to 10.
    EXPECT_EQ(b.codes(), (std::vector<std::string>{"ACMESUPPLY", pad("ZETA", 10)}));
    // The position is the last slot, which the sort gave to ZETA.
    EXPECT_TRUE(rows_are(b.con, 1, R"(
|                         Vendor no 2 of 2                                       |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»  |
|                                         ▼                                      |
|  Vendor Name 1      ZETA PAPER                                                 |
|  Vendor Name 2                                                                 |
|  Vendor Code        ZETA                                                       |
|  Street Address     1 MAIN ST                                                  |
|  City State & Zip   SPRINGFIELD IL 62701                                       |
)"));
    EXPECT_TRUE(rows_are(b.con, 20, legend));
    // current_vendor is slot 1 while slot 2 is shown, so the two can differ.
    EXPECT_EQ(b.p.current_vendor, 1);  // ACME, the vendor added last, after the sort

    VendorBooks c;
    // Home goes to the first vendor, and Esc then leaves the editor, so every key is used.
    c.edit(zeta + acme + "{Esc}{Home}{Esc}");
    EXPECT_TRUE(rows_are(c.con, 1, R"(
|                         Vendor no 1 of 2                                       |
|»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»  |
|                                         ▼                                      |
|  Vendor Name 1      ACME SUPPLY                                                |
|  Vendor Name 2      SALES DEPT                                                 |
|  Vendor Code        ACMESUPPLY                                                 |
|  Street Address                                                                |
|  City State & Zip                                                              |
|                                                                                |
|                                                                                |
|  Default Acct No.              510                                             |
|  Auto Invoice Amt           123.45                                             |
|  Auto Invoice Date              15                                             |
|  YTD Invoices                 0.00                                             |
|  YTD Checks Written           0.00                                             |
)"));
    const VendorRecord& acme_record = c.at(1);
    EXPECT_EQ(acme_record.name_1, pad("ACME SUPPLY", 31));
    EXPECT_EQ(acme_record.name_2, pad("SALES DEPT", 31));
    EXPECT_EQ(acme_record.street, std::string(31, ' '));
    // Only the first three digits typed went to the account; the rest went to the amount.
    EXPECT_EQ(acme_record.default_account, "510");
    EXPECT_NEAR(static_cast<double>(acme_record.auto_amount), 123.45, 1e-9);
    EXPECT_EQ(acme_record.auto_due_day, "15");
    EXPECT_EQ(c.at(2).city, pad("SPRINGFIELD IL 62701", 31));
}

// A new code is refused if it equals an existing code, or if either code begins the other.
TEST(VendorEditor, CodesThatBeginOneAnotherAreRefused) {
    struct Case {
        const char* name;
        std::vector<VendorRecord> present;
        const char* new_name;
        const char* typed;  // at the code field; empty: Enter takes the suggestion
        bool refused;
        const char* code;   // the new vendor's code in the end
    } cases[] = {
        {"the suggestion is taken", {}, "ACME SUPPLY", "", false, "ACMESUPPLY"},
        {"a second vendor with the same suggestion", {vendor("ACMESUPPLY", "ACME SUPPLY")}, "ACME SUPPLY", "", true,
         "QQ        "},
        {"a code already used", {vendor("AB")}, "NEW", "ab", true, "QQ        "},
        {"an existing code begins it", {vendor("AB")}, "NEW", "ABC", true, "QQ        "},
        {"it begins an existing code", {vendor("ABC")}, "NEW", "AB", true, "QQ        "},
        {"a neighbour that only shares letters", {vendor("AB"), vendor("ABD")}, "NEW", "AC", false, "AC        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VendorBooks b(c.present);
        // A refused code is followed by a second try, "QQ", which nothing begins and which begins
        // nothing.
        const std::string retry = c.refused ? "QQ{Enter}" : "";
        // After the code, three Enters pass street, city and an empty account. The first Esc drops
        // the next new vendor, and the second leaves the editor.
        b.edit(std::string(c.new_name) + "{Enter}{Enter}" + c.typed + "{Enter}" + retry +
               "{Enter}{Enter}{Enter}{Esc}{Esc}");
        // Each refusal beeps once.
        EXPECT_EQ(b.platform.beeps, c.refused ? 1 : 0);
        // The refusal message stays on screen for the three key reads of the retry: Q, Q and
        // Enter.
        EXPECT_EQ(b.keys.reads_with_prompt("Sorry, that Vendor code has already been used."), c.refused ? 3 : 0);
        bool added = false;
        for (const std::string& code : b.codes()) added = added || code == c.code;
        EXPECT_TRUE(added);
        // Whether refused or not, exactly one vendor is added.
        EXPECT_EQ(b.p.vendor_count(), static_cast<long>(c.present.size()) + 1);
    }
}

TEST(VendorEditor, ChangingTheCodeRenamesTheInvoicesResortsAndLeavesChangeMode) {
    VendorBooks b({vendor("AAA", "ALPHA"), vendor("MMM", "MIKE")});
    // Invoices are kept in slots from 1 on, like vendors, so invoices[1] is the first pushed here.
    b.p.invoices.push_back(invoice("MMM", "1", 10.0));
    b.p.invoices.push_back(invoice("AAA", "2", 20.0));
    b.p.invoices.push_back(invoice("MMM", "3", 30.0));
    // MIKE is shown (the last vendor); its code becomes 0AB, which sorts first.
    b.edit_until_waiting("{Esc}C{Down}{Down}C0ab{Enter}");
    // 0AB sorts before AAA, so the two vendors swap slots.
    EXPECT_EQ(b.codes(), (std::vector<std::string>{pad("0AB", 10), pad("AAA", 10)}));
    // Both MMM invoices now carry the new code, and AAA's invoice keeps its own.
    EXPECT_EQ(b.p.invoices[1].vendor_code, pad("0AB", 10));
    EXPECT_EQ(b.p.invoices[2].vendor_code, pad("AAA", 10));
    EXPECT_EQ(b.p.invoices[3].vendor_code, pad("0AB", 10));
    EXPECT_EQ(b.p.current_vendor, 1);  // MIKE, now in slot 1
    // The position stays slot 2, which now holds ALPHA; the pointer is gone.
    EXPECT_TRUE(rows_are(b.con, 4, R"(
|  Vendor Name 1      ALPHA                                                      |
|  Vendor Name 2                                                                 |
|  Vendor Code        AAA                                                        |
)"));
    // With no ► at column 20 of the code row, change mode has ended.
    EXPECT_EQ(b.con.at(20, 6).ch, ' ');
    EXPECT_TRUE(rows_are(b.con, 20, legend));

    // Its own code again is no change: change mode goes on at the next field.
    VendorBooks c({vendor("AAA", "ALPHA"), vendor("MMM", "MIKE")});
    c.p.invoices.push_back(invoice("MMM", "1", 10.0));
    // Typing the vendor's own code is not a clash with itself, so there is no beep and no sort.
    c.edit_until_waiting("{Esc}C{Down}{Down}CMMM{Enter}");
    EXPECT_EQ(c.platform.beeps, 0);
    EXPECT_EQ(c.codes(), (std::vector<std::string>{pad("AAA", 10), pad("MMM", 10)}));
    // The ► has moved on to row 7, the street address.
    EXPECT_EQ(c.con.at(20, 7).ch, static_cast<char>(16));  // the pointer on the street address
    EXPECT_EQ(c.con.at(20, 7).attr, c.ui.settings.frame_attr);
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   Use the up and down arrows to move the ► then <C> to change.                 |
|   or press <Esc> to exit.                                                      |
)"));

    // A code that would begin another vendor's is refused also when it
    // begins the vendor's own.
    VendorBooks d({vendor("ABC", "ALPHA"), vendor("ABD", "DELTA")});
    // AB begins ABD, so it is refused with one beep; AX is then taken, and the table re-sorts to
    // ABD, AX.
    d.edit("{Esc}{Home}C{Down}{Down}CAB{Enter}AX{Enter}{Esc}");
    EXPECT_EQ(d.platform.beeps, 1);
    EXPECT_EQ(d.codes(), (std::vector<std::string>{pad("ABD", 10), pad("AX", 10)}));

    // Enter alone proposes the code made from the name, not the old code.
    VendorBooks e({vendor("AAA", "ALPHA"), vendor("MMM", "MIKE ROSS")});
    e.p.invoices.push_back(invoice("MMM", "1", 10.0));
    // Enter with nothing typed takes the code made from "MIKE ROSS", the invoice is renamed with
    // it, and the last Esc leaves change mode and then the editor.
    e.edit("{Esc}C{Down}{Down}C{Enter}{Esc}");
    EXPECT_EQ(e.codes(), (std::vector<std::string>{pad("AAA", 10), "MIKEROSS  "}));
    EXPECT_EQ(e.p.invoices[1].vendor_code, "MIKEROSS  ");
}

TEST(VendorEditor, ChangeModeStepsThroughTheTenFieldsAndEscKeepsAmounts) {
    VendorBooks b({vendor("AB", "ABLE")});
    b.p.vendors[1].ytd_invoices = 75.0;
    b.p.vendors[1].ytd_checks = 25.0;
    // Down nine times goes no further than field 10; Up once: field 9.
    b.edit_until_waiting("{Esc}C{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Up}C50000{Enter}");
    EXPECT_EQ(static_cast<double>(b.at(1).ytd_invoices), 500.0);
    // After a change the next field is offered.
    EXPECT_EQ(b.con.at(20, 15).ch, static_cast<char>(16));
    EXPECT_EQ(b.con.at(20, 14).ch, ' ');
    EXPECT_TRUE(rows_are(b.con, 14, R"(
|  YTD Invoices               500.00                                             |
|  YTD Checks Written►         25.00                                             |
)"));

    // Esc in a money field goes back and keeps the amount; Enter with
    // nothing typed keeps it too, and shows it again.
    VendorBooks c({vendor("AB", "ABLE")});
    c.p.vendors[1].ytd_checks = 25.0;
    c.p.vendors[1].auto_amount = 9.5;
    // Nine Downs reach field 10 (YTD Checks). There C then Esc keeps 25.00, and C then Enter keeps
    // it and shows it again. Three Ups reach field 7, the auto amount on row 12, where C then Esc
    // keeps 9.50.
    c.edit("{Esc}C{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}C{Esc}C{Enter}{Up}{Up}{Up}C{Esc}{Esc}{Esc}");
    EXPECT_EQ(static_cast<double>(c.at(1).ytd_checks), 25.0);
    EXPECT_EQ(static_cast<double>(c.at(1).auto_amount), 9.5);
    // Columns 24 to 35 hold the amount as it is shown.
    EXPECT_EQ(test::screen_row(c.con, 15).substr(24, 12), "      25.00 ");
    EXPECT_EQ(test::screen_row(c.con, 12).substr(24, 12), "       9.50 ");
    EXPECT_EQ(c.con.at(20, 12).ch, ' ');  // the pointer is erased on leaving
}

// An amount of nine whole digits, typed or stored, stands over the cells
// of its entry field: nothing of the entry is left beside it, and paging
// to a vendor with a shorter amount leaves no digit or sign behind.
TEST(VendorEditor, TheLargestAmountsShowWholeAndLeaveNothingBehind) {
    // Home shows ABLE, six Downs reach field 7, and the eleven digits make 123456789.01.
    const std::string change_auto_amount = "{Esc}{Home}C{Down}{Down}{Down}{Down}{Down}{Down}C12345678901{Enter}{Esc}";
    const char* first_vendor = R"(
|  Auto Invoice Amt     123456789.01                                             |
|  Auto Invoice Date                                                             |
|  YTD Invoices                 0.00                                             |
|  YTD Checks Written           5.00                                             |
)";
    // Each stage starts from fresh books and adds its own keys after the change.
    struct Stage {
        const char* keys;  // after the change
        const char* rows;  // 12 to 15
    } stages[] = {
        {"", first_vendor},
        {"{Down}", R"(
|  Auto Invoice Amt             0.00                                             |
|  Auto Invoice Date                                                             |
|  YTD Invoices                 0.00                                             |
|  YTD Checks Written   123456789.01-                                            |
)"},
        {"{Down}{Up}", first_vendor},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.keys);
        VendorBooks b({vendor("AB", "ABLE"), vendor("CD", "CHARLIE")});
        b.p.vendors[1].ytd_checks = 5.0;
        // CHARLIE's negative nine-digit balance is shown with a trailing minus, one column past
        // the digits.
        b.p.vendors[2].ytd_checks = -123456789.01;
        b.edit_until_waiting(change_auto_amount + stage.keys);
        EXPECT_NEAR(b.at(1).auto_amount, 123456789.01, 0.001);
        // Paging to CHARLIE and back must leave no digit or sign of the other vendor's amount in
        // rows 12 to 15.
        EXPECT_TRUE(rows_are(b.con, 12, stage.rows));
    }
}

// Amounts are typed as cents, for example 1000 makes 10.00 and 1234 makes 12.34.
TEST(VendorEditor, DefaultAccountFieldTakesRegularAccountsTheBrowseOrNothing) {
    struct Case {
        const char* name;
        const char* keys;  // from the default account field on; then the vendor is done
        const char* account;
        double amount;
    } cases[] = {
        {"a regular account", "5201000{Enter}{Enter}", "520", 10.0},
        {"nothing: no account, no auto invoice fields", "{Enter}", "   ", 0.0},
        {"a title account, then one not in the chart, are asked again", "500123510{Enter}{Enter}", "510", 0.0},
        {"000 is asked again", "000{Enter}", "   ", 0.0},
        {"999 browses from the first regular account", "999{Down}{Enter}{Enter}{Enter}", "520", 0.0},
        // Esc at the day goes back to the amount, Esc there back to the
        // account: both keep what they hold.
        {"Esc goes back and keeps", "5101234{Enter}{Esc}{Esc}520{Enter}07", "520", 12.34},
        {"Esc in the browse keeps the account and goes back",
         "5101234{Enter}{Esc}{Esc}999{Esc}{Enter}510{Enter}{Enter}", "510", 12.34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VendorBooks b;
        // After the name, four Enters pass name 2, the suggested code, the street and the city.
        // The case's keys start at the default account, the first Esc drops the next new vendor
        // and the second leaves.
        b.edit("NEW{Enter}{Enter}{Enter}{Enter}{Enter}" + std::string(c.keys) + "{Esc}{Esc}");
        ASSERT_EQ(b.p.vendor_count(), 1);
        EXPECT_EQ(b.at(1).default_account, c.account);
        // When no account is taken, or the amount is passed with a bare Enter, the auto amount
        // stays 0.
        EXPECT_NEAR(static_cast<double>(b.at(1).auto_amount), c.amount, 1e-9);
    }
}

TEST(VendorEditor, PagingAndDeleting) {
    const std::vector<VendorRecord> three = {vendor("AA", "FIRST"), vendor("BB", "SECOND"), vendor("CC", "THIRD")};
    struct Case {
        const char* name;
        const char* keys;
        std::vector<std::string> codes;
        const char* header;
        const char* name_1;
    } cases[] = {
        {"up from the last", "{Up}", {"AA", "BB", "CC"}, "Vendor no 2 of 3", "SECOND"},
        {"up stops at the first", "{Home}{Up}", {"AA", "BB", "CC"}, "Vendor no 1 of 3", "FIRST"},
        {"down stops at the last", "{Home}{Down}{Down}{Down}", {"AA", "BB", "CC"}, "Vendor no 3 of 3", "THIRD"},
        {"main keyboard 8 and 7", "87", {"AA", "BB", "CC"}, "Vendor no 1 of 3", "FIRST"},
        {"delete needs a yes", "{Home}{Del}n{Del}{Enter}", {"AA", "BB", "CC"}, "Vendor no 1 of 3", "FIRST"},
        {"delete the first: the next one moves up", "{Home}{Del}y", {"BB", "CC"}, "Vendor no 1 of 2", "SECOND"},
        {"delete the last: the position follows the count", "{Del}Y", {"AA", "BB"}, "Vendor no 2 of 2", "SECOND"},
        {"delete them all", "{Del}y{Del}y{Del}y{Del}y{Home}{End}C", {}, "Vendor no 0 of 0", ""},
    };
    // Each case starts from three vendors, with Esc leaving add mode for the command mode on the
    // last one, THIRD.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VendorBooks b(three);
        b.edit_until_waiting(std::string("{Esc}") + c.keys);
        std::vector<std::string> expected;
        for (const std::string& code : c.codes) expected.push_back(pad(code, 10));
        EXPECT_EQ(b.codes(), expected);
        // The header starts at column 25 and is padded to the full 80 columns.
        EXPECT_EQ(test::screen_row(b.con, 1), std::string(25, ' ') + pad(c.header, 55));
        EXPECT_EQ(test::screen_row(b.con, 4), "  Vendor Name 1      " + pad(c.name_1, 59));
        EXPECT_TRUE(rows_are(b.con, 20, legend));
    }
    // The vendor's invoices stay.
    VendorBooks d(three);
    d.p.invoices.push_back(invoice("CC", "1", 5.0));
    d.edit("{Esc}{Del}y{Esc}");
    EXPECT_EQ(d.p.invoice_count(), 1);
    // The delete question was on screen for one key read, the "y".
    EXPECT_EQ(d.keys.reads_with_prompt("Are you sure you want to delete this Vendor?"), 1);
}

TEST(VendorEditor, GotoVendorFindsOneVendorByTheStartOfItsCode) {
    VendorBooks b({vendor("AB", "ABLE"), vendor("AC", "ACE"), vendor("XYZ", "XRAY")});
    // "A" begins both AB and AC, so both are listed and the program beeps once.
    b.edit_until_waiting("{Esc}GA{Enter}");
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Duplicate codes found - try again.  __________                               |
|    AB             AC                                                           |
|                                                                                |
)"));
    EXPECT_EQ(b.platform.beeps, 1);

    VendorBooks c({vendor("AB", "ABLE"), vendor("AC", "ACE"), vendor("XYZ", "XRAY")});
    c.edit_until_waiting("{Esc}{Home}G");
    EXPECT_TRUE(rows_are(c.con, 20, R"(
|   Enter the Vendor code.              __________                               |
|   or press <Esc> to go to the command mode.                                    |
)"));

    // Not found, then found by its first letter typed in lower case.
    VendorBooks d({vendor("AB", "ABLE"), vendor("AC", "ACE"), vendor("XYZ", "XRAY")});
    // Q is not found. The prompt then stays for two reads, "x" and Enter, and x finds XYZ, the
    // only code that begins with X.
    d.edit("{Esc}{Home}GQ{Enter}x{Enter}{Esc}");
    EXPECT_EQ(d.keys.reads_with_prompt("Code not found - try again."), 2);
    EXPECT_EQ(d.p.current_vendor, 3);
    EXPECT_EQ(test::screen_row(d.con, 1), std::string(25, ' ') + pad("Vendor no 3 of 3", 55));

    // Esc keeps the position; an empty entry takes the current vendor's code.
    VendorBooks e({vendor("AB", "ABLE"), vendor("AC", "ACE"), vendor("XYZ", "XRAY")});
    // current_vendor is set to 2, while Home shows slot 1.
    e.p.current_vendor = 2;
    e.edit_until_waiting("{Esc}{Home}G{Esc}");
    // Esc leaves the shown position at slot 1.
    EXPECT_EQ(test::screen_row(e.con, 1), std::string(25, ' ') + pad("Vendor no 1 of 3", 55));
    EXPECT_TRUE(rows_are(e.con, 20, legend));
    VendorBooks f({vendor("AB", "ABLE"), vendor("AC", "ACE"), vendor("XYZ", "XRAY")});
    f.p.current_vendor = 2;
    // The empty entry finds ACE, from current_vendor (slot 2), even though Home had shown slot 1.
    f.edit_until_waiting("{Esc}{Home}G{Enter}");
    EXPECT_EQ(test::screen_row(f.con, 4), "  Vendor Name 1      " + pad("ACE", 59));
}

TEST(VendorCodeEntry, FromAReportAsksWithoutThePromptLines) {
    VendorBooks b({vendor("AB", "ABLE"), vendor("CD", "CHARLIE")});
    // With a report's menu choice, choose_vendor asks for the code without the editor's prompt
    // lines.
    b.p.menu_choice = PayablesEntry::vendor_activity;
    long slot = 7;
    b.keys.type("{Esc}");
    // Esc returns false and leaves slot as it was.
    EXPECT_FALSE(choose_vendor(b.p, 12, 25, slot));
    EXPECT_EQ(slot, 7);
    b.keys.type("cd{Enter}");
    // The lower-case "cd" finds CHARLIE and sets both slot and current_vendor to 2.
    EXPECT_TRUE(choose_vendor(b.p, 12, 25, slot));
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(b.p.current_vendor, 2);
    EXPECT_EQ(b.keys.reads_with_prompt("Enter the Vendor code."), 0);
    // Position (12, 25) puts the typed text at row 11, column 24 of the screen, one less in each
    // count.
    EXPECT_TRUE(rows_are(b.con, 11, R"(
|                        cd                                                      |
)"));
}

TEST(VendorEditor, TotalsCountOnlyThisPeriodsInvoicesOfTheShownVendor) {
    VendorBooks b({vendor("AB", "ABLE"), vendor("ABX", "OTHER")});
    // Invoices total 100 + 40 − 2.5 = 137.50. The 1000 of a prior period and the 7 of ABX do not
    // count, though ABX begins with AB.
    b.p.invoices.push_back(invoice("AB", "1", 100.0));
    b.p.invoices.push_back(invoice("AB", "2", 40.0, "101  "));
    b.p.invoices.push_back(invoice("AB", "3", -2.5, " pay "));
    b.p.invoices.push_back(invoice("AB", "4", 1000.0, "99   "));
    b.p.invoices.back().this_period = 0;  // a prior period's
    b.p.invoices.push_back(invoice("ABX", "5", 7.0, "102  "));
    b.edit_until_waiting("{Esc}{Home}T");
    // Checks total only the 40 with check number 101; the " pay " mark and the blank check field
    // do not count, and neither does ABX's 102.
    EXPECT_TRUE(rows_are(b.con, 20, R"(
|   Total for this period:                                                       |
|   Invoices:      137.50                                                        |
|   Checks:         40.00                                                        |
|                                                                                |
|   Press any key to continue.                                                   |
)"));

    // A vendor without invoices of this period: zeros.
    VendorBooks c({vendor("AB", "ABLE")});
    c.p.invoices.push_back(invoice("AB", "4", 1000.0, "99   "));
    c.p.invoices.back().this_period = 0;
    c.edit_until_waiting("{Esc}T");
    EXPECT_TRUE(rows_are(c.con, 21, R"(
|   Invoices:        0.00                                                        |
|   Checks:          0.00                                                        |
)"));
    VendorBooks d({vendor("AB", "ABLE")});
    // The blank after T is the "any key" that ends the totals.
    d.edit_until_waiting("{Esc}T ");  // any key ends it
    EXPECT_TRUE(rows_are(d.con, 20, legend));
}

TEST(VendorEditor, ZeroYearToDateTotalsAsksTwice) {
    auto books = [] {
        // The books cannot be copied, so the lambda hands out fresh ones through a unique_ptr for
        // each case.
        auto b = std::make_unique<VendorBooks>(std::vector{vendor("AB", "ABLE"), vendor("CD", "CHARLIE")});
        for (std::size_t i = 1; i <= 2; ++i) {
            // ytd_invoices is 100 for slot 1 and 200 for slot 2, and each vendor has 50 in checks
            // and a 12 auto amount.
            b->p.vendors[i].ytd_invoices = 100.0 * static_cast<double>(i);
            b->p.vendors[i].ytd_checks = 50.0;
            b->p.vendors[i].auto_amount = 12.0;
        }
        return b;
    };
    auto a = books();
    a->edit_until_waiting("{Esc}Z");
    EXPECT_TRUE(rows_are(a->con, 20, R"(
|   This selection will set the YTD Invoices and YTD Checks to zero              |
|   for all vendors.  Do you want to proceed? (Y/N)                              |
)"));
    auto s = books();
    s->edit_until_waiting("{Esc}Zy");
    EXPECT_TRUE(rows_are(s->con, 20, R"(
|   Are you REALLY sure?                                                         |
|                                                                                |
)"));

    // Saying no, or Enter, to the first question, or n or Esc to the second, leaves the totals
    // alone.
    for (const char* keys : {"Zn", "Z{Enter}", "Zyn", "ZY{Esc}"}) {
        SCOPED_TRACE(keys);
        auto b = books();
        b->edit(std::string("{Esc}") + keys + "{Esc}");
        EXPECT_EQ(static_cast<double>(b->at(2).ytd_invoices), 200.0);
        EXPECT_EQ(static_cast<double>(b->at(1).ytd_checks), 50.0);
    }

    auto z = books();
    // A lower-case z works too, and a yes to each question, in either case, zeroes the totals.
    z->edit_until_waiting("{Esc}zYy");
    for (long i : {1, 2}) {
        EXPECT_EQ(static_cast<double>(z->at(i).ytd_invoices), 0.0);
        EXPECT_EQ(static_cast<double>(z->at(i).ytd_checks), 0.0);
        // Zeroing touches only the two year-to-date totals, so the auto amount stays 12.
        EXPECT_EQ(static_cast<double>(z->at(i).auto_amount), 12.0);
    }
    EXPECT_TRUE(rows_are(z->con, 14, R"(
|  YTD Invoices                 0.00                                             |
|  YTD Checks Written           0.00                                             |
)"));
    EXPECT_TRUE(rows_are(z->con, 20, legend));
}

TEST(VendorEditor, AFullTableRefusesNewVendors) {
    std::vector<VendorRecord> full;
    // 2000 vendors, coded V1000 to V2999, fill the table.
    for (int i = 0; i < 2000; ++i) full.push_back(vendor("V" + std::to_string(1000 + i)));
    VendorBooks b(full);
    // Both add mode at opening and the "+" are refused, each with a paused out-of-memory message.
    b.edit("+{Esc}");  // both add modes are refused at once
    EXPECT_EQ(b.p.vendor_count(), 2000);
    EXPECT_EQ(b.platform.paused_prompts, (std::vector<std::string>(2, "                              YOU ARE OUT OF MEMORY!")));
    // The editor is left on the last vendor, slot 2000.
    EXPECT_EQ(test::screen_row(b.con, 1), std::string(25, ' ') + pad("Vendor no 2000 of 2000", 55));
}

TEST(VendorEditor, TheMenuEntryAddsAVendorThatTheEndOfProcessingSaves) {
    test::Harness h(ProgramKind::payables);
    test::TempDir dir;
    dir.write("LEDRA.COA", test::file_of(std::vector{account("100", "MAPLE STREET BAKERY"), account("510", "RENT")}));
    // x leaves the title, Up moves from entry 2 to entry 1 (vendors), and named() types the
    // vendor. The first Esc drops the next new vendor and the second leaves the editor; End, Enter
    // and y save and end.
    h.keys.type("x{Up}{Enter}" + named("ACME SUPPLY") + "{Esc}{Esc}{End}{Enter}y");
    EXPECT_EQ(payables_main(h.ui, {dir.path()}), 0);
    const auto saved = records_of<VendorRecord>(dir.read("BILRA.VND"));
    ASSERT_EQ(saved.size(), 1u);
    // The saved code is the one suggested from the name; nothing was typed at the code field.
    EXPECT_EQ(saved[0].code, "ACMESUPPLY");
    EXPECT_EQ(saved[0].name_1, pad("ACME SUPPLY", 31));
    // With no default account typed, three blanks are saved.
    EXPECT_EQ(saved[0].default_account, "   ");
}

}  // namespace
}  // namespace books::payables
