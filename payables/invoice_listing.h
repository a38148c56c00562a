// The invoice listing: the invoice lines in table order (paid lines on
// request) with the totals by period and by state of payment.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

// Main menu entry: asks for the report date, whether to include paid
// lines, the sort and the destination, then lists.
void print_invoice_listing(Payables& p);
// The listing itself, in the invoices' order, once the questions are
// answered and the report output is open; false when the user stopped it.
bool write_invoice_listing(Payables& p, bool with_paid);

}  // namespace books::payables
