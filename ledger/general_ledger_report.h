// The general ledger report: for every account its balance brought forward,
// its transactions, its period activity and closing balance, and grand
// totals. A printer run from the main menu that reaches its end marks the
// general ledger printed.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

// `from_summary`: run by the account summary on history transactions; such a
// run never marks the general ledger printed.
void print_general_ledger(Ledger& l, bool from_summary);

// The report itself, once the report output is open; it changes nothing.
// False when the user stopped it.
bool write_general_ledger(Ledger& l);

}  // namespace books::ledger
