// The ledger's reports and exports from the command line.
#pragma once

#include <string>

#include "common/command_mode.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

// The table of command-line names: each report is the code of its menu
// entry with the questions answered (the report date from --date).
extern const CommandProgram<Ledger> command_program;

// The chart as the interactive program finds it at start-up, read only, and
// the report date: `date` as the date field would take it when typed, else
// the end of last month. The outputs that read the transactions load them.
void load_for_command(Ledger& l, const std::optional<std::string>& date);

// The account summary's transactions, gathered as its menu entry gathers
// them: --account (default ALL), --periods (default every history file
// kept), --sort (default the files' order). Never saves anything first: the
// current period is the transaction file as last saved.
void read_account_summary(Ledger& l, const CommandRequest& request);

// The monthly summary's figures: the balance of the cash accounts, or of
// the balance-sheet accounts --account names ("110,120"), at each period's
// end; the transactions loaded to take the current period's back out.
void read_monthly_summary(Ledger& l, const CommandRequest& request);

}  // namespace books::ledger
