// The aging of the unpaid invoice lines as of a report date: by vendor, how
// much is not yet due and how much is 1-30, 31-60, 61-90 and over 90 days
// past due, and which bills fall due in the next 7, 14 and 30 days. The
// figures are gathered once into `Aging`, from which the text report, the
// CSV and a chart are written.
//
// The stored dates carry month and day only (MMDD), so the aging gives each
// a year from the report date:
// - an invoice date falls in the twelve months that end with the month
//   after the report date's (as of 12/13/2026: 0105 is 1/5/2027, 1220 is
//   12/20/2026, 0210 is 2/10/2026), so bills entered ahead for next month
//   are not read as a year old;
// - a due date falls on or after its invoice date, in the invoice date's
//   year or, when its month and day come earlier in the year, the next
//   (invoice 1220, due 0203: 2/3 of the next year), as the invoice editor
//   counts days forward into the next year;
// - a line without an invoice date takes its due date's year as an invoice
//   date would; a line without a due date is due on its invoice date; a
//   line with neither counts as not yet due and is told apart (`undated`).
// A date is a month 01-12 and a day 1-31 (a day typed as one digit and a
// blank, "055 ", is the 5th); a day past its month's end is the month's
// last day (0231 is the last day of February).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "payables/payables_state.h"

namespace books::payables {

// Whole cents: the figures add up exactly, to the cent.
using Cents = long long;

// The columns, in their order: not yet due (due on the report date or
// later), then the days past due.
enum AgingColumn { not_yet_due, past_due_1_30, past_due_31_60, past_due_61_90, past_due_over_90 };
inline constexpr std::size_t aging_column_count = 5;
using AgingColumns = std::array<Cents, aging_column_count>;

// The windows of the bills due soon: due on the report date or within
// these many days after it (each window holds the shorter ones).
inline constexpr std::array<int, 3> due_soon_days = {7, 14, 30};
using DueSoon = std::array<Cents, due_soon_days.size()>;

struct AgingVendor {
    std::string code;     // trailing blanks removed
    std::string name;     // name line 1 trimmed; "" for a code no vendor has
    AgingColumns columns{};
    Cents total = 0;      // the sum of the columns
    DueSoon due_soon{};
};

// An unpaid line due within the longest window.
struct DueLine {
    std::string vendor_code;     // trailing blanks removed
    std::string invoice_number;  // trailing blanks removed
    Date due;
    long days = 0;               // until it is due: 0 on the report date
    Cents amount = 0;
    bool selected = false;       // selected for payment
};

struct Aging {
    Date as_of;
    std::vector<AgingVendor> vendors;  // those with unpaid lines, by code
    AgingColumns columns{};            // the totals of the vendors' columns
    Cents total = 0;
    DueSoon due_soon{};
    std::vector<DueLine> due_lines;    // by due date, then in table order
    long lines = 0;                    // the unpaid lines counted
    long undated = 0;                  // of them, without any date
};

// Every line that is not paid (open or selected for payment), as the
// invoice listing's unpaid totals count them.
Aging gather_aging(const Payables& p, const Date& as_of);

// The column of a line `days_past_due` days past due (0 or less: not yet).
AgingColumn aging_column(long days_past_due);

// The dates of a line with their years, as of `as_of` (rules above).
std::optional<Date> invoice_date_of(std::string_view mmdd, const Date& as_of);
std::optional<Date> due_date_of(const InvoiceRecord& r, const Date& as_of);

// The report date as typed: month, day and year as "12/13/2026" or
// "12-13-26" (a two-digit year is the one within fifty years of `today`'s),
// a year first as "2026-12-13", or month and day alone, this year; nothing
// when it is not a date of the calendar.
std::optional<Date> read_aging_date(std::string_view text, const Date& today);

// Cents as a report figure: `format_amount_grouped` of the amount.
std::string grouped_cents(Cents c, int width);
// Cents as a CSV amount ("-1234.50").
std::string csv_cents(Cents c);

}  // namespace books::payables
