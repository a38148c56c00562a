// The check listing (the payables program's fourth menu entry): one line
// per check recorded in the invoice lines, with its payee, number, date and
// amount, and the number and total of the checks.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

// Asks for the report date, offers the invoice sort (by check number the
// lines of each check come together) and the destination, then lists every
// run of neighbouring paid lines with one check number as one check. The
// menu then moves on to the invoice listing, unless a listing without
// headings ran to its end.
void check_listing(Payables& p);
// The listing itself, in the invoices' order, once the report output is
// open; false when the user stopped it.
bool write_check_listing(Payables& p);

}  // namespace books::payables
