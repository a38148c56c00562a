// Comma-separated values as RFC 4180 has them, for spreadsheets and other
// programs: records ended by CR LF, a field holding a comma, a double quote,
// CR or LF between double quotes with its double quotes doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace books {

// Appends one record of fields (already in their text form) to `out`.
void csv_record(std::string& out, const std::vector<std::string>& fields);

// A stored text for a field: without its trailing blanks, in UTF-8.
std::string csv_text(std::string_view stored);

// An amount as a plain decimal: a leading minus, no thousands commas,
// `decimals` places ("-1234.50"); a value that rounds to zero has no sign.
std::string csv_amount(double value, int decimals = 2);

// A stored MMDD date, which has no year, as "MM-DD" (as stored when it is
// not four characters).
std::string csv_month_day(std::string_view mmdd);

}  // namespace books
