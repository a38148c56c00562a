#include <gtest/gtest.h>

#include "payables/account_browse.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/harness.h"

namespace books::payables {
namespace {

using test::account;
using test::title_account;

constexpr Position number_at{46, 13}, description_at{51, 13};

struct Browse : test::Harness {
    explicit Browse(std::vector<AccountRecord> chart = {title_account("100", "ASSETS"), account("110", "CASH"),
                                                        account("120", "BANK"), title_account("500", "EXPENSES"),
                                                        account("510", "RENT"), title_account("900", "TOTALS")})
        : Harness(ProgramKind::payables) {
        for (const AccountRecord& a : chart) p.accounts.push_back(a);
    }
    Payables p{ui};
    BrowseResult run(long start, char last_key, const std::string& script) {
        p.current_account = start;
        ui.last_key = last_key;
        keys.type(script);
        return browse_accounts(p, browse_account_number_prompt, number_at, description_at);
    }
};

TEST(AccountBrowse, StepsOverTitleAccountsAndTurnsAtTheEnds) {
    struct Case {
        const char* name;
        long start;
        char last_key;  // the key that ended the "999" entry
        const char* keys;
        const char* number;
        char key;
        long current;
    } cases[] = {
        {"starts on a title account: on down", 1, '9', "{Enter}", "110", key_enter, 2},
        {"current 0 counts as the first", 0, '9', "{Enter}", "110", key_enter, 2},
        {"down over a title account", 2, key_enter, "{Down}{Down}{Enter}", "510", key_enter, 5},
        {"down at the last shown: the title after it turns back", 5, '9', "{Down}{Enter}", "510", key_enter, 5},
        {"up at the first shown: the title before it turns back", 2, '9', "{Up}{Enter}", "110", key_enter, 2},
        {"up over a title account, + chooses", 5, '9', "{Up}+", "120", '+', 3},
        {"main keyboard 8 and 2 move too", 3, '9', "8{Enter}", "110", key_enter, 2},
        {"other keys are read and ignored", 3, '9', "x5{Enter}", "120", key_enter, 3},
        {"Esc ends with the account under the cursor", 2, '9', "{Down}{Esc}", "120", key_esc, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Browse b;
        const BrowseResult r = b.run(c.start, c.last_key, c.keys);
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(b.p.current_account, c.current);
        EXPECT_EQ(b.keys.remaining(), 0u);
    }

    // A pending Up at the first account or Down at the last stays there.
    Browse single({account("110", "CASH")});
    EXPECT_EQ(single.run(1, '2', "{Up}{Down}{Enter}").number, "110");
}

TEST(AccountBrowse, ShowsTheAccountAndBlanksTheDescriptionAtTheEnd) {
    Browse waiting;
    EXPECT_THROW(waiting.run(2, '9', "{Down}"), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(waiting.con, 13, R"(
|                                              120  BANK                         |
)"));
    EXPECT_TRUE(test::rows_are(waiting.con, 20, R"(
|   Use the up and down arrows to find the account number then press <return>    |
)"));
    EXPECT_EQ(waiting.con.at(46, 13).attr, waiting.ui.settings.normal_attr);
    EXPECT_EQ(waiting.con.at(51, 13).attr, waiting.ui.settings.prompt_attr);

    Browse done;
    (void)done.run(2, '9', "{Enter}");
    EXPECT_TRUE(test::rows_are(done.con, 13, R"(
|                                              110                               |
)"));
}

TEST(AccountBrowse, AChartWithNothingToShowEndsAtOnce) {
    for (const auto& chart : {std::vector<AccountRecord>{}, std::vector{title_account("100", "ASSETS")},
                              std::vector{title_account("100", "ASSETS"), title_account("900", "TOTALS")}}) {
        Browse b(chart);
        const BrowseResult r = b.run(1, '9', "");  // no key is read
        EXPECT_EQ(r.number, "");
        EXPECT_EQ(r.key, key_esc);
    }
}

}  // namespace
}  // namespace books::payables
