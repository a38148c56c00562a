// The payables program's new accounting period: the period's postings
// appended to the ledger's transfer file "AP_TO_GL.TRN", the paid invoices
// moved to the newest history file AP1.INV (the older ones shifted back by
// one), and every invoice left in the table made a prior-period line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "payables/payables_state.h"

namespace books::payables {

// Menu entry 9: asks for "Y", copies the books to a backup folder, then
// closes the period in one step that no stop can cut in half: the postings
// appended to the transfer file, the history files shifted back by one,
// the paid lines in a new AP1.INV, and the vendor and invoice files saved
// at once without them, so that no line is ever posted twice. Nothing
// changes when the answer is not "Y" or when the copy fails and the user
// does not go on; a step that cannot be written is tried again after the
// save warning.
void start_new_period(Payables& p);

// Whether the period posts this line: with `post_paid_invoices` a paid line,
// otherwise a line entered in the period.
bool is_posted(const Payables& p, const InvoiceRecord& invoice);

// The ledger transaction made from one invoice line: the vendor's first
// name line (its first 21 characters), the check field, the check date (or
// the invoice date when the invoices of the period are posted), the expense
// account and the amount. A line whose vendor is gone is described by its
// vendor code, so its amount still reaches the ledger.
TransactionRecord posting_of(const Payables& p, const InvoiceRecord& invoice);

// The postings of slots 1 to the count of `invoices`, in their order, as
// transfer-file bytes.
std::vector<std::uint8_t> postings_bytes(const Payables& p, const std::vector<InvoiceRecord>& invoices);

// Copies the vendor and invoice tables (as the end of processing would write
// them now), the history files the period shifts and the transfer file into
// backups/<date>-new-period; true when the period may go on. `folder` names
// the copy ("" when none was made).
bool back_up_before_new_period(Payables& p, std::string& folder);

}  // namespace books::payables
