#include "payroll/tax_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>
#include <vector>

#include "common/file_calls.h"

// toml++ compiled into this file alone, so that the program loads no
// library of it at start.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

namespace books::payroll {

namespace {

// A tax file is a page of text; anything far larger is not one.
constexpr long long largest_file = 64 * 1024;
// Amounts of a year's tables: dollars, well inside what a stored amount holds.
constexpr double largest_amount = 1e9;

struct Refused {
    long line;  // 0 when no line of the file is to blame
    std::string what;
};

std::string shown(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

long line_of(const toml::node& n) { return static_cast<long>(n.source().begin.line); }

// One table of the file: its name as written in a header ("federal.single"),
// the keys it must have and nothing else.
class Section {
public:
    Section(const toml::table& table, std::string name, std::initializer_list<std::string_view> keys)
        : table_(table), name_(std::move(name)) {
        for (auto&& [key, node] : table_) {
            bool known = false;
            for (std::string_view k : keys) known = known || key.str() == k;
            if (!known)
                throw Refused{static_cast<long>(key.source().begin.line),
                              "unknown key " + quoted(key.str()) + where() + "; the tables have no such figure"};
        }
    }

    const toml::node& get(std::string_view key) const {
        const toml::node* n = table_.get(key);
        // A missing key is blamed on its table's header; the top has none.
        if (!n) throw Refused{name_.empty() ? 0 : line_of(table_), "no " + quoted(key) + where()};
        return *n;
    }

    const toml::table& table(std::string_view key) const {
        const toml::node& n = get(key);
        if (!n.is_table()) throw Refused{line_of(n), quoted(key) + where() + " must be a table"};
        return *n.as_table();
    }

    std::string sub(std::string_view key) const { return name_.empty() ? std::string(key) : name_ + "." + std::string(key); }

    double amount(std::string_view key) const { return amount_of(get(key), quoted(key) + where()); }

    static double number_of(const toml::node& n, const std::string& what) {
        if (const auto* i = n.as_integer()) return static_cast<double>(i->get());
        if (const auto* f = n.as_floating_point()) return f->get();
        throw Refused{line_of(n), what + " must be a number"};
    }

    static double amount_of(const toml::node& n, const std::string& what) {
        const double v = number_of(n, what);
        if (!(v >= 0 && v <= largest_amount))
            throw Refused{line_of(n), what + " must be an amount from 0 to " + shown(largest_amount) + ", not " + shown(v)};
        return v;
    }

    BracketTable brackets() const {
        const toml::node& n = get("brackets");
        const toml::array* list = n.as_array();
        const std::string what = quoted("brackets") + where();
        if (!list) throw Refused{line_of(n), what + " must be a list of [threshold, rate] pairs"};
        if (list->empty()) throw Refused{line_of(n), what + " has no bracket"};
        if (list->size() > max_brackets)
            throw Refused{line_of(n), what + " has " + std::to_string(list->size()) + " brackets; a table holds at most " +
                                          std::to_string(max_brackets)};
        BracketTable t;
        for (const toml::node& b : *list) {
            const toml::array* pair = b.as_array();
            if (!pair || pair->size() != 2) throw Refused{line_of(b), "a bracket" + where() + " must be a pair [threshold, rate]"};
            const double threshold = amount_of(*pair->get(0), "a threshold" + where());
            const double rate = number_of(*pair->get(1), "a rate" + where());
            if (!(rate >= 0 && rate <= 1)) throw Refused{line_of(*pair->get(1)), "the rate " + shown(rate) + where() + " is outside 0 to 1"};
            if (t.count > 0 && threshold <= t.thresholds[t.count - 1])
                throw Refused{line_of(b), "the thresholds" + where() + " must rise: " + shown(threshold) +
                                              " does not come above " + shown(t.thresholds[t.count - 1])};
            t.thresholds[t.count] = threshold;
            t.rates[t.count] = rate;
            ++t.count;
        }
        return t;
    }

private:
    std::string where() const { return name_.empty() ? std::string() : " in [" + name_ + "]"; }

    const toml::table& table_;
    std::string name_;
};

BracketTable bracket_section(const Section& parent, std::string_view key) {
    return Section(parent.table(key), parent.sub(key), {"brackets"}).brackets();
}

TaxTables tables_of(const toml::table& root) {
    const Section top(root, "", {"year", "federal", "state"});
    TaxTables t;
    const toml::node& year = top.get("year");
    const auto* y = year.as_integer();
    if (!y || y->get() < 1000 || y->get() > 9999)
        throw Refused{line_of(year), quoted("year") + " must be a year of four digits, as 2026"};
    t.year = static_cast<int>(y->get());

    const Section federal(top.table("federal"), "federal", {"allowance", "single", "married"});
    t.federal_allowance = federal.amount("allowance");
    t.federal_single = bracket_section(federal, "single");
    t.federal_married = bracket_section(federal, "married");

    const Section state(top.table("state"), "state",
                        {"low_income", "low_income_married", "standard_deduction", "allowance_credit", "single", "married"});
    t.state_low_income = state.amount("low_income");
    t.state_low_income_married = state.amount("low_income_married");
    t.state_standard_deduction = state.amount("standard_deduction");
    t.state_allowance_credit = state.amount("allowance_credit");
    t.state_single = bracket_section(state, "single");
    t.state_married = bracket_section(state, "married");
    return t;
}

TaxFileRead refused(const std::string& path, long line, const std::string& what) {
    TaxFileRead r;
    r.outcome = TaxFileRead::Outcome::refused;
    r.refusal = path + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + what + ".";
    return r;
}

}  // namespace

TaxFileRead parse_tax_text(std::string_view text, const std::string& path) {
    toml::parse_result parsed = toml::parse(text, path);
    if (!parsed) {
        const toml::parse_error& e = parsed.error();
        return refused(path, static_cast<long>(e.source().begin.line), "not TOML: " + std::string(e.description()));
    }
    try {
        TaxFileRead r;
        r.tables = tables_of(parsed.table());
        r.outcome = TaxFileRead::Outcome::read;
        return r;
    } catch (const Refused& e) {
        return refused(path, e.line, e.what);
    }
}

TaxFileRead read_tax_file(const std::string& path) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return refused(path, 0, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    if (S_ISREG(st.st_mode) && st.st_size > largest_file)
        return refused(path, 0, "is " + std::to_string(st.st_size) + " bytes long, not a file of tax tables");
    std::vector<std::uint8_t> bytes;
    if (const int e = file_calls::read_whole_file(path, bytes); e != 0) {
        if (e == ENOENT) return {};
        return refused(path, 0, std::string("cannot be read (") + std::strerror(e) + ")");
    }
    return parse_tax_text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

}  // namespace books::payroll
