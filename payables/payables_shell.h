// The payables program as a whole: start-up, the main menu loop, the report
// date the reports print and the end of processing.
#pragma once

#include <string>
#include <vector>

#include "payables/payables_state.h"

namespace books::payables {

// The program; returns its exit code.
int payables_main(Ui& ui, const std::vector<std::string>& args, const PayablesParameters& params = payables_parameters);

// The calculator behind F10, command line, file names, title screen,
// loading and free space.
void start_up(Payables& p, const std::vector<std::string>& args);

// Asks for the report date until one is typed or Esc is pressed; asked once
// a run, by the first report that prints it.
void ask_report_date(Payables& p);

// Saves the vendor and invoice files, then asks whether to end; true when
// the answer is yes.
bool end_of_processing(Payables& p);

extern const char* const usage;

}  // namespace books::payables
