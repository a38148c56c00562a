// The four reports started from the main menu of a running program, with
// keys typed one after the other (none waiting while a report prints).
#include <gtest/gtest.h>

#include <filesystem>

#include "payables/payables_shell.h"
#include "tests/payables/payables_report_books.h"

namespace books::payables {
namespace {

using test::file_of;
using test::invoice;
using test::vendor;

struct MenuBooks {
    Console con;
    test::ReportKeys keys;
    test::TestPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payables};
    test::TempDir dir;
    // Report files are named from the books' directory.
    std::filesystem::path old_cwd = std::filesystem::current_path();
    MenuBooks() { std::filesystem::current_path(dir.path()); }
    ~MenuBooks() { std::filesystem::current_path(old_cwd); }
};

// A report that cannot be written is told, and the books are as they
// were: the files saved at the end are those loaded.
TEST(ReportMenu, EachReportFromTheMenuAndOnesThatCannotBeWritten) {
    MenuBooks b;
    b.dir.write("LEDRA.COA", file_of(std::vector{test::account("100", "MAPLE STREET BAKERY")}));
    b.dir.write("BILRA.VND", file_of(std::vector{vendor("ACME", "ACME SUPPLY CO."), vendor("BOLTON", "BOLTON PAPER")}));
    b.dir.write("BILRA.INV", file_of(std::vector{invoice("BOLTON", "2", 5.0), invoice("ACME", "1", 7.0, "1001 ")}));
    const auto vendor_bytes = b.dir.read("BILRA.VND");
    const auto invoice_bytes = b.dir.read("BILRA.INV");

    std::string told;  // the prompt rows whenever a key was read
    b.keys.before_read = [&] {
        for (int row = 18; row < 23; ++row) told += test::screen_row(b.con, row) + "\n";
    };
    b.keys.type(
        "x"
        "{Down}{Down}{Down}{Down}{Down}{Down}{Enter}"  // vendor listing
        "NOV 30{Enter}{Enter}{Enter}nFlist.txt{Enter}n"
        "{Up}{Up}{Enter}{Enter}{Enter}F/dev/full{Enter}nx"  // vendor activity to a full disk; x after the message
        "{Up}{Enter}y{Enter}Fno-such-dir/inv.txt{Enter}inv.txt{Enter}n"  // invoice listing
        "{Down}{Down}{Enter}{Enter}1{Enter}Flabels.txt{Enter}n"         // one mailing label
        "{End}{Enter}y");
    EXPECT_EQ(payables_main(b.ui, {b.dir.path()}), 0);
    EXPECT_EQ(b.keys.remaining(), 0u);

    const std::string list = test::read_text_file(b.dir.file("list.txt"));
    EXPECT_EQ(list.substr(0, 65), "VENDOR LISTING FOR MAPLE STREET BAKERY AS OF " + test::padded("NOV 30", 19) + "\n");
    EXPECT_NE(list.find("\nBOLTON       BOLTON PAPER"), std::string::npos);
    EXPECT_EQ(test::read_text_file(b.dir.file("inv.txt")).substr(0, 20), "INVOICE LISTING FOR ");
    EXPECT_EQ(test::read_text_file(b.dir.file("labels.txt")),
              test::padded("ACME SUPPLY CO.", 31) + "\n" + std::string(31, ' ') + "\n" + std::string(31, ' ') +
                  "\n\n\n\n");
    EXPECT_FALSE(std::filesystem::exists(b.dir.file("no-such-dir")));
    for (const char* message : {"\n╬╬The report written to /dev/full is incomplete:  ",  // inside the frame
                                "\n╬╬writing failed (No space left on device).  ",
                                "  That file cannot be created (No such file or directory).  "})
        EXPECT_NE(told.find(message), std::string::npos) << message;
    EXPECT_EQ(b.dir.read("BILRA.VND"), vendor_bytes);
    EXPECT_EQ(b.dir.read("BILRA.INV"), invoice_bytes);
}

}  // namespace
}  // namespace books::payables
