#include "sample/sample_journal.h"

#include <algorithm>
#include <string>

#include "payroll/payroll_routines.h"
#include "sample/sample_calendar.h"

namespace books::sample {

TransactionRecord transaction(int month, int day, std::string_view description, std::string_view reference,
                              std::string_view account, double amount) {
    TransactionRecord t = TransactionRecord::blank();
    std::string d(description), r(reference);
    d.resize(21, ' ');
    r.resize(5, ' ');
    t.description = d;
    t.reference = r;
    t.date = mmdd(month, day);
    t.account = account;
    t.amount = payroll::round_cents(amount);
    return t;
}

void Journal::entry(int month, int day, std::string_view description, std::string_view reference,
                    std::initializer_list<std::pair<const char*, double>> lines) {
    std::vector<TransactionRecord> made;
    for (const auto& [account, amount] : lines)
        if (payroll::round_cents(amount) != 0) made.push_back(transaction(month, day, description, reference, account, amount));
    add_lines(month, day, std::move(made));
}

void Journal::add_lines(int month, int day, std::vector<TransactionRecord> lines) {
    if (!lines.empty()) months_.at(static_cast<std::size_t>(month - 1)).push_back({day, std::move(lines)});
}

std::vector<TransactionRecord> Journal::transactions(int month) const {
    std::vector<Entry> entries = months_.at(static_cast<std::size_t>(month - 1));
    // Opening balances (days 80 and above) come first.
    const auto order = [](const Entry& e) { return e.day >= 80 ? 0 : e.day; };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return order(a) < order(b); });
    std::vector<TransactionRecord> out;
    for (const Entry& e : entries) out.insert(out.end(), e.lines.begin(), e.lines.end());
    return out;
}

}  // namespace books::sample
