#include <gtest/gtest.h>

#include <cmath>

#include "common/real48.h"

namespace books {
namespace {

struct Rounding {
    double value;
    Real48Bytes bytes;
};

// Where rounding to the 39 kept fraction bits decides: halves go up, a
// carry out of the fraction raises the exponent, and the ends of the range.
const Rounding roundings[] = {
    {1 + std::ldexp(1.0, -40), {0x81, 0x01, 0, 0, 0, 0x00}},                            // half: up
    {1 + std::ldexp(1.0, -40) - std::ldexp(1.0, -52), {0x81, 0x00, 0, 0, 0, 0x00}},     // below half: down
    {-(1 + std::ldexp(1.0, -40)), {0x81, 0x01, 0, 0, 0, 0x80}},                         // away from zero
    {1 + std::ldexp(3.0, -40), {0x81, 0x02, 0, 0, 0, 0x00}},                            // 1.5 ulp: up to 2
    {2 - std::ldexp(1.0, -41), {0x82, 0x00, 0, 0, 0, 0x00}},                            // carry into the exponent
    {-(2 - std::ldexp(1.0, -41)), {0x82, 0x00, 0, 0, 0, 0x80}},
    {std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},                                     // the smallest
    {std::ldexp(1.0, -129), {0, 0, 0, 0, 0, 0}},                                        // below it
    {std::ldexp(2 - std::ldexp(1.0, -41), -129), {0x01, 0, 0, 0, 0, 0}},                // rounds up into range
    {1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},                                       // held at the largest
    {5e-324, {0, 0, 0, 0, 0, 0}},
};

TEST(Real48Rounding, HalvesCarriesAndTheEndsOfTheRange) {
    for (const Rounding& r : roundings) EXPECT_EQ(encode_real48(r.value), r.bytes) << r.value;
}

TEST(Real48Rounding, ReadingStoredBytesKeepsTheirValue) {
    for (const Rounding& r : roundings) {
        const Real48 v = Real48::from_bytes(r.bytes);
        EXPECT_EQ(static_cast<double>(v), decode_real48(r.bytes));
        EXPECT_EQ(v.bytes(), r.bytes);
    }
}

}  // namespace
}  // namespace books
