#include "payroll/employer_entry.h"

#include <cmath>
#include <cstdlib>

namespace books::payroll {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string hex_text(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char b : bytes) {
        const auto v = static_cast<unsigned char>(b);
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

std::string bytes_from_hex(std::string_view typed) {
    std::string out;
    for (std::size_t i = 0; i < typed.size(); i += 2) {
        const std::string_view pair = typed.substr(i, 2);
        if (pair == "  ") continue;
        const int hi = hex_digit(pair[0]);
        const int lo = pair.size() == 2 ? hex_digit(pair[1]) : -1;
        out += static_cast<char>(hi < 0 || lo < 0 ? 0 : hi * 16 + lo);
    }
    return out;
}

std::optional<double> read_decimal(std::string_view typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string text(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    int digits = 0, points = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') ++digits;
        else if (text[i] == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace books::payroll
