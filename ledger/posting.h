// Posting transactions to the account balances, as the editors
// and the import of payables postings do it.
#pragma once

#include <string_view>

#include "ledger/ledger_state.h"

namespace books::ledger {

// The account a transaction with this number posts to: the account the
// chart lookup finds (`find_account`), or, when that fails because a title
// account shares the number, the regular account with the same number (the
// placeholder the import creates for postings to a title account's number).
// On success the slot is left in `found_slot`.
bool find_posting_account(Ledger& l, std::string_view number);

// Adds the amount to the year-to-date balance of the account in `slot` and,
// unless the transaction is an opening entry (day "80" and above), to its
// current balance; `sign` -1 takes the posting back out.
void post_to_slot(Ledger& l, long slot, const TransactionRecord& t, double sign = 1.0);

// Posts or un-posts a transaction to the account found for it; false (and
// nothing changed) when there is no such account.
bool post(Ledger& l, const TransactionRecord& t);
bool unpost(Ledger& l, const TransactionRecord& t);

// Slot index into a table.
inline std::size_t at(long slot) { return static_cast<std::size_t>(slot); }

}  // namespace books::ledger
