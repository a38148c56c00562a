#include "ledger/import_rules.h"

#include <algorithm>
#include <array>

#include "common/number_text.h"

namespace books::ledger {

namespace {

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

struct Reader {
    const std::string& file;
    int line = 0;

    [[noreturn]] void fail(const std::string& why) const {
        throw RulesError{file + " line " + std::to_string(line) + ": " + why};
    }

    int column(const std::string& value) const {
        const std::optional<long> n = whole_number(value);
        if (!n || *n < 1 || *n > 200) fail("a column is a number from 1 to 200, not \"" + value + "\"");
        return static_cast<int>(*n);
    }

    bool yes_no(const std::string& value) const {
        if (value == "yes") return true;
        if (value == "no") return false;
        fail("say yes or no, not \"" + value + "\"");
    }

    std::string account(const std::string& value) const {
        if (value.empty() || value.size() > 3) fail("an account number has 1 to 3 characters, not \"" + value + "\"");
        return value;
    }
};

// The date formats: the letters YYYY (or YY), MM (or M) and DD (or D) for
// the parts, anything else taken as it stands.
bool valid_date_format(const std::string& f) {
    const auto count = [&](std::string_view part) { return f.find(part) != std::string::npos; };
    return (count("YYYY") || count("YY")) && count("M") && count("D");
}

}  // namespace

ImportRules read_import_rules(const std::string& text, const std::string& file, bool for_csv) {
    ImportRules r;
    Reader in{file};
    MatchRule* rule = nullptr;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view raw(text.data() + at, end - at);
        at = end + 1;
        ++in.line;
        const bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto blank = line.find_first_of(" \t");
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? std::string() : trimmed(line.substr(blank));

        if (indented) {
            if (rule == nullptr) in.fail("an indented line belongs under a \"match\" line");
            if (key == "account") rule->account = in.account(value);
            else if (key == "description") rule->description = value;
            else if (key == "reference") rule->reference = value;
            else in.fail("a rule takes account, description and reference, not \"" + key + "\"");
            continue;
        }
        if (rule != nullptr && rule->account.empty()) {
            in.line = rule->line;
            in.fail("the rule for \"" + rule->pattern + "\" names no account");
        }
        rule = nullptr;
        if (key == "match") {
            if (value.empty()) in.fail("match needs the text to look for");
            r.rules.push_back({value, {}, {}, {}, in.line});
            rule = &r.rules.back();
            continue;
        }
        if (value.empty()) in.fail(key + " needs a value");
        if (key == "bank-account") r.bank_account = in.account(value);
        else if (key == "suspense-account") r.suspense_account = in.account(value);
        else if (key == "separator") {
            if (value == "tab") r.separator = '\t';
            else if (value.size() == 1 && value != "\"") r.separator = value[0];
            else in.fail("the separator is one character or \"tab\", not \"" + value + "\"");
        } else if (key == "decimal-comma") r.decimal_comma = in.yes_no(value);
        else if (key == "skip") {
            const std::optional<long> n = whole_number(value);
            if (!n || *n > 1000) in.fail("skip takes the number of lines before the first statement line");
            r.skip_lines = static_cast<int>(*n);
        } else if (key == "date-format") {
            if (!valid_date_format(value)) in.fail("a date format names YYYY (or YY), MM and DD, as DD.MM.YYYY");
            r.date_format = value;
        } else if (key == "date-column") r.date_column = in.column(value);
        else if (key == "description-column") {
            // "3" or "3 4": more columns joined with a blank.
            std::size_t p = 0;
            std::vector<int> columns;
            while (p < value.size()) {
                const auto q = std::min(value.find_first_of(" \t,", p), value.size());
                if (q > p) columns.push_back(in.column(value.substr(p, q - p)));
                p = q + 1;
            }
            r.description_column = columns.front();
            r.more_description_columns.assign(columns.begin() + 1, columns.end());
        } else if (key == "amount-column") r.amount_column = in.column(value);
        else if (key == "debit-column") r.debit_column = in.column(value);
        else if (key == "credit-column") r.credit_column = in.column(value);
        else if (key == "balance-column") r.balance_column = in.column(value);
        else if (key == "reference-column") r.reference_column = in.column(value);
        else if (key == "encoding") {
            if (value == "utf-8" || value == "UTF-8") r.encoding = TextEncoding::utf8;
            else if (value == "latin-1" || value == "latin1" || value == "ISO-8859-1") r.encoding = TextEncoding::latin1;
            else in.fail("the encoding is utf-8 or latin-1, not \"" + value + "\"");
        } else in.fail("unknown setting \"" + key + "\"");
    }
    if (rule != nullptr && rule->account.empty()) {
        in.line = rule->line;
        in.fail("the rule for \"" + rule->pattern + "\" names no account");
    }

    const auto whole = [&](const std::string& why) { throw RulesError{file + ": " + why}; };
    if (r.bank_account.empty()) whole("name the bank's account: bank-account NNN");
    if (r.suspense_account.empty()) whole("name the account for lines no rule matches: suspense-account NNN");
    if (!for_csv) return r;
    if (r.date_column == 0) whole("name the date's column: date-column N");
    if (r.description_column == 0) whole("name the description's column: description-column N");
    const bool one = r.amount_column != 0, two = r.debit_column != 0 || r.credit_column != 0;
    if (one == two) whole("name either amount-column, or debit-column and credit-column");
    if (two && (r.debit_column == 0 || r.credit_column == 0)) whole("debit-column and credit-column go together");
    return r;
}

}  // namespace books::ledger
