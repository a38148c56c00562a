// WAGRA.TAX: a year's tax tables as a TOML text file in the books'
// directory, read at start-up in place of the built-in 1990 tables.
//
//   year = 2026
//   [federal]                  allowance = <a year, per allowance>
//   [federal.single]           brackets = [[<threshold>, <rate>], ...]
//   [federal.married]          brackets = ...
//   [state]                    low_income, low_income_married,
//                              standard_deduction, allowance_credit
//   [state.single]             brackets = ...
//   [state.married]            brackets = ...
//
// Every key must be there and no other; thresholds rise, rates lie from 0
// to 1, amounts are 0 or more. taxes/1990.toml shows the whole form.
#pragma once

#include <string>
#include <string_view>

#include "common/suite_files.h"
#include "payroll/tax_tables.h"

namespace books::payroll {

inline constexpr std::string_view tax_file_name = file_names::tax_tables;

struct TaxFileRead {
    enum class Outcome { absent, read, refused };
    Outcome outcome = Outcome::absent;
    TaxTables tables;     // when read
    std::string refusal;  // when refused: the file, the line and what is wrong
};

// Reads the tax tables at `path`; a missing file is `absent`.
TaxFileRead read_tax_file(const std::string& path);

// The tables of a file's text; `path` names the file in a refusal.
TaxFileRead parse_tax_text(std::string_view text, const std::string& path);

}  // namespace books::payroll
