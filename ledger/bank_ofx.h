// A bank's statement as an OFX file (1.x SGML or 2.x XML), read by the
// suite's program books-ofx with the OFX library (libofx): each bank
// transaction with its date, amount, name and memo, check or reference
// number and the bank's own identity (FITID), and the closing (ledger)
// balance when the file gives it.
#pragma once

#include <string>
#include <string_view>

#include "ledger/bank_statement.h"

namespace books::ledger {

// Reads the OFX file at `path` with books-ofx; throws StatementError naming
// it when books-ofx is missing or fails, or as the function below does.
Statement read_ofx_statement(const std::string& path);

// The statement in books-ofx's lines `output` for the file `path`; throws
// StatementError naming the file when the lines are not books-ofx's, the
// file holds the statements of more than one account, or a transaction
// lacks its date or amount, or has an amount that is no number or has
// more than 15 digits before the point (as does the closing balance).
Statement read_ofx_reader_output(std::string_view output, const std::string& path);

}  // namespace books::ledger
