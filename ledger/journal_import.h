// Another program's books into new books: a plain-text accounting journal as
// ledger and hledger read it becomes a chart of accounts, the balances
// brought forward and the current period's transactions.
//
// Accounts: a name that is or ends in "NNN Description" (as the ledger's
// journal export writes it) keeps the number NNN; other accounts get the
// first free number from 100 (assets), 200 (liabilities), 300 (equity),
// 400 (income, revenue) or 500 (expenses) after their top-level name, else
// from 600, in the order they first appear. The account code follows the
// top-level name (assets 11, liabilities and equity 21, income 31, expenses
// 41), else 61 as for accounts the books had to make up. Account 000, a
// title account, holds the company's name.
//
// The current period is the month of the latest entry; the entries before
// it, and entries called "Opening balances" whatever their date, are
// brought forward into the year-to-date balances.
#pragma once

#include <string>

#include "common/ui.h"

namespace books::ledger {

// Reads the journal `file` and writes new books in `data_dir` (made when
// missing; it must hold no books yet) under the lock, as one step. Returns
// the lines that tell what was made; throws CommandError (exit 1) naming
// the file and line of anything that cannot map: another commodity, a
// price, a virtual posting, an entry that does not balance, more accounts
// or transactions than the tables hold, an include.
std::string import_journal(Ui& ui, const std::string& file, const std::string& data_dir);

}  // namespace books::ledger
