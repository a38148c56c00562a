// How numbers become text on screens and in reports, and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace books {

// Fixed-point text of a 6-byte real: at most 12 significant digits of the
// stored value, rounded half away from zero at the last decimal kept, right
// aligned in `width` columns (never cut). Decimals are capped at 11.
std::string real_to_text(double value, int width, int decimals);

// The same text added to the end of `out`: a report line is built without
// a string for each of its figures.
void append_real_text(std::string& out, double value, int width, int decimals);

// Decimal digits with a leading minus, right aligned in `width` columns.
std::string integer_to_text(long value, int width);

// The value of a text of decimal digits.
double text_to_real(std::string_view digits);

// The value of a text of one to nine decimal digits and nothing else
// (no sign, no blanks); nothing otherwise.
std::optional<long> whole_number(std::string_view text);

// The value of a complete 16-bit integer text (optional sign, digits);
// nothing when the text is not one.
std::optional<std::int16_t> text_to_integer(std::string_view text);

// Magnitude with thousands commas in `width` columns and one sign column:
// width + 1 characters; a blank, width - 1 ">" and a blank when too wide.
std::string format_amount_grouped(double value, int width);

// Which sign limit `format_amount_signed` uses: the ledger's -0.001 or the
// payables program's -0.000000001.
enum class SignRule { ledger, payables };

// Magnitude with 2 decimals in `width` columns, then "-" or a blank: 12
// characters in the usual 11 columns.
std::string format_amount_signed(double value, SignRule rule, int width = 11);

}  // namespace books
