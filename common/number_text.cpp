#include "common/number_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/real48.h"

namespace books {

namespace {

std::string pad_left(std::string s, int width) {
    if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

// Exact-enough decimal digits of `mag` (> 0): returns the digit string and
// the position of the decimal point counted from the first digit.
struct Digits {
    std::string d;  // significant digits, at most 12 kept
    int point;      // number of digits before the decimal point (may be <= 0)
};

Digits significant_digits(double mag) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.40e", mag);
    // buf: D.DDDD...e[+-]XX
    Digits out;
    out.d.push_back(buf[0]);
    const char* p = buf + 2;
    while (*p != 'e' && out.d.size() < 12) out.d.push_back(*p++);
    while (*p != 'e') ++p;
    out.point = std::atoi(p + 1) + 1;
    return out;
}

// Digits of `mag` rounded at `decimals` places, as integer-part and
// fraction-part strings, by the 12-significant-digit rule.
void fixed_digits(double mag, int decimals, std::string& whole, std::string& frac) {
    Digits dg = significant_digits(mag);
    // Lay out every digit from the first integer position to `decimals`+1
    // places after the point; digits beyond the 12 kept are zero.
    std::string all;  // integer digits then fraction digits
    const int int_digits = std::max(dg.point, 1);
    for (int pos = 0; pos < int_digits + decimals + 1; ++pos) {
        // digit index within dg.d for this position
        const int idx = pos - (int_digits - dg.point);
        all.push_back(idx >= 0 && idx < static_cast<int>(dg.d.size()) ? dg.d[static_cast<std::size_t>(idx)] : '0');
    }
    const bool round_up = all.back() >= '5';
    all.pop_back();
    if (round_up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) ++all[static_cast<std::size_t>(i)];
        else all.insert(0, 1, '1');
    }
    whole = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
    frac = all.substr(all.size() - static_cast<std::size_t>(decimals));
    // Drop leading zeros of the integer part but keep one.
    const auto nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
}

constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// floor(mag x 10^k) for a stored 6-byte real 0 <= mag < 2^37 and k <= 7, in
// whole numbers: mag is m x 2^e with m below 2^40, so m x 10^k stays below
// 2^64 and e is negative; the shift drops exactly the fraction.
std::uint64_t scaled_whole(double mag, int k) {
    if (mag == 0.0) return 0;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(mag);
    const std::uint64_t m = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) >> 13;
    const int shift = 1075 - 13 - static_cast<int>(bits >> 52);
    return shift >= 64 ? 0 : (m * kPow10[k]) >> shift;
}

}  // namespace

void append_real_text(std::string& out, double value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, 11);
    const double v = round_real48(value);
    const double mag = std::fabs(v);
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = end;
    std::string slow;
    if (decimals <= 6 && mag * static_cast<double>(kPow10[decimals]) < 1e11) {
        // The everyday figure: it fits in 12 digits together with one digit
        // past the last decimal kept, so truncation to 12 digits cannot
        // matter and the exact product decides the rounding. Written from
        // its last digit into a buffer: reports print tens of thousands.
        std::uint64_t q = scaled_whole(mag, decimals + 1);
        q = q / 10 + (q % 10 >= 5 ? 1 : 0);
        for (int i = 0; i < decimals; ++i, q /= 10) *--p = static_cast<char>('0' + q % 10);
        if (decimals > 0) *--p = '.';
        do *--p = static_cast<char>('0' + q % 10);
        while ((q /= 10) != 0);
        if (v < 0) *--p = '-';
    } else {
        std::string whole, frac;
        fixed_digits(mag, decimals, whole, frac);
        slow = (v < 0 ? "-" : "") + whole + (decimals > 0 ? "." + frac : "");
    }
    const std::string_view text = slow.empty() ? std::string_view(p, static_cast<std::size_t>(end - p)) : slow;
    if (width > 0 && static_cast<std::size_t>(width) > text.size())
        out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
}

std::string real_to_text(double value, int width, int decimals) {
    std::string s;
    append_real_text(s, value, width, decimals);
    return s;
}

std::string integer_to_text(long value, int width) { return pad_left(std::to_string(value), width); }

double text_to_real(std::string_view digits) {
    double v = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    return v;
}

std::optional<long> whole_number(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<std::int16_t> text_to_integer(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
        if (v > 32768) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > 32767) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

std::string format_amount_grouped(double value, int width) {
    const char sign = value < real48c::fine_sign_limit() ? '-' : ' ';
    std::string t;
    append_real_text(t, std::fabs(value), 0, 2);
    // Commas before positions L-5 and L-8 (counted from 1) of the text.
    const std::size_t len = t.size();
    const std::size_t grouped = len + (len > 6 ? 1 : 0) + (len > 9 ? 1 : 0);
    if (static_cast<int>(grouped) > width) {  // a blank, width - 1 ">" and a blank
        std::string overflow(static_cast<std::size_t>(std::max(width, 1)) + 1, '>');
        overflow.front() = overflow.back() = ' ';
        return overflow;
    }
    std::string out(static_cast<std::size_t>(width) - grouped, ' ');
    out.reserve(static_cast<std::size_t>(width) + 1);
    for (std::size_t i = 0; i < len; ++i) {
        if ((len > 6 && i == len - 6) || (len > 9 && i == len - 9)) out.push_back(',');
        out.push_back(t[i]);
    }
    out.push_back(sign);
    return out;
}

namespace {
char sign_column(double value, SignRule rule) {
    const double limit = rule == SignRule::ledger ? real48c::ledger_sign_limit() : real48c::fine_sign_limit();
    return value < limit ? '-' : ' ';
}
}  // namespace

std::string format_amount_signed(double value, SignRule rule, int width) {
    return real_to_text(std::fabs(value), width, 2) + sign_column(value, rule);
}

std::string screen_figure(std::string_view figure, int width, int longest) {
    longest = std::clamp(longest, 0, std::max(width, 0));
    if (static_cast<int>(figure.size()) <= longest) return pad_left(std::string(figure), width);
    return pad_left(std::string(static_cast<std::size_t>(longest), '*'), width);
}

std::string screen_amount_signed(double value, SignRule rule, int width) {
    return screen_figure(real_to_text(std::fabs(value), 0, 2), width) + sign_column(value, rule);
}

}  // namespace books
