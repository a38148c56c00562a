// Menu entry 11: every employee's address data, pay rate and quarter-to-date
// and year-to-date totals as a comma-separated text file for other programs
// (a mail-merge, a spreadsheet).
#pragma once

#include <string>

#include "payroll/payroll_state.h"

namespace books::payroll {

// Written in the current directory, not the data directory.
inline constexpr const char* export_file_name = "PR.PRN";

// One employee's line, ended by CR LF: name, street, city line and social
// security number each without trailing blanks between double quotes (a
// double quote inside is written as it is), the rate in 8 columns and the
// fourteen totals in 9 columns each, all with 2 decimals, joined by commas.
std::string export_line(const EmployeeRecord& e);

// The lines of employees 1 to count.
std::string export_text(const Payroll& p);

// Writes the whole file to `path` at once; when that fails, says why and
// waits for a key before the menu comes back.
void export_employees(Payroll& p, const std::string& path = export_file_name);

}  // namespace books::payroll
