// The payroll's reports and exports from the command line.
#pragma once

#include <optional>
#include <string>

#include "common/command_mode.h"
#include "payroll/payroll_state.h"

namespace books::payroll {

// The table of command-line names: each report is the code of its menu
// entry with the questions answered (the report date from --date).
extern const CommandProgram<Payroll> command_program;

// The books as the program has them at start-up when it continues the
// period, read only, and the report date: `date` read as the date field
// reads it (an error when it is not a date), else today's.
void load_for_command(Payroll& p, const std::optional<std::string>& date);

}  // namespace books::payroll
