#include "ledger/ofx_reader_lines.h"

#include <charconv>
#include <cmath>

namespace books::ledger {

std::string ofx_record(std::initializer_list<std::string_view> fields) {
    std::string out;
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += '\t';
        first = false;
        for (const char c : field) {
            switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
            }
        }
    }
    out += '\n';
    return out;
}

bool read_ofx_record(std::string_view line, std::vector<std::string>& fields) {
    fields.assign(1, std::string());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
            continue;
        }
        if (c != '\\') {
            fields.back() += c;
            continue;
        }
        if (++i == line.size()) return false;
        switch (line[i]) {
        case '\\': fields.back() += '\\'; break;
        case 't': fields.back() += '\t'; break;
        case 'n': fields.back() += '\n'; break;
        case 'r': fields.back() += '\r'; break;
        default: return false;
        }
    }
    return true;
}

std::string ofx_amount_text(double amount) {
    if (std::isnan(amount)) return "nan";
    if (std::isinf(amount)) return amount < 0 ? "-inf" : "inf";
    // The longest: a sign, 309 digits of the largest number, or "0." and
    // 324 places of the smallest.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed);
    if (error != std::errc()) return "nan";  // cannot happen; refused as no number all the same
    return std::string(text, end);
}

}  // namespace books::ledger
