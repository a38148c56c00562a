/*
 * Checks the generated sample books. make_sample_books(6) yields sorted charts and balanced
 * journals whose dates all begin with "06", and each account's balances equal the sums of its
 * postings. make_full_books(11) fills tables of 800 accounts and 6000 transactions that still
 * total zero. create_sample_directory writes a new directory that set_file_names, load_chart and
 * load_transactions read back. It returns a non-empty message, and writes nothing, when the path
 * already exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "ledger/income_statement.h"
#include "ledger/ledger_files.h"
#include "ledger/sample_books.h"
#include "tests/ledger/ledger_builders.h"
#include "tests/support/harness.h"

namespace books::ledger {
namespace {

TEST(SampleBooks, EveryEntryBalancesAndTheBalancesAreThePostings) {
    const SampleBooks b = make_sample_books(6);
    ASSERT_FALSE(b.transactions.empty());
    // total sums the whole journal, while entry is a running sum that must return to zero at the
    // end of each balanced entry.
    double total = 0, entry = 0;
    std::map<std::string, double> ytd, current;
    for (const TransactionRecord& t : b.transactions) {
        EXPECT_EQ(t.date.view().substr(0, 2), "06");
        total += t.amount;
        ytd[t.account.str()] += t.amount;
        // Postings that is_opening reports count only toward the year-to-date sums, not the
        // current ones.
        if (!t.is_opening()) current[t.account.str()] += t.amount;
        entry += t.amount;
        // The 0.001 snap keeps floating error from one closed entry out of the next. An entry left
        // open would carry a non-zero sum to the end.
        if (std::fabs(entry) < 0.001) entry = 0;
    }
    EXPECT_NEAR(total, 0.0, 1e-6);
    EXPECT_EQ(entry, 0.0);  // the last entry closes balanced too

    // Sorted, titles untouched, balances exactly the sums of their postings.
    double ytd_sum = 0;
    for (std::size_t i = 0; i < b.accounts.size(); ++i) {
        const AccountRecord& a = b.accounts[i];
        if (i > 0) {
            // Account numbers must rise strictly, so duplicates fail as well as disorder.
            EXPECT_LT(b.accounts[i - 1].number, a.number);
        }
        if (a.is_title()) {
            EXPECT_EQ(ytd.count(a.number.str()), 0u) << "a posting to the title " << a.number.str();
            continue;
        }
        EXPECT_NEAR(a.ytd_balance, ytd[a.number.str()], 1e-6) << a.number.str();
        EXPECT_NEAR(a.current_balance, current[a.number.str()], 1e-6) << a.number.str();
        ytd_sum += a.ytd_balance;
    }
    EXPECT_NEAR(ytd_sum, 0.0, 1e-6);
    // Each posted account number must be one of the chart's accounts.
    for (const auto& [number, amount] : ytd) {
        const bool known = std::any_of(b.accounts.begin(), b.accounts.end(),
                                       [&](const AccountRecord& a) { return a.number == number; });
        EXPECT_TRUE(known) << "posting to a missing account " << number;
    }
}

TEST(SampleBooks, FullBooksFillTheTablesAndTheirTotalsBalance) {
    const SampleBooks b = make_full_books(11);
    ASSERT_EQ(b.accounts.size(), 800u);
    ASSERT_EQ(b.transactions.size(), 6000u);
    double ytd = 0, current = 0, entry = 0;
    // Starting at 1 compares each account with the one before it; account 0 is not added into
    // either sum.
    for (std::size_t i = 1; i < b.accounts.size(); ++i) {
        EXPECT_LT(b.accounts[i - 1].number, b.accounts[i].number);
        if (b.accounts[i].is_title()) continue;
        ytd += b.accounts[i].ytd_balance;
        current += b.accounts[i].current_balance;
    }
    // To the cent: each balance is a 6-byte real of some 12 digits.
    EXPECT_NEAR(ytd, 0.0, 0.005);
    EXPECT_NEAR(current, 0.0, 0.005);
    for (const TransactionRecord& t : b.transactions) {
        // A non-zero search_chart result means the posting's account exists in the chart.
        EXPECT_NE(search_chart(b.accounts, t.account.view()), 0) << t.account.str();
        entry += t.amount;
    }
    EXPECT_NEAR(entry, 0.0, 0.005);
}

TEST(SampleBooks, MadeAsANewDirectoryThatTheLedgerLoads) {
    test::TempDir parent;
    const std::string dir = parent.file("books");
    ASSERT_EQ(create_sample_directory(dir, 11), "");

    test::Harness h;
    Ledger l(h.ui);
    h.ui.settings.data_path = dir + "/";
    // The data path needs its trailing "/" before set_file_names builds the file names that the
    // two loads read.
    set_file_names(l);
    load_chart(l);
    load_transactions(l);
    ASSERT_GT(l.account_count(), 30);
    // The chart loads with the no_gl_printed marker as its last record.
    EXPECT_EQ(l.accounts.back().description, no_gl_printed);  // no new period offered at start-up
    EXPECT_EQ(l.accounts[1].description.str(), "MAPLE STREET BAKERY        ");
    EXPECT_NEAR(l.transaction_total, 0.0, 1e-6);
    EXPECT_EQ(l.transactions[1].date, "1180");
    // The marker is dropped so that only accounts remain when the sales base is sought.
    l.accounts.pop_back();
    // The statements find sales to take percentages of.
    const SalesBase base = find_sales_base(l);
    // The base is one percent of the sales: 3900 + 1500 + 4200 + 3600 = 13200, so base.current is
    // 132.00, and a percentage is an amount divided by it.
    EXPECT_NEAR(base.current, (3900.00 + 1500.00 + 4200.00 + 3600.00) / 100, 1e-9);

    // An existing directory, a user's own, is left alone.
    parent.write("mine", {});
    // A plain file is in the way, so creation is refused with a message and the file stays empty.
    EXPECT_NE(create_sample_directory(parent.file("mine"), 11), "");
    EXPECT_EQ(parent.read("mine").size(), 0u);
    // The directory just created is now existing too, so a second call is refused.
    EXPECT_NE(create_sample_directory(dir, 11), "");
}

}  // namespace
}  // namespace books::ledger
