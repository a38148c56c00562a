// How the employer data screen reads what is typed and shows the printer
// codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace books::payroll {

// Each byte as two upper-case hexadecimal digits.
std::string hex_text(std::string_view bytes);

// The bytes typed as hexadecimal pairs: a pair of two blanks is skipped,
// a pair that is not two hexadecimal digits gives the byte 0.
std::string bytes_from_hex(std::string_view typed);

// A decimal number with an optional sign and point (blanks around it
// allowed); nothing when the text is not one (50,400 is not).
std::optional<double> read_decimal(std::string_view typed);

}  // namespace books::payroll
