// The ledger program as a whole: start-up, the main menu loop, the end of
// processing.
#pragma once

#include <string>
#include <vector>

#include "ledger/ledger_state.h"

namespace books::ledger {

// The program; returns its exit code.
int ledger_main(Ui& ui, const std::vector<std::string>& args, LedgerParams params = {});

// Command line, file names, title screen, loading and the new-period
// decision, free space.
void start_up(Ledger& l, const std::vector<std::string>& args);

// Asks "Are you sure?" and saves when confirmed; true when confirmed.
bool end_of_processing(Ledger& l);

extern const char* const usage;

}  // namespace books::ledger
