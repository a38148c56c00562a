/*
 * Tests how the payables books are loaded and saved. load_books reads the chart, vendor and
 * invoice files from the data directory that set_file_names builds names from, and save_books
 * writes the vendor and invoice tables back. Each test writes files with file_of into a fresh
 * temporary directory, loads them, and checks counts, slots, bytes and the screen. Loading
 * failures end in a ProgramStop, which stop_of catches to expose its exit code and message lines.
 * The last tests cover vendor lookup by code prefix, account lookup that skips title accounts, and
 * history file names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/failure.h"
#include "payables/payables_files.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/harness.h"

namespace books::payables {
namespace {

using test::account;
using test::file_of;
using test::invoice;
using test::title_account;
using test::vendor;

// dir and p are constructed before this body runs, so dir.path() is ready here. set_file_names
// must come after data_path is set, since the file names carry that path as a prefix.
struct Files : test::Harness {
    Files() : Harness(ProgramKind::payables) {
        ui.settings.data_path = dir.path();
        set_file_names(p);
    }
    test::TempDir dir;
    Payables p{ui};
};

// Only the description is set. load_books drops this record when it is the last one in the chart.
AccountRecord no_gl_marker() {
    AccountRecord m = AccountRecord::blank();
    m.description = "NO GL PRINTED";
    return m;
}

// A chart alone loads as no vendors and no invoices. The company name is taken from the first
// chart record's description.
TEST(PayablesFiles, ADirectoryWithOnlyAChartStartsEmpty) {
    Files f;
    f.dir.write("LEDRA.COA", file_of(std::vector{account("100", "MAPLE STREET BAKERY        "), account("500", "RENT")}));
    load_books(f.p);
    EXPECT_EQ(f.p.vendor_count(), 0);
    EXPECT_EQ(f.p.invoice_count(), 0);
    EXPECT_EQ(f.p.account_count(), 2);
    EXPECT_EQ(f.p.company_name, "MAPLE STREET BAKERY");  // trailing blanks removed
    // Slot 0 of the chart is filled by the loader, not the file, so the file's records start at
    // slot 1.
    EXPECT_EQ(f.p.accounts[0].description, "UNLISTED CODE");
    EXPECT_EQ(f.p.next_check_number, "1    ");
    EXPECT_EQ(f.p.menu_choice, PayablesEntry::invoices);
    EXPECT_EQ(f.p.current_account, 1);
    EXPECT_EQ(f.p.current_vendor, 1);
    EXPECT_EQ(f.p.report_date, "");
    // Saving with empty tables still writes both files, each of zero bytes.
    save_books(f.p);
    EXPECT_EQ(f.dir.read("BILRA.VND").size(), 0u);
    EXPECT_EQ(f.dir.read("BILRA.INV").size(), 0u);
}

TEST(PayablesFiles, TheLedgersUnprintedMarkerIsDropped) {
    struct Case {
        const char* name;
        std::vector<AccountRecord> chart;
        long accounts;
        const char* company;
    } cases[] = {
        {"marker last", {account("100", "ACME"), account("500", "RENT"), no_gl_marker()}, 2, "ACME"},
        {"no marker", {account("100", "ACME"), account("500", "RENT")}, 2, "ACME"},
        // A ledger's first run leaves a chart of the marker alone: no company.
        {"marker only", {no_gl_marker()}, 0, ""},
        {"empty chart", {}, 0, ""},
        // Only the last record is the marker's place.
        {"marker first", {no_gl_marker(), account("500", "RENT")}, 2, "NO GL PRINTED"},
    };
    // A fresh fixture for each case keeps tables from carrying over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files f;
        f.dir.write("LEDRA.COA", file_of(c.chart));
        load_books(f.p);
        EXPECT_EQ(f.p.account_count(), c.accounts);
        EXPECT_EQ(f.p.company_name, c.company);
    }
}

// Each record must decode and re-encode to the same bytes, including stale bytes behind a text's
// length. A partial record at the end is skipped on load and so is absent after the save, which is
// why the expected file is vnd minus its last byte.
TEST(PayablesFiles, FilesComeBackByteForByte) {
    Files f;
    f.dir.write("LEDRA.COA", file_of(std::vector{account("100", "ACME")}));
    VendorRecord a = vendor("ACME", "ACME SUPPLY");
    a.ytd_invoices = 1234.56;
    a.default_account = "500";
    VendorRecord b = vendor("ZED");
    b.name_2 = "SHORT";  // stale bytes of the blank name stay behind the length
    const std::vector<VendorRecord> vendors = {a, b};
    InvoiceRecord paid = invoice("ACME", "A-1", 99.95, "1001 ");
    paid.check_date = "0615";
    paid.this_period = 0;
    const std::vector<InvoiceRecord> invoices = {invoice("ZED", "Z-9", -12.5, " pay "), paid};
    auto vnd = file_of(vendors);
    auto inv = file_of(invoices);
    vnd.push_back(0xEE);  // part of a record at the end is never read
    f.dir.write("BILRA.VND", vnd);
    f.dir.write("BILRA.INV", inv);
    load_books(f.p);
    ASSERT_EQ(f.p.vendor_count(), 2);
    ASSERT_EQ(f.p.invoice_count(), 2);
    // The field holds a Real48, so the expectation goes through the same conversion rather than
    // comparing with 1234.56 directly.
    EXPECT_EQ(static_cast<double>(f.p.vendors[1].ytd_invoices), static_cast<double>(Real48(1234.56)));
    // Slot 2 is the second invoice in the file, whose check "1001 " marks it paid.
    EXPECT_TRUE(f.p.invoices[2].is_paid());
    save_books(f.p);
    vnd.pop_back();
    EXPECT_EQ(f.dir.read("BILRA.VND"), vnd);
    EXPECT_EQ(f.dir.read("BILRA.INV"), inv);
    EXPECT_FALSE(f.dir.exists("BILRA.VND.new"));
}

// A second load gives the same counts as the first, so loading replaces each table instead of
// appending to it. The marker is dropped both times.
TEST(PayablesFiles, LoadingAgainReplacesEveryTable) {
    Files f;
    f.dir.write("LEDRA.COA", file_of(std::vector{account("100", "ACME"), account("500", "RENT"), no_gl_marker()}));
    f.dir.write("BILRA.VND", file_of(std::vector{vendor("ACME")}));
    f.dir.write("BILRA.INV", file_of(std::vector{invoice("ACME", "A-1", 5)}));
    load_books(f.p);
    load_books(f.p);
    EXPECT_EQ(f.p.account_count(), 2);
    EXPECT_EQ(f.p.accounts[2].number, "500");
    EXPECT_EQ(f.p.vendor_count(), 1);
    EXPECT_EQ(f.p.invoice_count(), 1);
}

// 801 accounts and 2001 invoices all load, and the invoice file saves back equal to what was
// written.
TEST(PayablesFiles, FilesLargerThanTheirTablesAreLoadedWhole) {
    Files f;
    std::vector<AccountRecord> chart;
    for (int i = 0; i < 801; ++i) chart.push_back(account(std::to_string(100 + i), "ACCOUNT"));
    const std::vector<InvoiceRecord> invoices(2001, invoice("ACME", "1", 1.0));
    f.dir.write("LEDRA.COA", file_of(chart));
    f.dir.write("BILRA.INV", file_of(invoices));
    load_books(f.p);
    EXPECT_EQ(f.p.account_count(), 801);
    EXPECT_EQ(f.p.invoice_count(), 2001);
    save_books(f.p);  // and nothing of them is lost at the save
    EXPECT_EQ(f.dir.read("BILRA.INV"), file_of(invoices));
}

// The stops of loading: the message on the screen and in the stop.
struct StopSeen {
    int code = -1;
    std::vector<std::string> lines;
};
// Any exception other than ProgramStop propagates out of this helper. If nothing is thrown, code
// stays -1 and lines stays empty, so the caller's checks fail.
StopSeen stop_of(const std::function<void()>& load) {
    StopSeen s;
    try {
        load();
    } catch (const ProgramStop& stop) {
        s.code = stop.exit_code;
        s.lines = stop.lines;
    }
    return s;
}

// With no chart file, loading stops with exit code 1 and two message lines, the first naming the
// file and the data path. The same text is shown on screen from row 11, and the cursor is left
// visible.
TEST(PayablesFiles, WithoutAChartTheProgramCannotRun) {
    Files f;
    f.dir.write("BILRA.VND", file_of(std::vector{vendor("ACME")}));
    const StopSeen s = stop_of([&] { load_books(f.p); });
    EXPECT_EQ(s.code, 1);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0], "Unable to open the file LEDRA.COA in " + f.dir.path());
    EXPECT_TRUE(test::rows_are(f.con, 11, R"(
|           Unable to open the file LEDRA.COA                                    |
|           Start ledra on these books first: it makes the chart of accounts.    |
)"));
    EXPECT_EQ(f.con.at(11, 11).attr, 0x07);
    EXPECT_TRUE(f.con.cursor_visible());
}

TEST(PayablesFiles, OtherOpenFailuresStop) {
    // A data directory that does not exist: the vendor file finds it first.
    Files bad_path;
    // The file names must be rebuilt after data_path changes, because set_file_names fixes them at
    // the time it is called.
    bad_path.ui.settings.data_path = bad_path.dir.path() + "missing/";
    set_file_names(bad_path.p);
    StopSeen s = stop_of([&] { load_books(bad_path.p); });
    EXPECT_EQ(s.code, 1);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[1], "I cannot find the path " + bad_path.dir.path() + "missing/");

    // An invoice file that cannot be read: a stop that names it.
    Files unreadable;
    unreadable.dir.write("LEDRA.COA", file_of(std::vector{account("100", "ACME")}));
    // A directory named BILRA.INV makes the invoice read fail. The chart exists, so loading gets
    // past it to that point.
    std::filesystem::create_directory(unreadable.dir.file("BILRA.INV"));
    s = stop_of([&] { load_books(unreadable.p); });
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.lines, (std::vector<std::string>{
                           "The file " + unreadable.dir.file("BILRA.INV") + " cannot be read: it is a directory, not a file.",
                           "Nothing was changed; the program starts once it can read the file."}));
}


// save_books shows a warning and waits for a key, then tries again. Only one warning is expected,
// because the directory is gone by the second attempt, and the file must then hold the whole
// table.
TEST(PayablesFiles, AFailedSaveIsTriedAgainUntilTheFileIsWhole) {
    Console con;
    test::ScriptedKeys keys("x");  // the key pressed at the warning
    test::TestPlatform platform;
    Ui ui(con, keys, platform, ProgramKind::payables);
    test::TempDir dir;
    ui.settings.data_path = dir.path();
    Payables p(ui);
    set_file_names(p);
    p.invoices.push_back(invoice("ACME", "1", 5.0));
    std::filesystem::create_directory(dir.file("BILRA.INV"));  // the write fails until it is gone
    int warnings = 0;
    // before_read runs before each key is read, so counting its calls counts the warnings.
    // Removing the directory here is what lets the next attempt succeed.
    keys.before_read = [&] {
        ++warnings;
        EXPECT_EQ(test::screen_row(con, 20).substr(20, 38), "There is a problem saving to the disk.");
        std::filesystem::remove(dir.file("BILRA.INV"));
    };
    save_books(p);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(dir.read("BILRA.INV"), file_of(std::vector{invoice("ACME", "1", 5.0)}));
}

TEST(PayablesFiles, FindVendorComparesTheCodeWithoutItsTrailingBlanks) {
    Files f;
    // The codes are pushed in sorted order after the table's existing slot 0, so ACME lands in
    // slot 1.
    for (const char* code : {"ACME", "BAKER", "CARTER", "DELTA", "ZED"}) f.p.vendors.push_back(vendor(code));
    struct Case {
        std::string key;
        bool found;
        long slot;
    } cases[] = {
        {"ACME      ", true, 1}, {"BAKER     ", true, 2}, {"CARTER    ", true, 3}, {"DELTA     ", true, 4},
        {"ZED       ", true, 5},
        {"CAR       ", true, 3},   // as many leading characters as the key has
        {"D", true, 4},
        {"ACMEX     ", false, 0},  // longer than any code
        {"AAA       ", false, 0},  // below the first
        {"ZZZ       ", false, 0},  // above the last
        {"          ", false, 0},  // all blank: one blank, below every code
    };
    // find_vendor trims trailing blanks from the key and compares only that many leading
    // characters. "CAR" therefore matches CARTER at slot 3, and an all-blank key trims to a single
    // blank that sorts below every code.
    for (const Case& c : cases) {
        const VendorFound r = find_vendor(f.p, c.key);
        EXPECT_EQ(r.found, c.found) << '"' << c.key << '"';
        if (c.found) {
            EXPECT_EQ(r.slot, c.slot) << '"' << c.key << '"';
        }
    }
    Files empty;
    EXPECT_FALSE(find_vendor(empty.p, "ACME      ").found);
}

// Accounts are pushed after slot 0, so title 100 sits at slot 1, 110 at 2, 500 at 3 and title 900
// at 4.
TEST(PayablesFiles, FindAccountSkipsTitleAccountsAndKeepsTheLastFound) {
    Files f;
    for (const AccountRecord& a : {title_account("100", "ASSETS"), account("110", "CASH"), account("500", "RENT"),
                                   title_account("900", "TOTALS")})
        f.p.accounts.push_back(a);
    struct Case {
        const char* number;
        bool found;
        long current_after;
    } cases[] = {
        {"110", true, 2}, {"500", true, 3},
        {"100", false, 3},  // a title account is not found; the current account stays
        {"900", false, 3}, {"111", false, 3}, {"000", false, 3}, {"999", false, 3},
        {"11", false, 3},  // a shorter number is another number
    };
    // The cases run in order and current_account carries over between them. After "500" sets it to
    // 3, each failed lookup leaves it at 3.
    for (const Case& c : cases) {
        EXPECT_EQ(find_account(f.p, c.number), c.found) << c.number;
        EXPECT_EQ(f.p.current_account, c.current_after) << c.number;
    }
    Files empty;
    EXPECT_FALSE(find_account(empty.p, "110"));
}

// A history name is the data path, then "AP", the period number without zero padding, then ".INV".
// With an empty data path, only the bare name remains.
TEST(PayablesFiles, HistoryFileNames) {
    Files f;
    EXPECT_EQ(history_invoice_file_name(f.p, 1), f.dir.path() + "AP1.INV");
    EXPECT_EQ(history_invoice_file_name(f.p, 12), f.dir.path() + "AP12.INV");
    f.ui.settings.data_path.clear();
    EXPECT_EQ(history_invoice_file_name(f.p, 6), "AP6.INV");
}

}  // namespace
}  // namespace books::payables
