// The monthly automatic invoices: one line a month for every vendor with an
// automatic invoice amount, on its default expense account and due on its
// due day of the month.
#pragma once

#include <string>
#include <string_view>

#include "payables/payables_state.h"

namespace books::payables {

// The invoice number of an automatic invoice.
inline constexpr std::string_view auto_invoice_number = "Monthly Pmnt. ";

// Whether the vendor takes part: an automatic amount above 0.01 either way.
bool has_auto_invoice(const VendorRecord& v);

// Whether the vendor's default expense code is an account of the chart
// that takes postings (not blank, not a title account): the automatic
// invoices skip a vendor without one.
bool has_auto_account(const Payables& p, const VendorRecord& v);

// The vendor's automatic invoice for `month` (two digits): dated and due on
// the month and the vendor's due day (a day typed as one digit, 5, is 05).
InvoiceRecord auto_invoice(const Payables& p, const VendorRecord& v, std::string_view month);

// Whether automatic invoices of `month` are in the books already: a line of
// that month with the automatic invoice number in the invoice table, or in
// the history file of the period closed last (the lines paid and moved
// there since).
bool auto_invoices_made(const Payables& p, std::string_view month);

// The current month as two digits.
std::string current_month(Payables& p);

}  // namespace books::payables
