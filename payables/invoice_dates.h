// The dates of an invoice line as typed: invoice and check dates typed over
// the end of the old date, and the due date typed as a date or as a number
// of days after the invoice date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace books::payables {

// `entry` is the text field's result (blank-padded to 4 when anything was
// typed). An entry above "00" replaces as many characters at the end of the
// old date as were typed before the first blank (15 on 0301 gives 0315); any
// other typed entry ("0") or Esc blanks the date; nothing typed keeps it.
std::string typed_date(std::string_view old_date, std::string_view entry, bool escaped);

// The date `days` days after `invoice_date` (MMDD) in months of 31, 30 and
// 28 days (0131 and 30 give 0302; 1220 and 45 give 0203). Nothing when the
// invoice date's month (1 to 12) or day is not a number.
std::optional<std::string> date_after(std::string_view invoice_date, long days);

// The due date field: an entry of three or four characters is the date as
// typed, a shorter one a number of days after the invoice date (a count or
// an invoice date that is not a number keeps the old due date); Esc blanks
// it and nothing typed keeps it.
std::string typed_due_date(std::string_view old_due, std::string_view invoice_date, std::string_view entry,
                           bool escaped);

// A month or day as stored in a date: two digits, a leading zero below 10.
std::string two_digits(long n);

}  // namespace books::payables
