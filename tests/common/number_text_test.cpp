#include <gtest/gtest.h>

#include "common/number_text.h"
#include "common/real48.h"

namespace books {
namespace {

TEST(RealToText, RoundsHalvesAwayFromZeroAndKeepsTheSign) {
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {-0.001, 0, 2, "-0.00"},   // sign kept on a magnitude that rounds to zero
        {0.5, 0, 2, "0.50"},       // one 0 before the point
        {1234.5, 10, 2, "   1234.50"},
        {0.125, 0, 2, "0.13"},     // exactly representable half
        {0.005, 0, 2, "0.01"},     // the stored value is a hair above 0.005
        {9.999, 0, 2, "10.00"},    // carry adds a digit
        {12345678901.0, 5, 0, "12345678901"},  // never cut
        {1234567890123.45, 0, 2, "1234567890120.00"},  // 12 significant digits, the rest zeros
        {1234567890.125, 0, 2, "1234567890.12"},  // the 5 is the 13th digit: cut before rounding
        {123456789012.5, 0, 0, "123456789012"},
        {12345678901.5, 0, 0, "12345678902"},  // the 5 is the 12th digit: kept, rounds up
        {7.0, 4, 0, "   7"},
        {1.0 / 3.0, 0, 11, "0.33333333333"},
        {3.25, 0, 15, "3.25000000000"},  // decimals capped at 11
        {0.0, 6, 2, "  0.00"},
        {-1234.625, 10, 2, "  -1234.63"},  // an exact half; the sign inside the width
        {0.5, 0, 0, "1"},
        {0.0004, 0, 3, "0.000"},
        {12345678.91, 14, 2, "   12345678.91"},
        {0.04, 2, 2, "0.04"},  // a figure wider than its width is never cut
    };
    for (const Case& c : cases) EXPECT_EQ(real_to_text(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(AmountGrouped, CommasSignColumnAndOverflow) {
    struct Case {
        double value;
        int width;
        const char* text;
    } cases[] = {
        {-1234567.891, 12, "1,234,567.89-"},
        {5.0, 12, "        5.00 "},
        {1234567890.0, 10, " >>>>>>>>> "},
        {1234.5, 9, " 1,234.50 "},
        {123.45, 6, "123.45 "},
        {-0.0000000005, 6, "  0.00 "},  // above the -0.000000001 sign limit
        {-0.005, 6, "  0.01-"},
        {999999.99, 10, "999,999.99 "},
    };
    for (const Case& c : cases) EXPECT_EQ(format_amount_grouped(c.value, c.width), c.text) << c.value;
}

TEST(AmountSigned, SignLimitDiffersBetweenLedgerAndPayables) {
    EXPECT_EQ(format_amount_signed(-0.0005, SignRule::ledger), "       0.00 ");
    EXPECT_EQ(format_amount_signed(-0.0005, SignRule::payables), "       0.00-");
    EXPECT_EQ(format_amount_signed(-1234.5, SignRule::ledger), "    1234.50-");
    EXPECT_EQ(format_amount_signed(1234.5, SignRule::payables), "    1234.50 ");
}

TEST(IntegerText, AlignsAndConverts) {
    EXPECT_EQ(integer_to_text(-42, 5), "  -42");
    EXPECT_EQ(integer_to_text(12345, 0), "12345");
    EXPECT_EQ(text_to_real("123456789012"), 123456789012.0);
    EXPECT_EQ(text_to_real(""), 0.0);
    struct Case {
        const char* text;
        std::optional<std::int16_t> value;
    } cases[] = {{"15", 15}, {"-3", -3}, {"+7", 7}, {"32767", 32767}, {"-32768", -32768},
                 {"32768", std::nullopt}, {"C:", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
                 {"1a", std::nullopt}, {" 1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(text_to_integer(c.text), c.value) << c.text;

    // Whole numbers: digits only, at most nine.
    struct Whole {
        const char* text;
        std::optional<long> value;
    } wholes[] = {{"0099", 99}, {"999999999", 999999999}, {"1234567890", std::nullopt}, {"", std::nullopt},
                  {"-1", std::nullopt}, {"1 2", std::nullopt}, {" 7", std::nullopt}, {"12a", std::nullopt}};
    for (const Whole& w : wholes) EXPECT_EQ(whole_number(w.text), w.value) << w.text;
}

}  // namespace
}  // namespace books
