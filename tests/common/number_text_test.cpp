#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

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

// Everyday figures are written from whole-number arithmetic; the digits are
// those of the exact product of the stored value and a power of ten, which
// 64-bit long doubles also give (a 40-bit value times 10^7 fits in them).
TEST(RealToText, EverydayFiguresAreTheExactProductRounded) {
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const int decimals = static_cast<int>(x % 7);
        // Amounts in cents, and values of every scale below 1e11.
        const double raw = i % 2 == 0 ? static_cast<double>(x % 10000000000000u) / 100.0
                                      : std::ldexp(static_cast<double>(x >> 11), -static_cast<int>(x % 90) - 16);
        const double v = round_real48(i % 3 == 0 ? -raw : raw);
        if (std::fabs(v) * std::pow(10.0, decimals) >= 1e11) continue;
        long double scale = 10;
        for (int k = 0; k < decimals; ++k) scale *= 10;
        auto q = static_cast<std::uint64_t>(static_cast<long double>(std::fabs(v)) * scale);
        q = q / 10 + (q % 10 >= 5 ? 1 : 0);
        std::string digits = std::to_string(q);
        if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        std::string expected = (v < 0 ? "-" : "") + digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
        if (decimals > 0) expected += "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
        ASSERT_EQ(real_to_text(v, 0, decimals), expected) << v << " " << decimals;
    }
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

// A screen cell shows a figure whole or a run of '*', never a part of it.
TEST(ScreenFigure, WholeFigureOrMarkerInTheSameColumns) {
    struct Case {
        const char* figure;
        int width, longest;
        const char* text;
    } cases[] = {
        {"5.00", 9, 9, "     5.00"},
        {"999999.99", 9, 9, "999999.99"},      // fills its cell
        {"1000000.00", 9, 9, "*********"},     // one digit too many
        {"99999.99", 9, 8, " 99999.99"},       // a free column before it
        {"100000.00", 9, 8, " ********"},      // would touch the cell on its left
        {"-10000.00", 9, 8, " ********"},
        {"12345678901.34", 14, 14, "12345678901.34"},
        {"", 3, 3, "   "},
        {"12", 3, 5, " 12"},                    // longest never beyond the width
    };
    for (const Case& c : cases) EXPECT_EQ(screen_figure(c.figure, c.width, c.longest), c.text) << c.figure;
}

TEST(ScreenAmountSigned, LikeTheSignedAmountUntilTheMagnitudeIsTooWide) {
    struct Case {
        double value;
        SignRule rule;
        int width;
        const char* text;
    } cases[] = {
        {-1234.5, SignRule::ledger, 11, "    1234.50-"},
        {-0.0005, SignRule::ledger, 11, "       0.00 "},
        {-0.0005, SignRule::payables, 11, "       0.00-"},
        {99999999.99, SignRule::ledger, 11, "99999999.99 "},
        {100000000.0, SignRule::ledger, 11, "*********** "},
        {-123456789.01, SignRule::payables, 11, "***********-"},
        {-123456789.01, SignRule::ledger, 14, "  123456789.01-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen_amount_signed(c.value, c.rule, c.width), c.text) << c.value;
        if (std::string_view(c.text).find('*') == std::string_view::npos) {  // the usual layout kept
            EXPECT_EQ(screen_amount_signed(c.value, c.rule, c.width), format_amount_signed(c.value, c.rule, c.width));
        }
    }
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
