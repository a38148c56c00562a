#include <gtest/gtest.h>

#include "common/chart_search.h"
#include "sample/full_books.h"

namespace books::sample {
namespace {

TEST(FullBooks, FillTheTablesAndTheirTotalsBalance) {
    const FullBooks b = make_full_books(11);
    ASSERT_EQ(b.accounts.size(), 800u);
    ASSERT_EQ(b.transactions.size(), 6000u);
    double ytd = 0, current = 0, entry = 0;
    for (std::size_t i = 0; i < b.accounts.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(b.accounts[i - 1].number, b.accounts[i].number);
        }
        if (b.accounts[i].is_title()) continue;
        ytd += b.accounts[i].ytd_balance;
        current += b.accounts[i].current_balance;
    }
    // To the cent: each balance is a 6-byte real of some 12 digits.
    EXPECT_NEAR(ytd, 0.0, 0.005);
    EXPECT_NEAR(current, 0.0, 0.005);
    std::vector<AccountRecord> chart = b.accounts;
    chart.insert(chart.begin(), AccountRecord::blank());  // the lookup's slot 0
    for (const TransactionRecord& t : b.transactions) {
        EXPECT_NE(search_chart(chart, t.account.view()), 0) << t.account.str();
        entry += t.amount;
    }
    EXPECT_NEAR(entry, 0.0, 0.005);
}

}  // namespace
}  // namespace books::sample
