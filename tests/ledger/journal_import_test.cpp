// Another program's journal into new books: the chart, the balances brought
// forward and the current period's transactions, and what cannot map
// refused with its line and no books made.
#include <gtest/gtest.h>

#include <cstdio>

#include "ledger/import_command.h"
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

using test::records_of;

// Fills s out with trailing blanks to n characters, or cuts it to n, so an expected string matches
// a fixed-width field such as the 27-character chart description or the 21-character transaction
// description.
std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Each call writes the given text over shop.journal in one temporary directory and imports it into
// the named directory beside it, so a test may import several times and meet the books of earlier
// calls.
struct JournalImport : ::testing::Test {
    CommandResult import(const std::string& journal, const std::string& books = "books") {
        inputs.write("shop.journal", std::vector<std::uint8_t>(journal.begin(), journal.end()));
        // run_with_output hands the import a descriptor and gathers what is written to it; that
        // text is kept in told for the success message, while the exit code and error text go back
        // to the caller.
        test::CommandOutcome o = test::run_with_output([&](int fd) {
            return run_import({"--import", "journal", inputs.file("shop.journal"), inputs.file(books)}, platform, fd);
        });
        told = std::move(o.out);
        return {o.code, std::move(o.error)};
    }
    test::TempDir inputs;
    test::TestPlatform platform;
    std::string told;
};

// October brought forward, November the period. The amounts as hledger
// writes them: a commodity in front, grouped thousands, the sign on either
// side; one posting left to balance its entry.
const std::string shop =
    "; a small shop's books\n"
    "account assets:bank:checking\n"
    "commodity $1,000.00\n"
    "\n"
    "2026-10-01 Opening balances\n"
    "    assets:bank:checking        $1,000.00\n"
    "    equity:opening balances\n"
    "\n"
    "2026-10-15 * (101) Customer | invoice 7\n"
    "    assets:bank:checking          $250.00\n"
    "    income:sales\n"
    "\n"
    "2026/11/02 (1043) Rent\n"
    "    expenses:rent                 $800.00  ; November\n"
    "    assets:bank:checking         $-800.00\n"
    "\n"
    "2026-11-20 Sale\n"
    "    assets:bank:checking           $99.95\n"
    "    income:sales                  -$99.95\n"
    "    expenses:610 Card fees          $0.00\n";

TEST_F(JournalImport, AJournalBecomesAChartBalancesAndThePeriod) {
    const CommandResult r = import(shop);
    ASSERT_EQ(r.code, 0) << r.error;
    EXPECT_EQ(told, "Made new books in " + inputs.file("books") + " from " + inputs.file("shop.journal") +
                        ": 5 accounts, 5 transactions of November 2026, the entries before it brought forward.\n");
    // Worked out by hand: numbers by the top-level names in the order the
    // accounts appear, 610 kept; codes by type; the company from the file's
    // name; October in the year to date only; no general ledger printed yet.
    const auto chart = records_of<AccountRecord>(inputs.read("books/LEDRA.COA"));
    // One row for each imported account in chart order after the title record, with its expected
    // current-period and year-to-date balances.
    struct Want {
        const char* number;
        const char* code;
        const char* description;
        double current, ytd;
    };
    // For the bank, October brings +1,000.00 and +250.00 and November -800.00 and +99.95, so
    // current is -700.05 and year to date 1,250.00 - 700.05 = 549.95. Sales has -250.00 in October
    // and -99.95 in November, giving -99.95 and -349.95. The equity posting without an amount
    // balances its entry at -1,000.00, year to date only.
    const Want want[] = {{"100", "11", "bank:checking", -700.05, 549.95},
                         {"300", "21", "opening balances", 0, -1000},
                         {"400", "31", "sales", -99.95, -349.95},
                         {"500", "41", "rent", 800, 800},
                         {"610", "41", "Card fees", 0, 0}};
    // Seven records: the title record 000, the five accounts, and the NO GL PRINTED marker last.
    ASSERT_EQ(chart.size(), 7u);
    EXPECT_EQ(chart[0].number, "000");
    // The company name is the journal's file name without its extension, padded like any
    // description.
    EXPECT_EQ(chart[0].description, padded("shop", 27));
    EXPECT_TRUE(chart[0].is_title());
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const AccountRecord& a = chart[i + 1];
        EXPECT_EQ(a.number, want[i].number);
        EXPECT_EQ(a.code, want[i].code) << want[i].number;
        EXPECT_EQ(a.description, padded(want[i].description, 27)) << want[i].number;
        // Stored as the nearest 6-byte real, as every balance is.
        EXPECT_EQ(static_cast<double>(a.current_balance), static_cast<double>(Real48(want[i].current))) << want[i].number;
        EXPECT_EQ(static_cast<double>(a.ytd_balance), static_cast<double>(Real48(want[i].ytd))) << want[i].number;
    }
    EXPECT_EQ(chart[6].description, "NO GL PRINTED");
    const auto trn = records_of<TransactionRecord>(inputs.read("books/LEDRA.TRN"));
    const auto line = [](const char* description, const char* ref, const char* date, const char* acct, double amount) {
        return test::transaction(date, acct, amount, padded(description, 21), padded(ref, 5));
    };
    // Only November's five postings are kept: two from the Rent entry and three from the Sale, the
    // zero card-fee posting included. The date keeps month and day only, the code in parentheses
    // becomes the reference, and a posting's own comment, here November, replaces the entry's
    // description.
    const std::vector<TransactionRecord> want_trn = {
        line("November", "1043", "1102", "500", 800), line("Rent", "1043", "1102", "100", -800),
        line("Sale", "", "1120", "100", 99.95),       line("Sale", "", "1120", "400", -99.95),
        line("Sale", "", "1120", "610", 0)};
    // Compared as encoded bytes, so order and every field width count.
    EXPECT_EQ(test::file_of(trn), test::file_of(want_trn));
}

TEST_F(JournalImport, WhatCannotMapIsRefusedWithItsLine) {
    struct Case {
        const char* fault;
        std::string journal;
        std::string message;  // after the journal's path
    };
    const std::string entry = "2026-11-02 Rent\n    expenses:rent  800.00\n";
    const Case cases[] = {
        {"an entry that does not balance", entry + "    assets:bank  -799.00\n",
         " line 1: the entry does not balance: its postings come to 1.00"},
        {"a second commodity", entry + "    assets:bank  -800.00 EUR\n",
         " line 3: the commodity \"EUR\" beside \"\": the books keep one currency"},
        {"a price", entry + "    assets:bank  -10 AAPL @ $80\n",
         " line 3: a price (\"@\") converts commodities, which the books do not keep"},
        {"a virtual posting", entry + "    assets:bank\n    (budget:rent)  -800.00\n",
         " line 4: the virtual posting (budget:rent) stands outside the balance"},
        {"two postings without amounts", "2026-11-02 Rent\n    expenses:rent\n    assets:bank\n",
         " line 3: a second posting without an amount"},
        {"an include", "include other.journal\n", " line 1: an include: bring in the whole journal as one file "
                                                   "(hledger print writes one)"},
        {"a date without its year", "11/02 Rent\n    a  1\n    b\n", " line 1: \"11/02\" is not a date with its year"},
        {"two accounts with one number", entry + "    assets:110 Bank  -400.00\n    liabilities:110 Card  -400.00\n",
         " line 4: account liabilities:110 Card has the number of assets:110 Bank"},
        {"a fraction of a cent", entry + "    assets:bank  -800.001\n",
         " line 3: \"-800.001\" holds a fraction of a cent"},
    };
    // Every case imports into the same directory, so each refusal must leave no chart there;
    // otherwise the next case would be refused as books already made rather than for its own
    // fault.
    for (const Case& c : cases) {
        const CommandResult r = import(c.journal);
        EXPECT_EQ(r.code, 1) << c.fault;
        EXPECT_EQ(r.error, inputs.file("shop.journal") + c.message + "; no books were made") << c.fault;
        EXPECT_FALSE(inputs.exists("books/LEDRA.COA")) << c.fault;
    }
}

TEST_F(JournalImport, BooksThatExistAreNeverTouched) {
    // The first import makes the books; the second into the same directory must be refused and
    // leave both files byte for byte as they were.
    ASSERT_EQ(import(shop).code, 0);
    const auto chart = inputs.read("books/LEDRA.COA"), trn = inputs.read("books/LEDRA.TRN");
    const CommandResult r = import(shop);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.error, inputs.file("books") +
                           " holds books already (LEDRA.COA): the journal goes into a directory of its own; no books "
                           "were made");
    EXPECT_EQ(inputs.read("books/LEDRA.COA"), chart);
    EXPECT_EQ(inputs.read("books/LEDRA.TRN"), trn);
    // The directory is named: there is no default for new books.
    EXPECT_EQ(test::run_with_output([&](int fd) {
                  return run_import({"--import", "journal", inputs.file("shop.journal")}, platform, fd);
              }).code,
              2);
}

const test::CrashStep journal_into_new_books{
    "ledger journal into new books (chart, transactions)",
    [](const test::TempDir&) {},  // an empty directory
    [](const std::string& data, test::FileFaults& faults) {
        // Static, so the journal's directory is made once and kept across every run, apart from
        // the directory under test, which starts empty each time.
        static const test::TempDir inputs;
        inputs.write("shop.journal", std::vector<std::uint8_t>(shop.begin(), shop.end()));
        test::ArmAtTheBooks arm(faults);
        test::TestPlatform platform;
        (void)test::run_with_output(
            [&](int fd) { return run_import({"--import", "journal", inputs.file("shop.journal"), data}, platform, fd); });
    },
    false,
    true,  // a full disk refuses it whole
};

TEST(JournalImportCrash, StoppedAtEveryFileCallThereAreNoBooksOrWholeOnes) {
    // The import is stopped at each file call in turn; both figures must be above zero, so some
    // stops came before any books existed and some after whole books were made.
    const test::CrashFigures kills = test::kill_at_every_call(journal_into_new_books);
    EXPECT_GT(kills.found_before, 0);
    EXPECT_GT(kills.found_after, 0);
    // Then each write in turn meets a full disk.
    test::fill_the_disk_at_every_write(journal_into_new_books);
}

}  // namespace
}  // namespace books::ledger
