#include "ledger/journal_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/book_cents.h"
#include "common/chart_search.h"
#include "common/command_mode.h"
#include "common/cp437.h"
#include "common/number_text.h"
#include "common/fields.h"
#include "ledger/ledger_files.h"
#include "ledger/report_parts.h"

namespace books::ledger {

namespace {

using Cents = long long;

// Whole cents; an amount out of range (a damaged record) stops the export,
// with `where()` naming the record.
template <typename Where>
Cents cents_of(double amount, Where where) {
    if (const std::optional<Cents> c = book_cents(amount)) return *c;
    throw CommandError{exit_failed, where() + " holds an amount too large for a journal (" +
                                        real_to_text(amount, 0, 2) + "): nothing was written"};
}

std::string amount_text(Cents c) {
    const Cents m = c < 0 ? -c : c;
    std::string frac = std::to_string(m % 100);
    if (frac.size() < 2) frac.insert(0, "0");
    return (c < 0 ? "-" : "") + std::to_string(m / 100) + "." + frac;
}

std::string date_text(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

int days_in_month(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

int two_digits(std::string_view t) {
    if (t.size() != 2 || !is_digit_char(t[0]) || !is_digit_char(t[1])) return 0;
    return (t[0] - '0') * 10 + (t[1] - '0');
}

// The calendar date of a transaction: months up to today's are this year's,
// later ones last year's; a day past the month's end is its last day. None
// when the month is not one.
std::optional<Date> date_of(const TransactionRecord& t, const Date& today) {
    const int month = two_digits(month_of(t));
    if (month < 1 || month > 12) return std::nullopt;
    Date d{month <= today.month ? today.year : today.year - 1, month, 1};
    d.day = std::clamp(two_digits(day_of(t)), 1, days_in_month(d.year, month));
    return d;
}

bool before(const Date& a, const Date& b) {
    return a.year != b.year ? a.year < b.year : a.month != b.month ? a.month < b.month : a.day < b.day;
}
bool same_day(const Date& a, const Date& b) { return !before(a, b) && !before(b, a); }

// A stored text as one run of words: no trailing blanks, no runs of blanks
// (two blanks end an account name in a journal), ":" (which makes
// sub-accounts) as "-", in UTF-8.
std::string plain_words(std::string_view stored) {
    std::string words;
    for (char c : trim_right(stored)) {
        if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
        words += c == ':' || c == '\t' ? '-' : c;
    }
    return cp437_to_utf8(words);
}

// Where a record stands, for a message: "LEDRA.COA, account 110".
std::string account_place(const Ledger& l, std::size_t slot) {
    return std::string(chart_file_name) + ", account " + plain_words(l.accounts[slot].number.view());
}
std::string transaction_place(const Ledger& l, const TransactionRecord& t) {
    return std::string(transactions_file_name) + ", transaction " + std::to_string(&t - l.transactions.data());
}

struct Posting {
    std::string account;
    Cents amount = 0;
    std::string note;
};

class Journal {
public:
    explicit Journal(const Ledger& l) : l_(l) {}

    std::string account_name(std::string_view number) const {
        const long slot = search_chart(l_.accounts, number);
        const std::string n = plain_words(number);
        if (slot == 0) return n + " (not in the chart)";
        const std::string description = plain_words(l_.accounts[static_cast<std::size_t>(slot)].description.view());
        return description.empty() ? n : n + " " + description;
    }

    // One entry; a last posting to "Out of balance" when it does not balance.
    void entry(const Date& date, std::string_view code, std::string_view payee, std::vector<Posting> postings) {
        Cents sum = 0;
        for (const Posting& p : postings) sum += p.amount;
        if (sum != 0) postings.push_back({"Out of balance", -sum, {}});
        out += date_text(date);
        if (!code.empty() && code.find_first_of("()") == std::string_view::npos) out += " (" + std::string(code) + ")";
        if (!payee.empty()) out += " " + std::string(payee);
        out += "\n";
        for (const Posting& p : postings) {
            out += "    " + p.account + "  " + amount_text(p.amount);
            if (!p.note.empty()) out += "  ; " + p.note;
            out += "\n";
        }
        out += "\n";
    }

    std::string out;

private:
    const Ledger& l_;
};

}  // namespace

bool write_journal(Ledger& l) {
    const Date today = l.ui.platform.today();
    Journal j(l);

    // The current-period lines, and the date the opening entry takes: the
    // first of the earliest month among them.
    std::vector<const TransactionRecord*> current;
    std::optional<Date> opening_date;
    for (std::size_t i = 1; i < l.transactions.size(); ++i) {
        const TransactionRecord& t = l.transactions[i];
        if (t.is_opening()) continue;
        current.push_back(&t);
        if (const auto d = date_of(t, today); d && (!opening_date || before(*d, *opening_date))) opening_date = d;
    }
    const Date opening = opening_date ? Date{opening_date->year, opening_date->month, 1} : Date{today.year, today.month, 1};

    // Brought forward: the year-to-date balance less the current lines.
    std::vector<Cents> brought(l.accounts.size(), 0);
    for (std::size_t i = 1; i < l.accounts.size(); ++i)
        if (!l.accounts[i].is_title()) brought[i] = cents_of(l.accounts[i].ytd_balance, [&] { return account_place(l, i); });
    std::vector<Posting> opening_postings;
    for (const TransactionRecord* t : current)
        if (const long slot = search_chart(l.accounts, t->account.view()); slot != 0)
            brought[static_cast<std::size_t>(slot)] -= cents_of(t->amount, [&] { return transaction_place(l, *t); });
    for (std::size_t i = 1; i < l.accounts.size(); ++i)
        if (brought[i] != 0) opening_postings.push_back({j.account_name(l.accounts[i].number.view()), brought[i], {}});
    // Opening-balance lines on accounts the chart does not have count nowhere
    // else, so they are brought forward too.
    for (std::size_t i = 1; i < l.transactions.size(); ++i) {
        const TransactionRecord& t = l.transactions[i];
        if (t.is_opening() && search_chart(l.accounts, t.account.view()) == 0)
            opening_postings.push_back({j.account_name(t.account.view()), cents_of(t.amount, [&] { return transaction_place(l, t); }), {}});
    }

    j.out = "; " + plain_words(l.company_name) + ": the general ledger as a journal, written " +
            date_text(today) + ".\n; The dates carry the year of the last twelve months up to that day.\n\n";
    j.entry(opening, {}, "Opening balances", std::move(opening_postings));

    // The current lines, an entry wherever their running total comes back to
    // zero, as the transaction listing separates them.
    std::vector<Posting> postings;
    std::optional<Date> entry_date;
    std::string code, payee;
    Cents total = 0;
    for (std::size_t k = 0; k < current.size(); ++k) {
        const TransactionRecord& t = *current[k];
        const std::optional<Date> d = date_of(t, today);
        const std::string description = plain_words(t.description.view());
        if (postings.empty()) {
            entry_date = d;
            code = plain_words(t.reference.view());
            payee = description;
        }
        const Cents amount = cents_of(t.amount, [&] { return transaction_place(l, t); });
        Posting p{j.account_name(t.account.view()), amount, {}};
        if (description != payee) p.note = description;
        // A line dated apart from its entry keeps its own date.
        if (d && entry_date && !same_day(*d, *entry_date))
            p.note += (p.note.empty() ? "[" : " [") + date_text(*d) + "]";
        postings.push_back(std::move(p));
        total += amount;
        if (total == 0 || k + 1 == current.size()) {
            j.entry(entry_date.value_or(opening), code, payee, std::move(postings));
            postings.clear();
        }
    }
    l.report.write(j.out);
    return true;
}

}  // namespace books::ledger
