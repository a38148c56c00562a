#include <gtest/gtest.h>

#include "common/books_backup.h"
#include "ledger/closing_backup.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_shell.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/support/harness.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::transaction;

struct Books : test::Harness {
    test::TempDir dir;
    std::vector<std::uint8_t> chart = file_of(std::vector{account("100", "CASH", 5, 9)});
    std::vector<std::uint8_t> trn = file_of(std::vector{transaction("0601", "100", 5)});
    Books() {
        dir.write("LEDRA.COA", chart);
        dir.write("LEDRA.TRN", trn);
        dir.write("GL1.TRN", std::vector<std::uint8_t>(43, 1));
        dir.write("GL12.TRN", std::vector<std::uint8_t>(43, 12));
        dir.write("LEDRA.IMP", std::vector<std::uint8_t>(32, '2'));  // statement lines imported
    }
    int run(const std::string& script) {
        keys.type(script);
        return ledger_main(ui, {dir.path()});
    }
};

TEST(ClosingBackup, NewPeriodKeepsTheFilesItRotates) {
    Books shown;  // where the copy is stays on the screen until a key
    EXPECT_THROW(shown.run("xy"), test::ScriptExhausted);
    EXPECT_EQ(shown.con.row_text(15).substr(5, 64), "A copy of the books is in backups/2026-12-12-ledra-new-period/  ");
    EXPECT_EQ(shown.con.row_text(17).substr(5, 26), "Press any key to continue.");
    EXPECT_TRUE(shown.platform.delays.empty());

    Books b;
    EXPECT_EQ(b.run("xy {End}{Enter}y"), 0);
    const std::string copy = "backups/2026-12-12-ledra-new-period/";
    EXPECT_EQ(b.dir.read(copy + "LEDRA.COA"), b.chart);
    EXPECT_EQ(b.dir.read(copy + "LEDRA.TRN"), b.trn);
    EXPECT_EQ(b.dir.read(copy + "GL12.TRN"), std::vector<std::uint8_t>(43, 12));  // dropped from the books
    EXPECT_EQ(b.dir.read(copy + "GL1.TRN"), std::vector<std::uint8_t>(43, 1));
    EXPECT_EQ(b.dir.read(copy + "LEDRA.IMP"), std::vector<std::uint8_t>(32, '2'));
    EXPECT_FALSE(b.dir.exists(copy + "GL2.TRN"));
    EXPECT_EQ(b.dir.read("GL1.TRN"), b.trn);  // and the period did start
    EXPECT_FALSE(b.dir.exists("GL13.TRN"));
}

TEST(ClosingBackup, NewBooksNeedNoCopy) {
    test::Harness h;
    test::TempDir dir;
    h.keys.type("xy{End}{Enter}y");
    EXPECT_EQ(ledger_main(h.ui, {dir.path()}), 0);
    EXPECT_FALSE(dir.exists("backups"));
    EXPECT_TRUE(h.platform.delays.empty());  // no line to read, no pause
}

TEST(ClosingBackup, NeverOverwritesAnEarlierCopy) {
    Books b;
    std::string first, second;
    Ledger l(b.ui);
    b.ui.settings.data_path = b.dir.path();
    set_file_names(l);
    ASSERT_TRUE(back_up_before_new_period(l, first));
    b.dir.write("LEDRA.COA", {});
    ASSERT_TRUE(back_up_before_new_period(l, second));
    EXPECT_EQ(first, b.dir.path() + "backups/2026-12-12-ledra-new-period/");
    EXPECT_EQ(second, b.dir.path() + "backups/2026-12-12-ledra-new-period-2/");
    EXPECT_EQ(b.dir.read("backups/2026-12-12-ledra-new-period/LEDRA.COA"), b.chart);
    show_backup_folder(b.ui, second, 15);
    EXPECT_EQ(b.con.row_text(15).substr(5, 64), "A copy of the books is in backups/2026-12-12-ledra-new-period-2/");
}

TEST(ClosingBackup, YearEndCopyIsTheBooksInMemory) {
    Books b;
    Ledger l(b.ui);
    b.ui.settings.data_path = b.dir.path();
    l.accounts.push_back(account("200", "BANK", 1, 2));
    l.transactions.push_back(transaction("0102", "200", 1));
    l.gl_printed = false;
    std::string folder;
    ASSERT_TRUE(back_up_before_year_end(l, folder));
    EXPECT_EQ(b.dir.read("backups/2026-12-12-ledra-year-end/LEDRA.COA"), chart_file_bytes(l));
    EXPECT_EQ(b.dir.read("backups/2026-12-12-ledra-year-end/LEDRA.COA").size(), 2 * AccountRecord::size);  // with the marker
    EXPECT_EQ(b.dir.read("backups/2026-12-12-ledra-year-end/LEDRA.TRN"), file_of(std::vector{transaction("0102", "200", 1)}));
}

TEST(ClosingBackup, FailedCopyAsksAndNoKeepsThePeriodOpen) {
    Books b;
    b.dir.write("backups", {1});  // a file where the folder should go
    b.keys.type("xy");
    EXPECT_THROW(ledger_main(b.ui, {b.dir.path()}), test::ScriptExhausted);
    EXPECT_EQ(b.con.row_text(9).substr(9, 49), "The books could not be copied to a backup folder:");
    EXPECT_EQ(b.con.row_text(12).substr(9, 29), "Go on without a backup? (Y/N)");

    Books again;
    again.dir.write("backups", {1});
    EXPECT_EQ(again.run("xyn{End}{Enter}y"), 0);
    EXPECT_FALSE(again.dir.exists("GL2.TRN"));         // nothing rotated
    EXPECT_EQ(again.dir.read("LEDRA.TRN"), again.trn);  // the period's transactions stay

    Books anyway;
    anyway.dir.write("backups", {1});
    EXPECT_EQ(anyway.run("xyy{End}{Enter}y"), 0);
    EXPECT_EQ(anyway.dir.read("GL1.TRN"), anyway.trn);  // went on without a copy
}

}  // namespace
}  // namespace books::ledger
