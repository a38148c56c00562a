#include "ledger/bank_ofx.h"

#include <optional>
#include <set>
#include <vector>

#include "common/helper_program.h"
#include "common/run_program.h"
#include "ledger/ofx_reader_lines.h"

namespace books::ledger {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An amount of books-ofx's lines in cents, half a cent away from zero;
// none, with what is wrong in `why`, when it is no number or too large for
// the books (more than 15 digits before the point, as a CSV statement).
std::optional<Cents> cents_of(std::string_view text, std::string& why) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    const std::string_view places = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view s) {
        for (const char c : s)
            if (!is_digit(c)) return false;
        return true;
    };
    if (whole.empty() || !digits(whole) || (point != std::string_view::npos && (places.empty() || !digits(places)))) {
        why = "is not a number";
        return std::nullopt;
    }
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    if (whole.size() > 15) {
        why = "has more than 15 digits before the point";
        return std::nullopt;
    }
    Cents cents = 0;
    for (const char c : whole) cents = cents * 10 + (c - '0');
    for (std::size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < places.size() ? places[i] - '0' : 0);
    if (places.size() > 2 && places[2] >= '5') ++cents;
    return negative ? -cents : cents;
}

std::optional<Date> date_of(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!is_digit(text[i])) return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const Date d{number(0, 4), number(5, 2), number(8, 2)};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
    return d;
}

}  // namespace

Statement read_ofx_reader_output(std::string_view output, const std::string& path) {
    Statement statement;
    statement.file = path;
    statement.where = "transaction";
    std::set<std::string> accounts;
    std::string fault;  // the first transaction that cannot come in
    std::vector<std::string> f;
    int line_number = 0, transactions = 0;
    const auto not_understood = [&] {
        return StatementError{path + ": line " + std::to_string(line_number) + " of what " + ofx_reader_name +
                              " wrote cannot be read"};
    };
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        const std::string_view line = output.substr(0, end);
        output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
        ++line_number;
        if (end == std::string_view::npos) throw not_understood();  // cut off
        if (line_number == 1) {
            if (line != ofx_reader_version) throw not_understood();
            continue;
        }
        if (!read_ofx_record(line, f)) throw not_understood();
        std::string why;
        if (f[0] == "account" && f.size() == 2) {
            accounts.insert(f[1]);
        } else if (f[0] == "balance" && f.size() == 2) {
            const std::optional<Cents> c = cents_of(f[1], why);
            if (!c) throw StatementError{path + ": the closing balance " + why};
            statement.closing_balance = *c;
        } else if (f[0] == "transaction" && f.size() == 8) {
            const std::string& date = f[1];
            const std::string& amount = f[2];
            const std::string& name = f[3];
            const std::string& memo = f[4];
            const std::string& check_number = f[5];
            const std::string& reference_number = f[6];
            const std::string& fitid = f[7];
            StatementLine l;
            l.line = ++transactions;
            std::optional<Date> d;
            std::optional<Cents> c;
            if (date.empty()) why = "has no date";
            else if (!(d = date_of(date))) throw not_understood();
            else if (amount.empty()) why = "has no amount";
            else if (!(c = cents_of(amount, why))) why = "has an amount that " + why;
            if (!why.empty()) {
                if (fault.empty())
                    fault = "transaction " + std::to_string(l.line) + (fitid.empty() ? "" : " (" + fitid + ")") + " " + why;
                continue;
            }
            l.date = *d;
            l.amount = *c;
            l.description = name;
            if (!memo.empty() && l.description.find(memo) == std::string::npos)
                l.description += (l.description.empty() ? "" : " ") + memo;
            l.reference = check_number.empty() ? reference_number : check_number;
            l.id = fitid;
            statement.lines.push_back(std::move(l));
        } else {
            throw not_understood();
        }
    }
    if (line_number == 0) throw StatementError{path + ": " + ofx_reader_name + " wrote nothing"};
    if (!fault.empty()) throw StatementError{path + " " + fault};
    if (accounts.size() > 1)
        throw StatementError{path + ": holds the statements of " + std::to_string(accounts.size()) +
                             " accounts; import one account's at a time"};
    return statement;
}

Statement read_ofx_statement(const std::string& path) {
    const std::string reader = find_helper_program(ofx_reader_name);
    if (reader.empty())
        throw StatementError{path + ": cannot be read: " + ofx_reader_name +
                             ", which reads OFX files, is not installed beside ledra or in ../libexec/booksuite"};
    const ProgramRun run = run_program({reader, path}, {}, "OFX reader", ErrorOutput::apart);
    if (!run.problem.empty()) throw StatementError{path + ": " + run.problem};
    return read_ofx_reader_output(run.output, path);
}

}  // namespace books::ledger
