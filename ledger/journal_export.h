// The ledger as a plain-text accounting journal, the form that `ledger` and
// the programs like it read: one opening entry with the balances brought
// forward, then the current transactions, each entry balanced.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

// Accounts are named by their number and description ("410 Sales"); title
// accounts take no postings and are left out. The opening entry holds each
// account's year-to-date balance less its current-period transactions (so
// opening-balance entries, days 80 and above, are in it). The current
// transactions form entries as the transaction listing separates them:
// lines up to where their running total comes back to zero. The dates carry
// no year: months up to today's are this year's, later months last year's.
// An entry that does not balance gets a last posting to "Out of balance";
// a transaction on an account the chart does not have (or a title account)
// goes to "NNN (not in the chart)".
bool write_journal(Ledger& l);

}  // namespace books::ledger
