// The sort of the invoice table by one of its columns, and the question the
// reports ask before they list the invoices.
#pragma once

#include <vector>

#include "payables/payables_state.h"

namespace books::payables {

// Stable ascending order of slots 1 to the count by the column `key` names:
// "1" vendor code, "2" invoice date, "3" due date, "4" invoice number,
// "5" account number, "6" check field, "7" check date (texts in byte
// order), "8" amount. Any other key leaves the order as it is.
void sort_invoices(std::vector<InvoiceRecord>& invoices, char key);

// Asks for the sort column with the five prompt lines at column 10, rows 9
// to 13, and sorts by the key typed.
void offer_invoice_sort(Payables& p);

}  // namespace books::payables
