#include "ledger/bank_csv.h"

#include <array>
#include <vector>

namespace books::ledger {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int days_in_month(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Blanks, tabs and the no-break spaces of UTF-8 at either end.
std::string_view trim(std::string_view s) {
    for (;;) {
        if (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
        else if (s.starts_with("\xC2\xA0")) s.remove_prefix(2);
        else if (s.starts_with("\xE2\x80\xAF")) s.remove_prefix(3);
        else break;
    }
    for (;;) {
        if (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        else if (s.ends_with("\xC2\xA0")) s.remove_suffix(2);
        else if (s.ends_with("\xE2\x80\xAF")) s.remove_suffix(3);
        else break;
    }
    return s;
}

// Latin-1 bytes as UTF-8 (UTF-8 is read as it stands, less a byte-order mark).
std::string latin1_as_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// One record of fields, and the line it starts on.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

// Splits RFC 4180 records, handing each to `take` as it is read: a quoted
// field may hold the separator, doubled quotes and line ends. Empty lines
// are no records.
template <typename Take>
void split_records(std::string_view text, char separator, const std::string& file, Take take) {
    std::size_t i = 0;
    Record r;
    int line = 1;
    while (i < text.size()) {
        r.line = line;
        r.fields.clear();
        std::string field;
        bool any = false;
        for (;;) {
            if (i < text.size() && text[i] == '"') {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        throw StatementError{file + " line " + std::to_string(opened) + ": a quote that is never closed"};
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
                any = true;
                // Anything after the closing quote up to the separator is kept as it stands.
            }
            while (i < text.size() && text[i] != separator && text[i] != '\n') {
                if (text[i] != '\r') field += text[i];
                ++i;
                any = true;
            }
            r.fields.push_back(std::move(field));
            field.clear();
            if (i < text.size() && text[i] == separator) {
                ++i;
                any = true;
                continue;
            }
            break;
        }
        if (i < text.size()) ++i;  // the line end
        ++line;
        if (any) take(r);
    }
}

}  // namespace

std::optional<Cents> read_bank_amount(std::string_view text, bool decimal_comma, bool& empty) {
    std::string_view s = trim(text);
    empty = s.empty();
    if (empty) return std::nullopt;
    bool negative = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = trim(s.substr(1, s.size() - 2));
    }
    for (std::string_view sign : {"$", "\xE2\x82\xAC", "\xC2\xA3"}) {
        if (s.starts_with(sign)) s = trim(s.substr(sign.size()));
        if (s.ends_with(sign)) s = trim(s.substr(0, s.size() - sign.size()));
    }
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = negative != (s.front() == '-');
        s = trim(s.substr(1));
    } else if (!s.empty() && s.back() == '-') {
        negative = !negative;
        s = trim(s.substr(0, s.size() - 1));
    }
    for (std::string_view sign : {"$", "\xE2\x82\xAC", "\xC2\xA3"})
        if (s.starts_with(sign)) s = trim(s.substr(sign.size()));
    const char mark = decimal_comma ? ',' : '.';
    const char group = decimal_comma ? '.' : ',';
    Cents whole = 0;
    int digits = 0;
    std::size_t i = 0;
    for (; i < s.size() && s[i] != mark; ++i) {
        const char c = s[i];
        if (is_digit(c)) {
            if (++digits > 15) return std::nullopt;
            whole = whole * 10 + (c - '0');
        } else if (c == group || c == ' ' || c == '\'') {
            if (digits == 0) return std::nullopt;
        } else if (s.substr(i).starts_with("\xC2\xA0") || s.substr(i).starts_with("\xE2\x80\xAF")) {
            i += s.substr(i).starts_with("\xC2\xA0") ? 1 : 2;  // a no-break space between groups
        } else {
            return std::nullopt;
        }
    }
    Cents cents = 0;
    if (i < s.size()) {  // the decimals
        int places = 0;
        for (++i; i < s.size(); ++i) {
            if (!is_digit(s[i])) return std::nullopt;
            const int d = s[i] - '0';
            if (places < 2) cents = cents * 10 + d;
            else if (d != 0) return std::nullopt;  // a fraction of a cent
            ++places;
        }
        if (places == 0 && digits == 0) return std::nullopt;
        if (places == 1) cents *= 10;
    } else if (digits == 0) {
        return std::nullopt;
    }
    const Cents value = whole * 100 + cents;
    return negative ? -value : value;
}

std::optional<Date> read_bank_date(std::string_view text, std::string_view format) {
    const std::string_view s = trim(text);
    Date d{0, 0, 0};
    std::size_t at = 0, f = 0;
    // Reads `most` digits (at least `least`) as a number.
    auto number = [&](std::size_t least, std::size_t most, int& out) {
        std::size_t n = 0;
        out = 0;
        while (n < most && at < s.size() && is_digit(s[at])) out = out * 10 + (s[at++] - '0'), ++n;
        return n >= least;
    };
    while (f < format.size()) {
        const std::string_view rest = format.substr(f);
        bool ok = true;
        if (rest.starts_with("YYYY")) {
            ok = number(4, 4, d.year);
            f += 4;
        } else if (rest.starts_with("YY")) {
            ok = number(2, 2, d.year);
            d.year += 2000;
            f += 2;
        } else if (rest.starts_with("MM") || rest.starts_with("DD")) {
            // Two digits, or one when a separator follows (1.5.2026).
            const bool fixed = f + 2 >= format.size() || format[f + 2] == 'Y' || format[f + 2] == 'M' || format[f + 2] == 'D';
            ok = number(fixed ? 2 : 1, 2, rest[0] == 'M' ? d.month : d.day);
            f += 2;
        } else if (rest[0] == 'M' || rest[0] == 'D') {
            ok = number(1, 2, rest[0] == 'M' ? d.month : d.day);
            f += 1;
        } else {
            ok = at < s.size() && s[at] == rest[0];
            ++at;
            ++f;
        }
        if (!ok) return std::nullopt;
    }
    // A time after the date ("2026-12-03 10:22" or "2026-12-03T10:22") is left aside.
    if (at < s.size() && s[at] != ' ' && s[at] != 'T') return std::nullopt;
    if (d.year < 1900 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
        return std::nullopt;
    return d;
}

Statement read_csv_statement(std::string_view bytes, const std::string& file, const ImportRules& rules) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::string converted = rules.encoding == TextEncoding::latin1 ? latin1_as_utf8(bytes) : std::string();
    const std::string_view text = rules.encoding == TextEncoding::latin1 ? std::string_view(converted) : bytes;
    Statement st;
    st.file = file;
    st.where = "line";
    std::vector<std::optional<Cents>> balances;
    split_records(text, rules.separator, file, [&](const Record& r) {
        if (r.line <= rules.skip_lines) return;  // the header lines, counted as a text editor shows them
        const auto fail = [&](const std::string& why) {
            throw StatementError{file + " line " + std::to_string(r.line) + ": " + why};
        };
        const auto field = [&](int column, const char* what) -> std::string_view {
            if (static_cast<std::size_t>(column) > r.fields.size())
                fail("no column " + std::to_string(column) + " (the " + what + "): the line has " +
                     std::to_string(r.fields.size()));
            return r.fields[static_cast<std::size_t>(column - 1)];
        };
        bool all_empty = true;
        for (const std::string& f : r.fields)
            if (!trim(f).empty()) all_empty = false;
        if (all_empty) return;

        StatementLine line;
        line.line = r.line;
        const std::string_view date = field(rules.date_column, "date");
        const std::optional<Date> d = read_bank_date(date, rules.date_format);
        if (!d) fail("\"" + std::string(trim(date)) + "\" is not a date in the form " + rules.date_format);
        line.date = *d;

        bool empty = false;
        if (rules.amount_column != 0) {
            const std::string_view a = field(rules.amount_column, "amount");
            const std::optional<Cents> c = read_bank_amount(a, rules.decimal_comma, empty);
            if (!c) fail("\"" + std::string(trim(a)) + "\" is not an amount");
            line.amount = *c;
        } else {
            const std::string_view debit = field(rules.debit_column, "debit");
            const std::string_view credit = field(rules.credit_column, "credit");
            bool debit_empty = false, credit_empty = false;
            const std::optional<Cents> out = read_bank_amount(debit, rules.decimal_comma, debit_empty);
            const std::optional<Cents> in = read_bank_amount(credit, rules.decimal_comma, credit_empty);
            if (!out && !debit_empty) fail("\"" + std::string(trim(debit)) + "\" is not an amount");
            if (!in && !credit_empty) fail("\"" + std::string(trim(credit)) + "\" is not an amount");
            if (debit_empty && credit_empty) fail("neither a debit nor a credit");
            // Some banks show the money out as negative figures: the column says which way it goes.
            const auto magnitude = [](std::optional<Cents> c) { return c ? (*c < 0 ? -*c : *c) : 0; };
            line.amount = magnitude(in) - magnitude(out);
        }

        std::string description(trim(field(rules.description_column, "description")));
        for (int column : rules.more_description_columns) {
            const std::string_view more = trim(field(column, "description"));
            if (!more.empty()) description += (description.empty() ? "" : " ") + std::string(more);
        }
        line.description = std::move(description);
        if (rules.reference_column != 0) line.reference = std::string(trim(field(rules.reference_column, "reference")));

        std::optional<Cents> balance;
        if (rules.balance_column != 0) {
            const std::string_view b = field(rules.balance_column, "balance");
            balance = read_bank_amount(b, rules.decimal_comma, empty);
            if (!balance && !empty) fail("\"" + std::string(trim(b)) + "\" is not a balance");
        }
        balances.push_back(balance);
        st.lines.push_back(std::move(line));
    });
    // The closing balance is the one beside the latest line: the last of the
    // file, or the first when the bank lists the newest lines first.
    if (!st.lines.empty()) {
        const auto key = [](const Date& d) { return d.year * 10000 + d.month * 100 + d.day; };
        const bool newest_first = key(st.lines.front().date) > key(st.lines.back().date);
        st.closing_balance = newest_first ? balances.front() : balances.back();
    }
    return st;
}

}  // namespace books::ledger
