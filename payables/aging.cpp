#include "payables/aging.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/book_cents.h"
#include "common/command_mode.h"
#include "common/csv.h"
#include "common/day_count.h"
#include "common/fields.h"
#include "common/number_text.h"

namespace books::payables {

namespace {

struct MonthDay {
    int month, day;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Month 01-12 and day 1-31 of a stored MMDD; the day may be one digit
// followed by blanks.
std::optional<MonthDay> month_day(std::string_view mmdd) {
    if (mmdd.size() < 3 || !is_digit(mmdd[0]) || !is_digit(mmdd[1])) return std::nullopt;
    const std::string day = trim_right(mmdd.substr(2, 2));
    if (day.empty() || !std::all_of(day.begin(), day.end(), is_digit)) return std::nullopt;
    const int m = (mmdd[0] - '0') * 10 + (mmdd[1] - '0');
    const int d = std::stoi(day);
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return MonthDay{m, d};
}

Date dated(int year, MonthDay md) { return {year, md.month, std::min(md.day, days_in_month(year, md.month))}; }

// The year of a month in the twelve months ending with the one after the
// report date's.
Date in_window(MonthDay md, const Date& as_of) {
    const int after = as_of.month % 12 + 1;
    int year = as_of.year;
    if (md.month == after) year += as_of.month == 12 ? 1 : 0;
    else if (md.month > as_of.month) year -= 1;
    return dated(year, md);
}

// Whole cents of line `i`; an amount out of range (a damaged record) stops
// the report, naming the line.
Cents cents_of(double amount, std::size_t i) {
    if (const std::optional<Cents> c = book_cents(amount)) return *c;
    throw CommandError{exit_failed, std::string(file_names::invoices) + ", line " + std::to_string(i) + " holds an amount too large for the aging (" +
                                        real_to_text(amount, 0, 2) + "): nothing was written"};
}

}  // namespace

AgingColumn aging_column(long days_past_due) {
    if (days_past_due <= 0) return not_yet_due;
    if (days_past_due <= 30) return past_due_1_30;
    if (days_past_due <= 60) return past_due_31_60;
    if (days_past_due <= 90) return past_due_61_90;
    return past_due_over_90;
}

std::optional<Date> invoice_date_of(std::string_view mmdd, const Date& as_of) {
    const std::optional<MonthDay> md = month_day(mmdd);
    if (!md) return std::nullopt;
    return in_window(*md, as_of);
}

std::optional<Date> due_date_of(const InvoiceRecord& r, const Date& as_of) {
    const std::optional<Date> invoiced = invoice_date_of(r.invoice_date.view(), as_of);
    const std::optional<MonthDay> due = month_day(r.due_date.view());
    if (!due) return invoiced;
    if (!invoiced) return in_window(*due, as_of);
    const bool earlier = due->month < invoiced->month || (due->month == invoiced->month && due->day < invoiced->day);
    return dated(invoiced->year + (earlier ? 1 : 0), *due);
}

Aging gather_aging(const Payables& p, const Date& as_of) {
    Aging a;
    a.as_of = as_of;
    const long report_day = day_count(as_of);
    std::map<std::string, std::size_t> rows;  // stored code -> vendor row, in byte order
    std::vector<std::pair<long, std::size_t>> due_order;
    for (std::size_t i = 1; i < p.invoices.size(); ++i) {
        const InvoiceRecord& r = p.invoices[i];
        if (!r.is_selected() && !r.is_unselected()) continue;  // paid, or a check field of no kind
        const auto [it, added] = rows.try_emplace(std::string(r.vendor_code.view()), rows.size());
        if (added) a.vendors.push_back({trim_right(r.vendor_code.view()), "", {}, 0, {}});
        AgingVendor& v = a.vendors[it->second];
        const Cents amount = cents_of(r.amount, i);
        const std::optional<Date> due = due_date_of(r, as_of);
        const long past = due ? report_day - day_count(*due) : 0;
        const AgingColumn column = aging_column(past);
        v.columns[column] += amount;
        v.total += amount;
        a.columns[column] += amount;
        a.total += amount;
        ++a.lines;
        if (!due) {
            ++a.undated;
            continue;
        }
        for (std::size_t w = 0; w < due_soon_days.size(); ++w) {
            if (past > 0 || -past > due_soon_days[w]) continue;
            v.due_soon[w] += amount;
            a.due_soon[w] += amount;
        }
        if (past <= 0 && -past <= due_soon_days.back()) {
            due_order.emplace_back(-past, a.due_lines.size());
            a.due_lines.push_back({trim_right(r.vendor_code.view()), trim_right(r.number.view()), *due, -past, amount,
                                   r.is_selected()});
        }
    }
    // The vendors by code, with their names from the vendor table.
    std::vector<AgingVendor> by_code;
    by_code.reserve(a.vendors.size());
    for (const auto& [code, row] : rows) {
        AgingVendor& v = a.vendors[row];
        const auto found = std::lower_bound(p.vendors.begin() + 1, p.vendors.end(), code,
                                            [](const VendorRecord& x, const std::string& c) { return x.code.view() < c; });
        if (found != p.vendors.end() && found->code.view() == code) v.name = trim_right(found->name_1.view());
        by_code.push_back(std::move(v));
    }
    a.vendors = std::move(by_code);
    // The bills due soon by due date; lines due the same day in table order.
    std::stable_sort(due_order.begin(), due_order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<DueLine> sorted;
    sorted.reserve(due_order.size());
    for (const auto& [days, index] : due_order) sorted.push_back(std::move(a.due_lines[index]));
    a.due_lines = std::move(sorted);
    return a;
}

std::optional<Date> read_aging_date(std::string_view text, const Date& today) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < text.size();) {
        if (!is_digit(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && is_digit(text[j])) ++j;
        runs.emplace_back(text.substr(i, j - i));
        i = j;
    }
    if (runs.size() < 2 || runs.size() > 3 || std::any_of(runs.begin(), runs.end(), [](const std::string& r) {
            return r.size() > 4;
        }))
        return std::nullopt;
    // The letters and signs between the figures may be "/", "-", "." or blanks.
    if (text.find_first_not_of("0123456789/-. ") != std::string_view::npos) return std::nullopt;
    const bool year_first = runs.size() == 3 && runs[0].size() == 4;
    int year = today.year;
    const std::string& year_text = year_first ? runs[0] : runs.size() == 3 ? runs[2] : "";
    if (!year_text.empty()) {
        year = std::stoi(year_text);
        if (year_text.size() <= 2) {
            year += today.year - today.year % 100;
            if (year > today.year + 50) year -= 100;
            else if (year <= today.year - 50) year += 100;
        } else if (year_text.size() != 4) {
            return std::nullopt;
        }
    }
    const int month = std::stoi(year_first ? runs[1] : runs[0]);
    const int day = std::stoi(year_first ? runs[2] : runs[1]);
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return std::nullopt;
    return Date{year, month, day};
}

std::string grouped_cents(Cents c, int width) { return format_amount_grouped(static_cast<double>(c) / 100.0, width); }

std::string csv_cents(Cents c) { return csv_amount(static_cast<double>(c) / 100.0); }

}  // namespace books::payables
