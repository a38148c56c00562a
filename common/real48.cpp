#include "common/real48.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace books {

namespace {
constexpr std::uint64_t kFractionScale = std::uint64_t{1} << 39;
constexpr int kDropped = 52 - 39;  // significand bits a double has beyond a 6-byte real's

// A 6-byte real in parts: its exponent byte (0 for zero), its 39 fraction
// bits and its sign.
struct Parts {
    int e = 0;
    std::uint64_t f = 0;
    bool negative = false;
};

// The 6-byte real nearest `value`, on the double's bits: its 52-bit
// significand is rounded to the 39 bits kept, halves up (away from zero); a
// carry runs on into the exponent, as (1 + f) reaching 2 must.
Parts nearest(double value) {
    if (value == 0.0 || !std::isfinite(value)) return {};
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
    if ((bits >> 52) == 0) return {};  // subnormal: far below the smallest 6-byte real
    bits += std::uint64_t{1} << (kDropped - 1);
    const int e = static_cast<int>(bits >> 52) - 1023 + 129;
    if (e <= 0) return {};  // below the smallest 6-byte real
    if (e > 255) return {255, kFractionScale - 1, value < 0};  // beyond the largest: never made
    return {e, (bits >> kDropped) & (kFractionScale - 1), value < 0};
}

// (1 + f / 2^39) x 2^(e - 129) is a double with exponent e - 129 + 1023 and
// f as the top 39 of its 52 fraction bits: built directly, exactly.
double to_double(const Parts& p) {
    if (p.e == 0) return 0.0;
    const std::uint64_t sign = p.negative ? std::uint64_t{1} << 63 : 0;
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(p.e) + 1023 - 129) << 52 | p.f << kDropped);
}
}  // namespace

Real48Bytes encode_real48(double value) {
    Real48Bytes out;
    store_real48(value, out.data());
    return out;
}

void store_real48(double value, std::uint8_t* out) {
    std::memset(out, 0, 6);
    const Parts p = nearest(value);
    if (p.e == 0) return;
    const std::uint64_t f = p.f | (p.negative ? kFractionScale : 0);
    out[0] = static_cast<std::uint8_t>(p.e);
    for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(f >> (8 * i));
}

double decode_real48(const Real48Bytes& b) {
    std::uint64_t raw = 0;
    for (int i = 4; i >= 0; --i) raw = (raw << 8) | b[1 + i];
    return to_double({b[0], raw & (kFractionScale - 1), (raw & kFractionScale) != 0});
}

// What store_real48 then decode_real48 give, without the bytes between:
// reports call this for every figure they print.
double round_real48(double value) { return to_double(nearest(value)); }

namespace real48c {
double title_marker() {
    static const double v = decode_real48(title_marker_bytes);
    return v;
}
double zero_tolerance() {
    static const double v = round_real48(0.001);
    return v;
}
double ledger_sign_limit() {
    static const double v = round_real48(-0.001);
    return v;
}
double fine_sign_limit() {
    static const double v = round_real48(-0.000000001);
    return v;
}
}  // namespace real48c

bool is_zero_amount(double value) { return std::fabs(value) < real48c::zero_tolerance(); }
bool is_title_marker(double value) { return value == real48c::title_marker(); }

}  // namespace books
