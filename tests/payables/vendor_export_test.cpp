/*
 * Tests the vendor export, which writes one line per vendor to BILRA.PRN, ending in CR LF, with
 * text fields in double quotes and trailing blanks dropped, and amounts right-aligned to two
 * decimals. It runs both as a plain call and through the payables menu, where the file goes to the
 * current directory rather than the books directory. A file that cannot be opened leaves a message
 * on screen, beeps, waits for one key and leaves the vendors as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "payables/payables_shell.h"
#include "payables/vendor_export.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/harness.h"

namespace books::payables {
namespace {

using test::account;
using test::file_of;
using test::vendor;

// The padded street shows trailing blanks being dropped, and the negative YTD checks show the sign
// in a field: -12.5 comes out as "    -12.50", ten characters wide, while auto_amount 1234.5 fills
// eight as " 1234.50".
VendorRecord acme() {
    VendorRecord v = vendor("ACME", "ACME SUPPLY");
    v.street = "12 MAIN ST                     ";
    v.city = "SPRINGFIELD IL";
    v.auto_amount = 1234.5;
    v.default_account = "510";
    v.auto_due_day = "15";
    v.ytd_invoices = 2500.0;
    v.ytd_checks = -12.5;
    return v;
}

TEST(VendorExport, OneQuotedLinePerVendor) {
    test::Harness h(ProgramKind::payables);
    Payables p(h.ui);
    // With no vendors nothing at all is written, not even a heading or a line end.
    EXPECT_EQ(vendor_export_text(p), "");
    p.vendors.push_back(acme());
    p.vendors.push_back(vendor("B", " LEADING"));  // a leading blank stays; the blank fields as stored
    EXPECT_EQ(vendor_export_text(p),
              "\"ACME\",\"ACME SUPPLY\",\"\",\"12 MAIN ST\",\"SPRINGFIELD IL\", 1234.50,\"510\",\"15\",   2500.00,    -12.50\r\n"
              "\"B\",\" LEADING\",\"\",\"\",\"\",    0.00,\"   \",\"  \",      0.00,      0.00\r\n");
}

// Runs a test in a directory of its own, as the export goes to the current one.
struct InDirectory {
    // The old directory is kept so the destructor can go back to it and later tests are
    // unaffected.
    explicit InDirectory(const std::string& dir) : before(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(before); }
    std::filesystem::path before;
};

TEST(VendorExport, TheMenuEntryWritesTheFileInTheCurrentDirectory) {
    test::Harness h(ProgramKind::payables);
    test::TempDir books, work;
    books.write("LEDRA.COA", file_of(std::vector{account("100", "ACME")}));
    books.write("BILRA.VND", file_of(std::vector{acme()}));
    // Declared after the TempDirs, so it is destroyed first and the directory is restored before
    // the work directory is removed.
    InDirectory in(work.path());
    // Home goes to the top of the menu and nine Downs reach the export entry.
    h.keys.type("x{Home}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}");
    // Once the export is done the menu waits for another key, and the empty script throws.
    EXPECT_THROW(payables_main(h.ui, {books.path()}), test::ScriptExhausted);  // back in the menu
    EXPECT_EQ(h.con.at(21, 15).attr, 112);
    const auto written = work.read("BILRA.PRN");
    EXPECT_EQ(std::string(written.begin(), written.end()),
              "\"ACME\",\"ACME SUPPLY\",\"\",\"12 MAIN ST\",\"SPRINGFIELD IL\", 1234.50,\"510\",\"15\",   2500.00,    -12.50\r\n");
    // Only the current directory gets the file, not the directory named on the command line.
    EXPECT_FALSE(books.exists("BILRA.PRN"));
}

TEST(VendorExport, AFileThatCannotBeWrittenIsReported) {
    test::Harness h(ProgramKind::payables);
    test::TempDir dir;
    Payables p(h.ui);
    p.vendors.push_back(acme());
    h.keys.type("x");
    // The parent directory does not exist, so the file cannot be opened.
    export_vendors(p, dir.file("missing/BILRA.PRN"));
    EXPECT_TRUE(test::rows_are(h.con, 11, R"(
|                        Writing Vendor Data to BILRA.PRN                        |
)"));
    EXPECT_TRUE(test::rows_are(h.con, 20, R"(
|              BILRA.PRN could not be written: No such file or directory         |
|              Press any key to return to the menu                               |
)"));
    // The single x is used up by the press-any-key wait, one beep is sounded, and the vendors in
    // memory are kept.
    EXPECT_EQ(h.keys.remaining(), 0u);
    EXPECT_EQ(h.platform.beeps, 1);
    EXPECT_EQ(p.vendor_count(), 1);
}

}  // namespace
}  // namespace books::payables
