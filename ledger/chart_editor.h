// The chart of accounts editor: the ledger's first menu entry.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

// Draws the screen, runs the adding mode and then the command mode until
// Esc, and sorts the chart by account number when it is left. Works on the
// account table in memory only; nothing is written to disk here.
void chart_editor(Ledger& l);

}  // namespace books::ledger
