// The printed vendor check: the check itself (the amount in words and in
// figures, the date, the number and the payee's address) and its stub (one
// line per invoice paid and a closing line), in the order and spacing the
// program's check options choose. Every form is 42 lines on continuous
// paper.
#pragma once

#include <string>
#include <vector>

#include "payables/payables_params.h"
#include "payables/payables_records.h"

namespace books::payables {

// One stub line: the invoice lines of one invoice paid by the check.
struct StubGroup {
    std::string date;    // MMDD
    std::string number;  // the invoice number as stored
    double total = 0;
};

struct VendorCheck {
    VendorRecord payee;
    std::string number;        // as stored in the invoices: five characters
    std::string printed_date;  // M/D/YY
    double total = 0;
    std::vector<StubGroup> groups;  // 1 to 13
};

// The most invoices one stub lists.
inline constexpr int stub_groups = 13;

// The bytes of one check form; lines end with CR LF.
std::string check_form(const PayablesParameters& options, const VendorCheck& check);

}  // namespace books::payables
