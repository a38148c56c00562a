// The invoice sort: the invoice editor's "S", the check listing and the new
// period (which always sorts by check number) put the invoice lines in
// order of one of eight keys.
#pragma once

#include <vector>

#include "payables/payables_state.h"

namespace books::payables {

// The keys: '1' vendor code, '2' invoice date, '3' due date, '4' invoice
// number, '5' account number, '6' check field, '7' check date (texts in
// byte order), '8' amount (as numbers).
inline constexpr char sort_by_check_number = '6';
bool is_invoice_sort_key(char key);

// Orders slots 1 to the count by `key`; lines with equal keys keep their
// order. Any other key leaves the order as it is.
void sort_invoices(std::vector<InvoiceRecord>& invoices, char key);

// Where the question is asked: the invoice editor's prompt area, or the
// inner area before a report.
enum class SortQuestion { editor, report };

// Shows the eight keys, reads one and sorts by it; returns the key read.
// From the editor the prompt area is cleared afterwards, unless the key was
// Ctrl-L (code 12), which leaves at once.
char ask_and_sort_invoices(Payables& p, SortQuestion where);

}  // namespace books::payables
