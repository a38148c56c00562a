// The employee editor: the payroll's first menu entry.
#pragma once

#include <string>

#include "payroll/payroll_state.h"

namespace books::payroll {

// Opens in adding mode, then the command mode until Esc; the employees are
// put in order of their sort codes when it is left. Works on the table in
// memory only.
void employee_editor(Payroll& p);

// The sort code a new employee gets from its name: the surname (the word
// after the first blank, or after the first "." and its blank) followed by
// what comes before it, cut to 10 characters.
std::string sort_code_from_name(std::string_view name);

}  // namespace books::payroll
