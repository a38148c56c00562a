// The lines books-ofx writes for an OFX file and the ledger reads back:
// texts with the characters that part fields and lines, amounts as exact
// decimal text, and the statement the ledger makes of them, with the
// rules the import keeps (one account, every transaction with its date and
// an amount the books can hold).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ledger/bank_ofx.h"
#include "ledger/ofx_reader_lines.h"

namespace books::ledger {
namespace {

TEST(OfxReaderLines, TextsComeBackAsTheyWereWritten) {
    // Each character that parts fields or lines, and the backslash that
    // escapes them, alone, together and at either end of a field.
    const std::vector<std::string> texts = {
        "", "plain", "a\\b", "c\td", "e\nf", "g\rh", "\\", "\\t", "\\\\n", "\t\n\r\\", "end\\", "\ttab first",
        "caf\xC3\xA9 \x01 control"};
    for (const std::string& text : texts) {
        const std::string line = ofx_record({"transaction", text, "after"});
        ASSERT_EQ(line.back(), '\n') << text;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << text;  // one line, whatever the text
        std::vector<std::string> fields;
        ASSERT_TRUE(read_ofx_record(std::string_view(line).substr(0, line.size() - 1), fields)) << text;
        EXPECT_EQ(fields, (std::vector<std::string>{"transaction", text, "after"})) << text;
    }
    EXPECT_EQ(ofx_record({"x", "a\\b", "c\td", "e\nf", "g\rh"}), "x\ta\\\\b\tc\\td\te\\nf\tg\\rh\n");

    // A backslash that starts no escape is not books-ofx's.
    std::vector<std::string> fields;
    for (const char* bad : {"a\\x", "trailing\\", "\\N", "a\\\\\\"}) EXPECT_FALSE(read_ofx_record(bad, fields)) << bad;
}

TEST(OfxReaderLines, AmountsAreExactDecimalTextWithoutExponent) {
    struct Case {
        double amount;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {-45.10, "-45.1"},   {1834.90, "1834.9"}, {0.125, "0.125"}, {-120.0, "-120"}, {0.0, "0"},
        {0.1, "0.1"},        {123456789.12, "123456789.12"},  {1e20, "100000000000000000000"},
        {999999999999999.99, "1000000000000000"},  // the nearest number the library can hold
        {std::nan(""), "nan"}, {inf, "inf"},        {-inf, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(ofx_amount_text(c.amount), c.text) << c.text;
    // The largest number in full: 309 digits, no exponent, no point.
    const std::string largest = ofx_amount_text(std::numeric_limits<double>::max());
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(largest.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(largest.substr(0, 6), "179769");
}

const std::string version = std::string(ofx_reader_version) + "\n";
const std::string account = "account\t121000248  4455667788\n";

TEST(OfxReaderOutput, AStatementWithItsTextsAndBalance) {
    const std::string output = version + account + "balance\t1834.9\n" +
                               "transaction\t2026-11-28\t-45.1\tSHELL\\tOIL 5744\tSPRINGFIELD IL\t\t\t2026112801\n"
                               "transaction\t2026-11-30\t-120\tCHECK 1043\t\t1043\tR77\t2026113002\n"
                               "transaction\t2026-11-30\t7\t\tINTEREST\\\\PAID\t\tR78\tX\\n1\n"
                               "transaction\t2026-12-01\t0.5\tCARD FEE\tFEE\t\t\t\n" + account;
    const Statement st = read_ofx_reader_output(output, "bank.ofx");
    EXPECT_EQ(st.file, "bank.ofx");
    EXPECT_EQ(st.where, "transaction");
    EXPECT_EQ(st.closing_balance, 183490);
    struct Line {
        int line;
        int ymd;
        Cents amount;
        const char *description, *reference, *id;
    };
    const Line expected[] = {
        {1, 20261128, -4510, "SHELL\tOIL 5744 SPRINGFIELD IL", "", "2026112801"},
        {2, 20261130, -12000, "CHECK 1043", "1043", "2026113002"},  // the check number before the reference
        {3, 20261130, 700, "INTEREST\\PAID", "R78", "X\n1"},         // the memo alone when there is no name
        {4, 20261201, 50, "CARD FEE", "", ""},                       // a memo the name holds is not repeated
    };
    ASSERT_EQ(st.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < st.lines.size(); ++i) {
        const StatementLine& l = st.lines[i];
        const Line& e = expected[i];
        EXPECT_EQ(l.line, e.line);
        EXPECT_EQ(l.date.year * 10000 + l.date.month * 100 + l.date.day, e.ymd) << e.line;
        EXPECT_EQ(l.amount, e.amount) << e.line;
        EXPECT_EQ(l.description, e.description) << e.line;
        EXPECT_EQ(l.reference, e.reference) << e.line;
        EXPECT_EQ(l.id, e.id) << e.line;
    }
}

TEST(OfxReaderOutput, AmountsToTheCentWhateverTheirSize) {
    struct Case {
        const char* text;
        Cents cents;
    };
    const Case cases[] = {
        {"-45.1", -4510}, {"7", 700}, {"0", 0}, {"-0", 0},
        {"0.125", 13}, {"-0.125", -13}, {"0.1249999", 12}, {"2.675", 268},  // half a cent away from zero
        {"0.005", 1}, {"0.0049", 0},
        {"999999999999999.99", 99999999999999999}, {"-999999999999999.994", -99999999999999999},
        {"000000000000000000001.5", 150},  // leading zeros are no digits of the amount
    };
    for (const Case& c : cases) {
        const std::string output = version + account + "transaction\t2026-11-28\t" + c.text + "\tA\t\t\t\t1\n";
        const Statement st = read_ofx_reader_output(output, "bank.ofx");
        ASSERT_EQ(st.lines.size(), 1u) << c.text;
        EXPECT_EQ(st.lines[0].amount, c.cents) << c.text;
        const Statement balance = read_ofx_reader_output(version + "balance\t" + c.text + "\n", "bank.ofx");
        EXPECT_EQ(balance.closing_balance, c.cents) << c.text;
    }
}

TEST(OfxReaderOutput, WhatCannotComeInIsRefusedNamingIt) {
    struct Case {
        std::string output;
        const char* message;
    };
    const std::string good = "transaction\t2026-11-28\t-45.1\tSHELL\t\t\t\tF1\n";
    const std::string largest = std::string(309, '9');
    const Case cases[] = {
        // Transactions the import has always refused, by their number.
        {version + account + "transaction\t\t-45.1\tSHELL\t\t\t\tF1\n", "bank.ofx transaction 1 (F1) has no date"},
        {version + account + good + "transaction\t2026-11-28\t\tSHELL\t\t\t\tF2\n",
         "bank.ofx transaction 2 (F2) has no amount"},
        {version + account + "transaction\t\t\tSHELL\t\t\t\t\n" + good, "bank.ofx transaction 1 has no date"},
        {version + account + good + "transaction\t\t\tA\t\t\t\tF2\ntransaction\t2026-11-28\t\tB\t\t\t\tF3\n",
         "bank.ofx transaction 2 (F2) has no date"},  // the first of two
        // Amounts no cents stand for: not a number, or too large for the books.
        {version + account + "transaction\t2026-11-28\tnan\tSHELL\t\t\t\tF1\n",
         "bank.ofx transaction 1 (F1) has an amount that is not a number"},
        {version + account + good + "transaction\t2026-11-28\t-inf\tSHELL\t\t\t\tF2\n",
         "bank.ofx transaction 2 (F2) has an amount that is not a number"},
        {version + account + "transaction\t2026-11-28\t1000000000000000\tSHELL\t\t\t\tF1\n",
         "bank.ofx transaction 1 (F1) has an amount that has more than 15 digits before the point"},
        {version + account + "transaction\t2026-11-28\t-" + largest + "\tSHELL\t\t\t\tF1\n",
         "bank.ofx transaction 1 (F1) has an amount that has more than 15 digits before the point"},
        {version + account + "balance\tnan\n" + good, "bank.ofx: the closing balance is not a number"},
        {version + account + "balance\t" + largest + ".5\n" + good,
         "bank.ofx: the closing balance has more than 15 digits before the point"},
        // Two accounts, whatever lines name them.
        {version + account + good + "account\t121000248  9988776655\n",
         "bank.ofx: holds the statements of 2 accounts; import one account's at a time"},
        // Lines that are not books-ofx's.
        {"", "bank.ofx: books-ofx wrote nothing"},
        {account + good, "bank.ofx: line 1 of what books-ofx wrote cannot be read"},
        {"books-ofx 2\n" + account + good, "bank.ofx: line 1 of what books-ofx wrote cannot be read"},
        {version + account + "colour\tblue\n", "bank.ofx: line 3 of what books-ofx wrote cannot be read"},
        {version + account + "account\n", "bank.ofx: line 3 of what books-ofx wrote cannot be read"},
        {version + "transaction\t2026-11-28\t-45.1\tSHELL\t\t\tF1\n",
         "bank.ofx: line 2 of what books-ofx wrote cannot be read"},  // a field short
        {version + "transaction\t2026-11-28\t-45.1\tSH\\ELL\t\t\t\tF1\n",
         "bank.ofx: line 2 of what books-ofx wrote cannot be read"},
        {version + "transaction\t2026-13-01\t-45.1\tSHELL\t\t\t\tF1\n",
         "bank.ofx: line 2 of what books-ofx wrote cannot be read"},
        {version + "transaction\t28.11.2026\t-45.1\tSHELL\t\t\t\tF1\n",
         "bank.ofx: line 2 of what books-ofx wrote cannot be read"},
        {version + account + good.substr(0, good.size() - 1),
         "bank.ofx: line 3 of what books-ofx wrote cannot be read"},  // cut off before its newline
    };
    for (const Case& c : cases) {
        try {
            (void)read_ofx_reader_output(c.output, "bank.ofx");
            ADD_FAILURE() << c.message << ": read";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
    // Amount texts that are no numbers, each in a transaction and as the balance.
    for (const char* text : {"1.", ".5", "-", "+5", "1e5", "1,5", "0x10", " 5", "5 ", "--5", "1.2.3", "inf"}) {
        try {
            (void)read_ofx_reader_output(version + "transaction\t2026-11-28\t" + text + "\tA\t\t\t\tF1\n", "bank.ofx");
            ADD_FAILURE() << text << ": read";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message, "bank.ofx transaction 1 (F1) has an amount that is not a number") << text;
        }
        try {
            (void)read_ofx_reader_output(version + "balance\t" + text + "\n", "bank.ofx");
            ADD_FAILURE() << text << ": read";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message, "bank.ofx: the closing balance is not a number") << text;
        }
    }
}

}  // namespace
}  // namespace books::ledger
