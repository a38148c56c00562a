// The 6-byte floating-point value in which every amount, rate, percent and
// balance is kept, in memory and on disk.
#pragma once

#include <array>
#include <cstdint>

namespace books {

using Real48Bytes = std::array<std::uint8_t, 6>;

// Nearest value a 6-byte real can hold (magnitudes below the smallest one
// become 0). Every value stored in a record passes through this.
double round_real48(double value);

Real48Bytes encode_real48(double value);
// The same six bytes written straight into a record.
void store_real48(double value, std::uint8_t* out);
double decode_real48(const Real48Bytes& bytes);

// A value that is always a 6-byte real: every assignment rounds, so records
// hold exactly what a save writes and a load reads back.
class Real48 {
public:
    constexpr Real48() = default;
    Real48(double value) : value_(round_real48(value)) {}  // NOLINT: stores round
    operator double() const { return value_; }               // NOLINT
    Real48& operator+=(double d) { return *this = value_ + d; }
    Real48& operator-=(double d) { return *this = value_ - d; }

    // A decoded value is already a 6-byte real: no second rounding.
    static Real48 from_bytes(const Real48Bytes& b) { return Real48(Exact{}, decode_real48(b)); }
    Real48Bytes bytes() const { return encode_real48(value_); }

private:
    struct Exact {};
    Real48(Exact, double value) : value_(value) {}
    double value_ = 0.0;
};

// Values with fixed meanings across the system (nearest 6-byte reals).
namespace real48c {
inline constexpr Real48Bytes hundred_bytes{0x87, 0x00, 0x00, 0x00, 0x00, 0x48};
inline constexpr Real48Bytes title_marker_bytes{0x1D, 0x5E, 0xF7, 0x5F, 0x42, 0x22};
double title_marker();       // balance of a title account
double zero_tolerance();     // 0.001: amounts below it count as zero
double ledger_sign_limit();  // -0.001
double fine_sign_limit();    // -0.000000001
}  // namespace real48c

// An amount counts as zero when its magnitude is below 0.001.
bool is_zero_amount(double value);
// A title account's balances hold exactly the stored marker.
bool is_title_marker(double value);

}  // namespace books
