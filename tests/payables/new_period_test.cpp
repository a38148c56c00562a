// The payables program's new accounting period: the postings appended to the
// ledger's transfer file, the paid lines moved to AP1.INV with the history
// shifted back, the lines kept as prior-period lines, the copy of the books
// made first, the failures, and the ledger reading what was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "common/failure.h"
#include "ledger/ledger_files.h"
#include "ledger/transfer_import.h"
#include "payables/new_period.h"
#include "payables/payables_files.h"
#include "payables/payables_shell.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/harness.h"

namespace books::payables {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::rows_are;
using test::transaction;

InvoiceRecord line(const std::string& vendor_code, const std::string& number, double amount, const std::string& acct,
                   const std::string& check, const std::string& check_date, std::uint8_t this_period,
                   const std::string& invoice_date = "0601") {
    InvoiceRecord r = test::invoice(vendor_code, number, amount, check);
    r.account = acct;
    r.check_date = check_date;
    r.this_period = this_period;
    r.invoice_date = invoice_date;
    return r;
}

// Slots 1 to 5 in table order. Sorted by check field they stand 4, 2, 3, 1, 5.
const std::vector<InvoiceRecord> lines = {
    line("ACME", "A-1", 120.00, "510", "1234 ", "0315", 1, "0302"),  // paid this period
    line("BAKER", "B-7", 40.00, "520", " pay ", "    ", 1, "0305"),  // selected for payment
    line("BAKER", "B-8", -15.50, "520", "1233 ", "0310", 0),        // a paid credit from before
    line("ACME", "A-2", 75.25, "510", "     ", "    ", 0),          // unpaid from before
    line("GONE", "G-1", 9.99, "530", "99   ", "0301", 1, "0220"),   // paid; its vendor was deleted
};

// A history file told apart by the invoice number of its one line.
std::vector<std::uint8_t> history(int n) {
    return file_of(std::vector{line("ACME", "H" + std::to_string(n), n, "510", "8" + std::to_string(n) + "   ", "0101", 0)});
}

const TransactionRecord earlier = transaction("0228", "500", 1, "EARLIER", "77");

struct Period : test::Harness {
    explicit Period(bool paid_basis = true) : Harness(ProgramKind::payables) {
        params.post_paid_invoices = paid_basis;
        ui.draw_frame();
        ui.settings.data_path = dir.path();
        set_file_names(p);
        p.vendors.push_back(test::vendor("ACME", "ACME SUPPLY COMPANY"));
        p.vendors.push_back(test::vendor("BAKER", "BAKER & SONS"));
        p.invoices.insert(p.invoices.end(), lines.begin(), lines.end());
    }
    test::TempDir dir;
    PayablesParameters params = payables_parameters;
    Payables p{ui, params};

    void run(const std::string& script) {
        keys.type(script);
        start_new_period(p);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
    }
    std::vector<TransactionRecord> transfer() const { return records_of<TransactionRecord>(dir.read("AP_TO_GL.TRN")); }
    std::vector<InvoiceRecord> file(const std::string& name) const { return records_of<InvoiceRecord>(dir.read(name)); }
};

struct Posting {
    std::string description, reference, date, account;
    double amount;
};

void expect_postings(const std::vector<TransactionRecord>& got, const std::vector<Posting>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("posting " + std::to_string(i + 1));
        EXPECT_EQ(got[i].description.view(), want[i].description);
        EXPECT_EQ(got[i].reference.view(), want[i].reference);
        EXPECT_EQ(got[i].date.view(), want[i].date);
        EXPECT_EQ(got[i].account.view(), want[i].account);
        EXPECT_EQ(static_cast<double>(got[i].amount), static_cast<double>(Real48(want[i].amount)));
    }
}

// The invoice numbers of a table or file, with the period flag of each.
std::vector<std::string> numbers(const std::vector<InvoiceRecord>& records, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < records.size(); ++i)
        out.push_back(records[i].number.str().substr(0, 3) + (records[i].this_period ? "+" : "-"));
    return out;
}

using Numbers = std::vector<std::string>;

TEST(NewPeriod, PaidLinesGoToTheLedgerAndToTheNewestHistoryFile) {
    Period s;
    s.dir.write("AP_TO_GL.TRN", file_of(std::vector{earlier}));  // not read by the ledger yet
    for (int n = 1; n <= 6; ++n) s.dir.write("AP" + std::to_string(n) + ".INV", history(n));
    s.run("y ");  // a key after the copy's folder is shown

    // The earlier record stays in front; then the paid lines in check order.
    // Descriptions are the vendor's first name line cut to 21 characters; a
    // line whose vendor is gone keeps its vendor code there.
    expect_postings(s.transfer(), {{"EARLIER", "77", "0228", "500", 1.00},
                                   {"BAKER & SONS         ", "1233 ", "0310", "520", -15.50},
                                   {"ACME SUPPLY COMPANY  ", "1234 ", "0315", "510", 120.00},
                                   {"GONE      ", "99   ", "0301", "530", 9.99}});

    // History file 1 holds the paid lines unchanged, flags as they were.
    EXPECT_EQ(s.dir.read("AP1.INV"), file_of(std::vector{lines[2], lines[0], lines[4]}));
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(s.dir.read("AP" + std::to_string(n) + ".INV"), history(n - 1)) << n;
    EXPECT_FALSE(s.dir.exists("AP7.INV"));

    // The table keeps the unpaid lines in check order, all from before now,
    // and the invoice file on disk says so already.
    EXPECT_EQ(numbers(s.p.invoices, 1), (Numbers{"A-2-", "B-7-"}));
    EXPECT_EQ(s.dir.read("BILRA.INV"), invoice_file_bytes(s.p));
    EXPECT_EQ(s.dir.read("BILRA.VND"), vendor_file_bytes(s.p));

    // The copy made before: the tables as they stood, every history file
    // (the oldest is gone from the books now) and the transfer file.
    const std::string copy = "backups/2026-12-12-bilra-new-period/";
    Period before;
    EXPECT_EQ(s.dir.read(copy + "BILRA.INV"), invoice_file_bytes(before.p));
    EXPECT_EQ(s.dir.read(copy + "BILRA.VND"), vendor_file_bytes(before.p));
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(s.dir.read(copy + "AP" + std::to_string(n) + ".INV"), history(n)) << n;
    EXPECT_EQ(s.dir.read(copy + "AP_TO_GL.TRN"), file_of(std::vector{earlier}));
    EXPECT_TRUE(rows_are(s.con, 13, R"(
|╬╬                             Saving paid invoices                           ╬╬|
|╬╬                                                                            ╬╬|
|╬╬   A copy of the books is in backups/2026-12-12-bilra-new-period/           ╬╬|
|╬╬                                                                            ╬╬|
|╬╬   Press any key to continue.                                               ╬╬|
)"));
    EXPECT_TRUE(s.platform.delays.empty());  // on the screen until the key
}

TEST(NewPeriod, TheCurrentBasisPostsTheLinesOfThePeriodByInvoiceDate) {
    Period s(false);
    s.run("y ");
    // Lines entered in the period, in table order, whether paid or not.
    expect_postings(s.transfer(), {{"ACME SUPPLY COMPANY  ", "1234 ", "0302", "510", 120.00},
                                   {"BAKER & SONS         ", " pay ", "0305", "520", 40.00},
                                   {"GONE      ", "99   ", "0220", "530", 9.99}});
    // The history takes the paid lines all the same; the table is not sorted.
    EXPECT_EQ(s.dir.read("AP1.INV"), file_of(std::vector{lines[0], lines[2], lines[4]}));
    EXPECT_EQ(numbers(s.p.invoices, 1), (Numbers{"B-7-", "A-2-"}));
    EXPECT_EQ(s.dir.read("BILRA.INV"), invoice_file_bytes(s.p));
}

TEST(NewPeriod, ASecondPeriodPostsNothingButShiftsTheHistoryAgain) {
    Period s;
    s.run("y ");
    const auto first_transfer = s.dir.read("AP_TO_GL.TRN");
    const auto first_history = s.dir.read("AP1.INV");
    s.run("y ");
    EXPECT_EQ(s.dir.read("AP_TO_GL.TRN"), first_transfer);  // nothing more appended
    EXPECT_EQ(s.dir.read("AP1.INV").size(), 0u);             // made anew, empty
    EXPECT_EQ(s.dir.read("AP2.INV"), first_history);
    EXPECT_EQ(numbers(s.p.invoices, 1), (Numbers{"A-2-", "B-7-"}));
    // Each run keeps its own copy.
    EXPECT_TRUE(s.dir.exists("backups/2026-12-12-bilra-new-period-2/AP1.INV"));
}

TEST(NewPeriod, OnlyYStartsIt) {
    for (const char* answer : {"n", "N", "{Enter}", "{Esc}"}) {
        SCOPED_TRACE(answer);
        Period s;
        s.run(answer);
        EXPECT_TRUE(rows_are(s.con, 3, R"(
|╬╬                       Start a New Accounting Period                        ╬╬|
)"));
        EXPECT_TRUE(rows_are(s.con, 9, R"(
|╬╬       This selection will start a new accounting period                    ╬╬|
|╬╬       and send all of the paid invoices to LEDRA                           ╬╬|
|╬╬                                                                            ╬╬|
|╬╬       Type Y to continue.  Any other response will return to               ╬╬|
|╬╬       the MENU with no changes made.                                       ╬╬|
)"));
        EXPECT_EQ(numbers(s.p.invoices, 1), (Numbers{"A-1+", "B-7+", "B-8-", "A-2-", "G-1+"}));
        EXPECT_FALSE(s.dir.exists("AP_TO_GL.TRN"));
        EXPECT_FALSE(s.dir.exists("AP1.INV"));
        EXPECT_FALSE(s.dir.exists("backups"));
    }
    Period current(false);
    current.run("n");
    EXPECT_EQ(current.con.row_text(10).substr(9, 45), "and send all of the current invoices to LEDRA");
}

TEST(NewPeriod, AStepThatCannotBeWrittenChangesNothing) {
    // A link to a folder that does not exist: nothing to copy, nowhere to write.
    Period s;
    std::filesystem::create_symlink("gone/AP_TO_GL.TRN", s.dir.file("AP_TO_GL.TRN"));
    s.dir.write("AP1.INV", history(1));
    int warnings = 0;
    s.keys.before_read = [&] {
        if (s.con.row_text(20).find("There is a problem saving to the disk.") == std::string::npos) return;
        ++warnings;
        EXPECT_EQ(s.con.row_text(22).substr(20, 27), "(No such file or directory)");
    };
    s.keys.type("yx{Esc}");  // go on, try again, give up
    EXPECT_THROW(start_new_period(s.p), ProgramStop);
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(numbers(s.p.invoices, 1), (Numbers{"A-1+", "B-7+", "B-8-", "A-2-", "G-1+"}));  // not even sorted
    EXPECT_EQ(s.dir.read("AP1.INV"), history(1));  // nothing shifted
    for (const char* name : {"AP2.INV", "BILRA.INV", "BILRA.VND", "AP1.INV.new", "AP2.INV.new", "BILRA.INV.new", ".books.step"})
        EXPECT_FALSE(s.dir.exists(name)) << name;
}

TEST(NewPeriod, AFailedCopyAsksWhetherToGoOn) {
    Period stop;
    stop.dir.write("backups", {1});  // a file where the folder should go
    stop.run("yn");
    EXPECT_EQ(numbers(stop.p.invoices, 1), (Numbers{"A-1+", "B-7+", "B-8-", "A-2-", "G-1+"}));
    EXPECT_FALSE(stop.dir.exists("AP_TO_GL.TRN"));
    EXPECT_FALSE(stop.dir.exists("AP1.INV"));

    Period asked;
    asked.dir.write("backups", {1});
    asked.keys.type("y");
    EXPECT_THROW(start_new_period(asked.p), test::ScriptExhausted);
    EXPECT_EQ(asked.con.row_text(9).substr(9, 49), "The books could not be copied to a backup folder:");
    EXPECT_EQ(asked.con.row_text(12).substr(9, 29), "Go on without a backup? (Y/N)");

    Period anyway;
    anyway.dir.write("backups", {1});
    anyway.run("yy");
    EXPECT_EQ(anyway.transfer().size(), 3u);
    EXPECT_EQ(anyway.file("AP1.INV").size(), 3u);
    EXPECT_TRUE(anyway.platform.delays.empty());  // no copy to tell of
}


TEST(NewPeriod, TheHistoryFileIsWrittenAgainUntilItIsWhole) {
    Console con;
    test::ScriptedKeys keys;
    test::TestPlatform platform;
    Ui ui(con, keys, platform, ProgramKind::payables);
    test::TempDir dir;
    ui.settings.data_path = dir.path();
    Payables p(ui);
    set_file_names(p);
    p.vendors.push_back(test::vendor("ACME", "ACME SUPPLY COMPANY"));
    p.invoices.push_back(lines[0]);
    std::filesystem::create_directory(dir.file("AP1.INV.new"));  // the write fails until it is gone
    int warnings = 0;
    keys.before_read = [&] {
        if (test::screen_row(con, 20).find("There is a problem saving to the disk.") == std::string::npos) return;
        ++warnings;
        std::filesystem::remove(dir.file("AP1.INV.new"));
    };
    keys.type("y  ");  // a key at the warning, one after the copy's folder is shown
    start_new_period(p);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(dir.read("AP1.INV"), file_of(std::vector{lines[0]}));
    EXPECT_EQ(records_of<TransactionRecord>(dir.read("AP_TO_GL.TRN")).size(), 1u);  // appended once only
    EXPECT_EQ(p.invoice_count(), 0);
}

TEST(NewPeriod, TheLedgerPostsWhatWasWritten) {
    Period s;
    s.dir.write("AP_TO_GL.TRN", file_of(std::vector{earlier}));
    s.run("y ");

    test::Harness h;
    h.ui.settings.data_path = s.dir.path();
    ledger::Ledger l(h.ui);
    ledger::set_file_names(l);
    for (const char* n : {"500", "510", "520", "530"}) l.accounts.push_back(account(n, "EXPENSE", 100, 1000));
    h.keys.type("y");
    ASSERT_EQ(ledger::read_transfer_file(l), ledger::ImportResult::read);
    EXPECT_EQ(h.keys.remaining(), 0u);  // every account was there: no announcement
    ASSERT_EQ(l.transaction_count(), 4);
    EXPECT_EQ(l.transactions[3].description, "ACME SUPPLY COMPANY  ");
    struct Balance {
        const char* account;
        double current, ytd;
    };
    // Each line on its expense account, current and year to date.
    const Balance want[] = {{"500", 101.00, 1001.00}, {"510", 220.00, 1120.00}, {"520", 84.50, 984.50}, {"530", 109.99, 1009.99}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].account);
        EXPECT_EQ(l.accounts[i + 1].number, want[i].account);
        EXPECT_NEAR(l.accounts[i + 1].current_balance, want[i].current, 1e-9);
        EXPECT_NEAR(l.accounts[i + 1].ytd_balance, want[i].ytd, 1e-9);
    }
    EXPECT_NEAR(l.transaction_total, 115.49, 1e-9);  // 1 - 15.50 + 120 + 9.99
}

TEST(NewPeriod, MenuEntryNineStartsIt) {
    Period s;
    s.dir.write("LEDRA.COA", file_of(std::vector{account("100", "MAPLE STREET BAKERY"), account("510", "SUPPLIES")}));
    s.dir.write("BILRA.VND", vendor_file_bytes(s.p));
    s.dir.write("BILRA.INV", invoice_file_bytes(s.p));
    s.keys.type("x{End}{Up}{Up}{Enter}y {End}{Enter}y");
    EXPECT_EQ(payables_main(s.ui, {s.dir.path()}), 0);
    EXPECT_EQ(records_of<TransactionRecord>(s.dir.read("AP_TO_GL.TRN")).size(), 3u);
    EXPECT_EQ(numbers(records_of<InvoiceRecord>(s.dir.read("BILRA.INV"))), (Numbers{"A-2-", "B-7-"}));
    EXPECT_EQ(numbers(records_of<InvoiceRecord>(s.dir.read("AP1.INV"))), (Numbers{"B-8-", "A-1+", "G-1+"}));
}

}  // namespace
}  // namespace books::payables
