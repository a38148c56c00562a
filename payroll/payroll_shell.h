// The payroll program as a whole: start-up, the main menu loop and the end
// of processing.
#pragma once

#include <string>
#include <vector>

#include "payroll/payroll_state.h"

namespace books::payroll {

// The program; returns its exit code.
int payroll_main(Ui& ui, const std::vector<std::string>& args, const PayrollParameters& params = payroll_parameters);

// Command line, file names, title screen, loading, the new-period decision,
// free space and the report-date dialog.
void start_up(Payroll& p, const std::vector<std::string>& args);

// Runs one main menu entry: its code, then its output closed where its
// row says so.
void run_menu_entry(Payroll& p, PayrollEntry entry);

// Saves both files, then asks whether to end; true when the answer is yes.
bool end_of_processing(Payroll& p);

extern const char* const usage;

}  // namespace books::payroll
