/*
 * Turns typed entries into stored MMDD dates. typed_date lays the typed characters over the end of
 * the old date. typed_due_date takes either a date or a count of days, which date_after adds in a
 * calendar of fixed month lengths. Entries are compared byte by byte, so a blank sorts below '0'.
 */
#include "payables/invoice_dates.h"

#include "common/counted_text.h"
#include "common/date_overwrite.h"
#include "common/fields.h"
#include "common/number_text.h"

namespace books::payables {

namespace {

const std::string blank_date = "    ";

// Folds compare_bytes into -1, 0 or 1.
int compare(std::string_view a, std::string_view b) {
    const auto c = CountedText<4>::compare_bytes(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int month_length(long month) {
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    // February always has 28 days, since leap years are not counted.
    case 2: return 28;
    default: return 31;
    }
}

}  // namespace

std::string two_digits(long n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string typed_date(std::string_view old_date, std::string_view entry, bool escaped) {
    if (escaped) return blank_date;
    if (entry.empty()) return std::string(old_date);
    if (compare(entry, "00") > 0) return overwrite_date(old_date, entry);
    return blank_date;
}

std::optional<std::string> date_after(std::string_view invoice_date, long days) {
    const std::optional<long> m = whole_number(invoice_date.substr(0, 2));
    const std::optional<long> d = whole_number(invoice_date.substr(std::min<std::size_t>(2, invoice_date.size()), 2));
    if (!m || !d || *m < 1 || *m > 12) return std::nullopt;
    long month = *m, day = *d + days;
    // Example: 1220 and 45 gives day 65, then 34 in month 1, then 3 in month 2, which is 0203.
    while (day > month_length(month)) {
        day -= month_length(month);
        month = month % 12 + 1;
    }
    return two_digits(month) + two_digits(day);
}

std::string typed_due_date(std::string_view old_due, std::string_view invoice_date, std::string_view entry,
                           bool escaped) {
    std::string padded(entry);
    padded.resize(4, ' ');
    // A third character that is not blank makes the entry a date: "0315" stays as typed, while "15
    // " is read as days.
    if (compare(padded.substr(2, 2), "00") >= 0) return padded;
    if (!entry.empty()) {
        const std::optional<long> days = whole_number(trim_right(entry));
        const std::optional<std::string> due = days ? date_after(invoice_date, *days) : std::nullopt;
        return due ? *due : std::string(old_due);
    }
    return escaped ? blank_date : std::string(old_due);
}

}  // namespace books::payables
