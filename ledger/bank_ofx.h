// A bank's statement as an OFX file (1.x SGML or 2.x XML), read with the
// OFX library (libofx): each bank transaction with its date, amount, name
// and memo, check or reference number and the bank's own identity (FITID),
// and the closing (ledger) balance when the file gives it.
#pragma once

#include <string>

#include "ledger/bank_statement.h"

namespace books::ledger {

// Reads the OFX file at `path`; throws StatementError naming it when it is
// not an OFX statement, holds the statements of more than one account, or a
// transaction lacks its date or amount.
Statement read_ofx_statement(const std::string& path);

}  // namespace books::ledger
