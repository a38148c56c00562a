// The payroll's reports that print straight to the printer ask before they
// start, so a report is never printed by a stray key.
#pragma once

#include "common/printed_pages.h"
#include "common/ui.h"
#include "payroll/payroll_records.h"

namespace books::payroll {

// Asks for Return to start printing; any other key returns to the menu
// (false). On Return the inner area shows the printing messages and the
// report then shows its own name after "Printing ".
bool confirm_direct_printing(Ui& ui);

// The column where a report's name follows "Printing " on row 11.
inline constexpr int printing_name_column = 32;

// The paper of the payroll's print jobs, with the employer's 10 and 12 cpi
// codes, so a PDF file prints them as pitch.
PrintForm payroll_print_form(const EmployerSettings& e, int lines_per_page = page_lines);

}  // namespace books::payroll
