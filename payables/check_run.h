// The check run (the payables program's third menu entry): one check with
// its stub for each vendor's invoices selected for payment, all of a run
// sent to the printer as one job, and the invoices given the check number
// and date.
#pragma once

#include <string>

#include "payables/payables_state.h"

namespace books::payables {

// Asks for the starting check number (a whole number below 99999; Enter
// keeps the next number), then pays the selected lines vendor by vendor:
// at most 13 invoices a check (a vendor's further invoices get a check of
// their own later in the run), no check for a total of zero (to the cent)
// or less, nor for one of 10,000,000.00 or more (told), nor for the lines of
// a vendor no longer on file (told): such a vendor's selected lines all stay
// selected, with the check dates they had, for the rest of the run. A check number past 99999
// stops the run before that check. Only when the printer takes the job do
// the lines carry their check numbers and today's date, the vendors' totals
// grow and the next number advance; a refused job is kept in a file and
// nothing is marked paid.
void check_run(Payables& p);

// The number after `number` (trailing blanks ignored), padded with blanks
// to five characters: "99   " gives "100  ", "99999" gives "100000".
std::string next_number(const std::string& number);

}  // namespace books::payables
