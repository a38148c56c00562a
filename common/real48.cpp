#include "common/real48.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace books {

namespace {
constexpr std::uint64_t kFractionScale = std::uint64_t{1} << 39;
}

Real48Bytes encode_real48(double value) {
    Real48Bytes out;
    store_real48(value, out.data());
    return out;
}

void store_real48(double value, std::uint8_t* out) {
    std::memset(out, 0, 6);
    if (value == 0.0 || !std::isfinite(value)) return;
    // Work on the double's bits: its 52-bit significand is rounded to the
    // 39 bits kept, halves up (away from zero); a carry runs on into the
    // exponent, as (1 + f) reaching 2 must.
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
    if ((bits >> 52) == 0) return;  // subnormal: far below the smallest 6-byte real
    constexpr int dropped = 52 - 39;
    bits += std::uint64_t{1} << (dropped - 1);
    int e = static_cast<int>(bits >> 52) - 1023 + 129;
    std::uint64_t f = (bits >> dropped) & (kFractionScale - 1);
    if (e <= 0) return;  // below the smallest 6-byte real
    if (e > 255) {         // beyond the largest: the programs never make one
        e = 255;
        f = kFractionScale - 1;
    }
    if (value < 0) f |= kFractionScale;
    out[0] = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(f >> (8 * i));
}

double decode_real48(const Real48Bytes& b) {
    if (b[0] == 0) return 0.0;
    std::uint64_t raw = 0;
    for (int i = 4; i >= 0; --i) raw = (raw << 8) | b[1 + i];
    // (1 + f / 2^39) x 2^(e - 129) is a double with exponent e - 129 + 1023
    // and f as the top 39 of its 52 fraction bits: built directly, exactly.
    const std::uint64_t sign = (raw & kFractionScale) != 0 ? std::uint64_t{1} << 63 : 0;
    const std::uint64_t f = raw & (kFractionScale - 1);
    return std::bit_cast<double>(sign | (std::uint64_t{b[0]} + 1023 - 129) << 52 | f << (52 - 39));
}

// What store_real48 then decode_real48 give, on the double's bits alone:
// reports call this for every figure they print.
double round_real48(double value) {
    if (value == 0.0 || !std::isfinite(value)) return 0.0;
    const std::uint64_t sign = std::bit_cast<std::uint64_t>(value) & (std::uint64_t{1} << 63);
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
    if ((bits >> 52) == 0) return 0.0;
    constexpr int dropped = 52 - 39;
    bits += std::uint64_t{1} << (dropped - 1);
    const int e = static_cast<int>(bits >> 52) - 1023 + 129;
    if (e <= 0) return 0.0;
    if (e > 255) bits = (std::uint64_t{255} + 1023 - 129) << 52 | ((kFractionScale - 1) << dropped);
    return std::bit_cast<double>(sign | (bits & ~((std::uint64_t{1} << dropped) - 1)));
}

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
