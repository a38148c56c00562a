// The payables program's reports and exports from the command line.
#pragma once

#include <optional>
#include <string>

#include "common/command_mode.h"
#include "payables/payables_state.h"

namespace books::payables {

// The table of command-line names: each report is the code of its menu
// entry with the questions answered (the report date from --date).
extern const CommandProgram<Payables> command_program;

// The books as the program loads them at start-up, read only, and the
// report date: `date` as the date field would take it when typed, else
// today's date as M/D/YYYY.
void load_for_command(Payables& p, const std::optional<std::string>& date);

}  // namespace books::payables
