// A bank statement into the ledger from the command line: the lines posted
// as balanced transactions, never twice, a preview that changes nothing,
// refusals that change nothing, and the step stopped at every file call.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/data_lock.h"
#include "ledger/import_command.h"
#include "ledger/ledger_command.h"
#include "common/ledger_records.h"
#include "tests/ledger/arm_at_the_books.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/support/command_run.h"
#include "tests/support/crash_steps.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books::ledger {
namespace {

using test::account;
using test::file_of;
using test::records_of;
using test::transaction;

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// November's books, read on December 12: a sale of 200.00 banked on
// November 3, 1000.00 in the bank brought forward.
const std::vector<AccountRecord> chart = {
    test::title_account("001", padded("TEST CO", 27)),    account("110", padded("Cash", 27), 200, 1200),
    test::title_account("190", padded("TOTAL", 27)),      account("310", padded("Sales", 27), -200, -1200, "31"),
    account("410", padded("Supplies", 27), 0, 0, "41"), account("999", padded("Suspense", 27), 0, 0, "61")};
const std::vector<TransactionRecord> period = {transaction("1103", "110", 200, padded("Sale", 21), "  17 "),
                                               transaction("1103", "310", -200, padded("Sale", 21), "  17 ")};

void november_books(const test::TempDir& dir) {
    dir.write("LEDRA.COA", file_of(chart));
    dir.write("LEDRA.TRN", file_of(period));
}

const std::string rules = "# The bank's CSV\nbank-account 110\nsuspense-account 999\nskip 1\ndate-column 1\n"
                          "description-column 2\namount-column 3\nbalance-column 4\nmatch paper\n    account 410\n"
                          "    description Office paper\n";
const std::string statement = "Date,Description,Amount,Balance\n"
                              "2026-11-20,PAPER WORLD,-30.00,1170.00\n"
                              "2026-11-21,BANK FEE,-2.50,1167.50\n"
                              "2026-11-21,BANK FEE,-2.50,1165.00\n";

using Outcome = test::CommandOutcome;

struct BankImport : ::testing::Test {
    BankImport() {
        november_books(books);
        write_input("bank.rules", rules);
        write_input("bank.csv", statement);
    }
    void write_input(const std::string& name, const std::string& text) { inputs.write(name, bytes_of(text)); }
    Outcome run(std::vector<std::string> args) {
        return test::run_with_output([&](int fd) { return run_import(args, platform, fd); });
    }
    Outcome import(const std::string& csv = "bank.csv", const std::string& extra = "") {
        std::vector<std::string> args = {"--import", "csv", inputs.file(csv), "--rules", inputs.file("bank.rules")};
        if (!extra.empty()) args.push_back(extra);
        args.push_back(books.path());
        return run(args);
    }
    std::vector<AccountRecord> saved_chart() const { return records_of<AccountRecord>(books.read("LEDRA.COA")); }
    double ytd(const std::string& number) const {
        for (const AccountRecord& a : saved_chart())
            if (a.number == number) return a.ytd_balance;
        return -1;
    }
    double current(const std::string& number) const {
        for (const AccountRecord& a : saved_chart())
            if (a.number == number) return a.current_balance;
        return -1;
    }
    test::TempDir books, inputs;
    test::TestPlatform platform;  // December 12, 2026
};

TEST_F(BankImport, EachLineBecomesABalancedEntryPostedToBothAccounts) {
    const Outcome o = import();
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(o.out, "Imported 3 lines of " + inputs.file("bank.csv") + " into account 110, November 2026.\n"
                     "2 lines matched no rule and went to the suspense account 999.\n"
                     "The statement's closing balance is 1,165.00; account 110 holds 1,165.00: they agree.\n");
    std::vector<TransactionRecord> want = period;
    const auto line = [&](const char* description, const char* date, const char* acct, double amount) {
        want.push_back(transaction(date, acct, amount, padded(description, 21), "     "));
    };
    line("Office paper", "1120", "110", -30);
    line("Office paper", "1120", "410", 30);
    line("BANK FEE", "1121", "110", -2.5);
    line("BANK FEE", "1121", "999", 2.5);
    line("BANK FEE", "1121", "110", -2.5);
    line("BANK FEE", "1121", "999", 2.5);
    EXPECT_EQ(books.read("LEDRA.TRN"), file_of(want));
    EXPECT_EQ(ytd("110"), 1165.0);
    EXPECT_EQ(current("110"), 165.0);
    EXPECT_EQ(ytd("410"), 30.0);
    EXPECT_EQ(current("999"), 5.0);
    // The transactions changed since the general ledger was printed.
    ASSERT_EQ(saved_chart().size(), chart.size() + 1);
    EXPECT_EQ(saved_chart().back().description, "NO GL PRINTED");
    EXPECT_EQ(books.read("LEDRA.IMP").size(), 3u * 32u);
}

TEST_F(BankImport, NeverTwice) {
    ASSERT_EQ(import().code, 0);
    const auto trn = books.read("LEDRA.TRN"), coa = books.read("LEDRA.COA"), imp = books.read("LEDRA.IMP");

    // The same statement again adds nothing and writes nothing.
    Outcome again = import();
    ASSERT_EQ(again.code, 0) << again.error;
    EXPECT_EQ(again.out, "Imported 0 lines of " + inputs.file("bank.csv") + " into account 110.\n"
                         "3 lines had been imported before and were left out.\n"
                         "The statement's closing balance is 1,165.00; account 110 holds 1,165.00: they agree.\n");
    EXPECT_EQ(books.read("LEDRA.TRN"), trn);
    EXPECT_EQ(books.read("LEDRA.COA"), coa);
    EXPECT_EQ(books.read("LEDRA.IMP"), imp);

    // An overlapping statement, newest first: of three equal fees on the
    // 21st two came before, so one is new; the deposit is new; the bank
    // says 1,660.00 where the ledger now has 1,662.50.
    write_input("later.csv", "Date,Description,Amount,Balance\n"
                             "2026-11-24,DEPOSIT,500.00,1660.00\n"
                             "2026-11-21,BANK FEE,-2.50,1160.00\n"
                             "2026-11-21,BANK FEE,-2.50,1162.50\n"
                             "2026-11-21,BANK FEE,-2.50,1165.00\n");
    const Outcome later = import("later.csv");
    ASSERT_EQ(later.code, 0) << later.error;
    EXPECT_EQ(later.out, "Imported 2 lines of " + inputs.file("later.csv") + " into account 110, November 2026.\n"
                         "2 lines had been imported before and were left out.\n"
                         "2 lines matched no rule and went to the suspense account 999.\n"
                         "The statement's closing balance is 1,660.00; account 110 holds 1,662.50, 2.50 more than "
                         "the bank.\n");
    const auto added = records_of<TransactionRecord>(books.read("LEDRA.TRN"));
    ASSERT_EQ(added.size(), 12u);
    EXPECT_EQ(added[8].date, "1121");  // in date order
    EXPECT_EQ(static_cast<double>(added[8].amount), -2.5);
    EXPECT_EQ(added[10].date, "1124");
    EXPECT_EQ(static_cast<double>(added[10].amount), 500.0);
    EXPECT_EQ(ytd("110"), 1662.5);
}

TEST_F(BankImport, APreviewListsTheLinesAndChangesNothing) {
    const test::Snapshot before = test::snapshot(books.path());
    const Outcome o = import("bank.csv", "--dry-run");
    ASSERT_EQ(o.code, 0) << o.error;
    EXPECT_EQ(test::snapshot(books.path()), before);
    // The listing's columns: the 21 characters of the description
    // right-aligned in 24, the reference's 5 in 9, the month in 6, "-", the
    // day, the account in 8, the amount in 13 and its sign.
    const std::string reference = std::string(4, ' ') + "     ";
    const std::string paper = "   " + padded("Office paper", 21) + reference + "    11-20" + "     ";
    const std::string bank = paper + "110" + "        30.00-";
    const std::string supplies = paper + "410" + "        30.00 ";
    const std::string fee = "   " + padded("BANK FEE", 21) + reference + "    11-21" + "     110" + "         2.50-";
    const std::string rule = "  " + std::string(63, '-');
    const std::string body = bank + "\n" + supplies + "\n" + rule + "\n" + fee + "\n";
    EXPECT_NE(o.out.find(body), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("                       TRANSACTION LISTING\n"), std::string::npos);
    EXPECT_NE(o.out.find("   6 TRANSACTIONS          0.00  NET\n"), std::string::npos) << o.out;
    const std::string summary = "Would import 3 lines of " + inputs.file("bank.csv") + " into account 110, November 2026.\n"
                                "2 lines matched no rule and would go to the suspense account 999.\n"
                                "The statement's closing balance is 1,165.00; account 110 would hold 1,165.00: they "
                                "agree.\n";
    EXPECT_TRUE(o.out.ends_with(summary)) << o.out;
}

TEST_F(BankImport, RefusedWholeWithTheFileAndLine) {
    struct Case {
        const char* fault;
        std::string rules, csv;
        std::string message;  // after the inputs' directory
    };
    const std::string head = "Date,Description,Amount,Balance\n";
    const std::string bank = "bank-account 110\nsuspense-account 999\nskip 1\ndate-column 1\ndescription-column 2\n"
                             "amount-column 3\n";
    const Case cases[] = {
        {"a rule's account not in the chart", bank + "match paper\n  account 420\n", statement,
         "bank.csv line 2 (the rule of DIR/bank.rules line 7): account 420 is not in the chart"},
        {"a rule's account a title account", bank + "match fee\n  account 190\n", statement,
         "bank.csv line 3 (the rule of DIR/bank.rules line 7): account 190 is a title account, which takes no postings"},
        {"the bank's account a title account", "bank-account 001\nsuspense-account 999\nskip 1\ndate-column 1\n"
         "description-column 2\namount-column 3\n", statement,
         "bank.rules: the bank's account: account 001 is a title account, which takes no postings"},
        {"the suspense account missing", "bank-account 110\nsuspense-account 998\nskip 1\ndate-column 1\n"
         "description-column 2\namount-column 3\n", statement,
         "bank.rules: the suspense account: account 998 is not in the chart"},
        {"a line of the month before", bank, head + "2026-11-30,A,1.00\n2026-10-31,B,1.00\n",
         "bank.csv line 3: dated 2026-10-31, outside the current period (November 2026)"},
        {"a line of last year's November", bank, head + "2025-11-30,A,1.00\n",
         "bank.csv line 2: dated 2025-11-30, outside the current period (November 2026)"},
        {"a line after today", bank, head + "2026-12-13,A,1.00\n", "bank.csv line 2: dated 2026-12-13, after today"},
        {"a malformed line", bank, head + "2026-11-30,A,1.00\n2026-11-31,B,1.00\n",
         "bank.csv line 3: \"2026-11-31\" is not a date in the form YYYY-MM-DD"},
    };
    const test::Snapshot before = test::snapshot(books.path());
    for (const Case& c : cases) {
        write_input("bank.rules", c.rules);
        write_input("bank.csv", c.csv);
        const Outcome o = import();
        EXPECT_EQ(o.code, 1) << c.fault;
        std::string message = inputs.path() + c.message + "; nothing was imported";
        if (const auto at = message.find("DIR/"); at != std::string::npos) message.replace(at, 4, inputs.path());
        EXPECT_EQ(o.error, message) << c.fault;
        EXPECT_EQ(o.out, "") << c.fault;
        EXPECT_EQ(test::snapshot(books.path()), before) << c.fault;
    }
}

TEST_F(BankImport, RefusedWhenTheTableWouldOverflowOrAProgramHoldsTheBooks) {
    // 5,997 transactions: room for three more, and the statement makes six.
    std::vector<TransactionRecord> full(5997, transaction("1103", "310", 0));
    books.write("LEDRA.TRN", file_of(full));
    const test::Snapshot before = test::snapshot(books.path());
    Outcome o = import();
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.error, inputs.file("bank.csv") + ": its 3 new lines make 6 transactions, and the ledger has room "
                                                 "for 3 more (at most 6000); nothing was imported");
    EXPECT_EQ(test::snapshot(books.path()), before);

    books.write("LEDRA.TRN", file_of(period));
    const test::Snapshot unchanged = test::snapshot(books.path());
    DataLock other;
    ASSERT_EQ(other.acquire(books.path()), DataLock::Result::locked);
    o = import();
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.error, busy_message(books.path()));
    EXPECT_EQ(test::snapshot(books.path()), unchanged);
    // The preview reads the books as the reports do, lock or not.
    EXPECT_EQ(import("bank.csv", "--dry-run").code, 0);
}

TEST_F(BankImport, RefusedWhileWorkOfTheLedgerWaitsToBeTakenBack) {
    // Taking the kept work back would put the books before the import,
    // and the lines would count as imported.
    const std::string about = "Work of ledra that could not be saved, kept on 2026-12-11.\n"
                              "program ledra\nbooks /elsewhere\nfile LEDRA.TRN\nfile LEDRA.COA\n";
    std::filesystem::create_directories(books.file("recovery/2026-12-11-ledra"));
    books.write("recovery/2026-12-11-ledra/recovery.txt", bytes_of(about));
    books.write("recovery/2026-12-11-ledra/LEDRA.TRN", file_of(period));
    books.write("recovery/2026-12-11-ledra/LEDRA.COA", file_of(chart));
    const test::Snapshot before = test::snapshot(books.path());
    const Outcome o = import();
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.error, "the books in " + books.path() +
                           " have work of ledra kept from a run that could not save: start ledra on them to take it "
                           "back or set it aside first; nothing was imported");
    EXPECT_EQ(test::snapshot(books.path()), before);
}

TEST_F(BankImport, TheRecordOfImportedLinesIsNeverTakenForAReport) {
    ASSERT_EQ(import().code, 0);
    const auto record = books.read("LEDRA.IMP");
    const test::CommandOutcome o =
        test::run_command_line(command_program, {"--report", "chart", "--output", books.file("LEDRA.IMP"), books.path()},
                               platform);
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.error, books.file("LEDRA.IMP") + " is a file of the books: choose another name");
    EXPECT_EQ(books.read("LEDRA.IMP"), record);
}

TEST_F(BankImport, AWrongCommandLineIsExitTwo) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--import", "csv", "bank.csv"},
        {"--import", "xls", "bank.xls", "--rules", "bank.rules"},
        {"--import", "csv", "--rules", "bank.rules"},
        {"--import", "csv", "bank.csv", "--rules", "bank.rules", "--report", "chart"},
        {"--import", "csv", "bank.csv", "--rules", "bank.rules", "one/", "two/"},
    };
    const test::Snapshot before = test::snapshot(books.path());
    for (const auto& args : wrong) {
        const Outcome o = run(args);
        EXPECT_EQ(o.code, 2) << args[1] << " " << o.error;
        EXPECT_FALSE(o.error.empty());
    }
    EXPECT_EQ(test::snapshot(books.path()), before);
}

// The inputs of the kill test stay outside the books.
const test::TempDir& crash_inputs() {
    static const test::TempDir dir;
    static const bool written = [] {
        dir.write("bank.rules", bytes_of(rules));
        dir.write("bank.csv", bytes_of(statement));
        return true;
    }();
    (void)written;
    return dir;
}

const test::CrashStep statement_import{
    "ledger bank statement import (transactions, chart, the record of imported lines)",
    [](const test::TempDir& dir) {
        november_books(dir);
        // Lines of an earlier import, so the record is rewritten, not made.
        dir.write("LEDRA.IMP", std::vector<std::uint8_t>(32, '0'));
    },
    [](const std::string& data, test::FileFaults& faults) {
        test::ArmAtTheBooks arm(faults);
        test::TestPlatform platform;
        const auto& in = crash_inputs();
        (void)test::run_with_output([&](int fd) {
            return run_import({"--import", "csv", in.file("bank.csv"), "--rules", in.file("bank.rules"), data}, platform,
                              fd);
        });
    },
    false,
    true,  // a full disk refuses the import whole: it is a command, nobody to press a key
};

TEST(BankImportCrash, StoppedAtEveryFileCallTheBooksAreBeforeOrAfter) {
    const test::CrashFigures kills = test::kill_at_every_call(statement_import);
    EXPECT_GT(kills.found_before, 0);
    EXPECT_GT(kills.found_after, 0);
    const test::CrashFigures full = test::fill_the_disk_at_every_write(statement_import);
    EXPECT_GT(full.found_before, 0);
}

}  // namespace
}  // namespace books::ledger
