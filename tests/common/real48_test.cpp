#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/real48.h"

namespace books {
namespace {

struct Constant {
    double value;
    Real48Bytes bytes;
};

// The stored encodings other parts of the system rely on.
const Constant constants[] = {
    {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {0.001, {0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}},
    {-0.001, {0x77, 0x8D, 0x97, 0x6E, 0x12, 0x83}},
    {-0.000000001, {0x63, 0x37, 0x41, 0x5F, 0x70, 0x89}},
    {1e-30, {0x1D, 0x5E, 0xF7, 0x5F, 0x42, 0x22}},
    {100000000.0, {0x9B, 0x00, 0x00, 0x20, 0xBC, 0x3E}},
    {0.0, {0, 0, 0, 0, 0, 0}},
};

TEST(Real48, ConstantsEncodeAndDecodeExactly) {
    for (const Constant& c : constants) {
        EXPECT_EQ(encode_real48(c.value), c.bytes) << c.value;
        EXPECT_EQ(encode_real48(decode_real48(c.bytes)), c.bytes) << c.value;
        EXPECT_NEAR(decode_real48(c.bytes), c.value, std::abs(c.value) * 1e-11) << c.value;
    }
}

TEST(Real48, ExponentZeroReadsAsZeroWhateverTheFraction) {
    EXPECT_EQ(decode_real48({0, 0xFF, 0x12, 0x34, 0x56, 0x80}), 0.0);
    EXPECT_EQ(decode_real48({0, 0, 0, 0, 0, 0}), 0.0);
}

TEST(Real48, TitleMarkerIsRecognisedByItsStoredValueOnly) {
    EXPECT_DOUBLE_EQ(real48c::title_marker(), 9.999999999998824e-31);
    EXPECT_TRUE(is_title_marker(decode_real48(real48c::title_marker_bytes)));
    EXPECT_FALSE(is_title_marker(1e-30));  // a separately written 1E-30 differs
    EXPECT_FALSE(is_title_marker(0.0));
}

TEST(Real48, StoresRoundToTheNearestSixByteReal) {
    Real48 r = 0.1;
    EXPECT_NE(static_cast<double>(r), 0.1);  // 40 bits of significand, not 53
    EXPECT_NEAR(static_cast<double>(r), 0.1, 1e-12);
    EXPECT_EQ(Real48::from_bytes(r.bytes()), r);
    r += 0.2;
    EXPECT_EQ(static_cast<double>(r), round_real48(static_cast<double>(Real48(0.1)) + 0.2));
    EXPECT_EQ(encode_real48(1e-40), (Real48Bytes{0, 0, 0, 0, 0, 0}));  // below the smallest
}

// Rounding is storing and reading back, for every kind of value: ordinary
// amounts, halves of the last bit kept, carries into the exponent, values
// below the smallest and beyond the largest 6-byte real.
TEST(Real48, RoundingIsStoringAndReadingBack) {
    std::vector<double> values = {0.0, -0.0, 1e-40, 3e-39, 2.9387358770557188e-39, 1e38, 1.7e38, 1e300,
                                  std::numeric_limits<double>::infinity(), std::nan(""), 0.1, -0.1,
                                  1.0 + std::ldexp(1.0, -40), 2.0 - std::ldexp(1.0, -41), -12345.675};
    std::uint64_t x = 88172645463325252u;  // xorshift: doubles of every exponent and fraction
    for (int i = 0; i < 100000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const double d = std::bit_cast<double>(x);
        if (std::isfinite(d)) values.push_back(d);
        values.push_back(static_cast<double>(x % 100000000000u) / 100.0);
    }
    for (const double v : values) {
        const double expected = decode_real48(encode_real48(v));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(round_real48(v)), std::bit_cast<std::uint64_t>(expected)) << v;
    }
}

TEST(Real48, ZeroToleranceIsThousandth) {
    EXPECT_TRUE(is_zero_amount(0.0009));
    EXPECT_TRUE(is_zero_amount(-0.0005));
    EXPECT_FALSE(is_zero_amount(0.0011));
    EXPECT_FALSE(is_zero_amount(-0.01));
}

}  // namespace
}  // namespace books
