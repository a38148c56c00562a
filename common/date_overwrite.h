// The date fields' partial overwrite, shared by the ledger's transactions
// and the payables' invoices: a date typed short replaces only the end of
// the date the field held.
#pragma once

#include <string>
#include <string_view>

namespace books {

// The typed characters (padded to 4) replace the end of the old MMDD date:
// "15" on 0601 gives 0615; typing stops at the first blank.
std::string overwrite_date(std::string_view old_date, std::string_view typed);

}  // namespace books
