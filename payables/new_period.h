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
// closes the period. Nothing changes when the answer is not "Y", when the
// copy fails and the user does not go on, or when the postings cannot be
// appended to the transfer file (that failure is told). Afterwards the
// vendor and invoice files are saved at once, so that the invoice file on
// disk never still holds lines that have gone to the ledger.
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

// The postings of slots 1 to the count, in table order, as transfer-file bytes.
std::vector<std::uint8_t> postings_bytes(const Payables& p);

// Deletes the oldest history file and renames each younger one to the next
// number; missing files are passed over.
void rotate_invoice_history(const Payables& p);

// Copies the vendor and invoice tables (as the end of processing would write
// them now), the history files the period shifts and the transfer file into
// backups/<date>-new-period; true when the period may go on. `folder` names
// the copy ("" when none was made).
bool back_up_before_new_period(Payables& p, std::string& folder);

}  // namespace books::payables
