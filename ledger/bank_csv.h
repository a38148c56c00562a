// A bank's statement as a CSV file, read by the layout of the import rules:
// the separator, the header lines to skip, the columns of the date, the
// description, the amount (or debit and credit), the balance and the
// reference, the date format, the decimal comma and the text's encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ledger/bank_statement.h"
#include "ledger/import_rules.h"

namespace books::ledger {

// The statement in `bytes` (the file `file`); throws StatementError naming
// the file and line of the first field that cannot be read.
Statement read_csv_statement(std::string_view bytes, const std::string& file, const ImportRules& rules);

// An amount as banks write it: a sign in front, behind or as brackets,
// thousands grouped with the other mark, a blank or an apostrophe, a
// currency sign ($, €, £) beside it, at most two decimals. None when it is
// not one; `empty` tells a field with nothing in it.
std::optional<Cents> read_bank_amount(std::string_view text, bool decimal_comma, bool& empty);

// A date in `format` (YYYY or YY, MM or M, DD or D, other characters as
// they stand; a time after it is left aside). None when it is not a date.
std::optional<Date> read_bank_date(std::string_view text, std::string_view format);

}  // namespace books::ledger
