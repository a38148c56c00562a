// The payables program's books as CSV for spreadsheets: the vendors, and
// the invoice lines.
#pragma once

#include "payables/payables_state.h"

namespace books::payables {

// code, name_1, name_2, street, city, default_account, auto_amount,
// auto_due_day, ytd_invoices, ytd_checks: one record per vendor.
bool write_vendors_csv(Payables& p);

// vendor_code, invoice_number, invoice_date, due_date, account, amount,
// status (open, selected or paid), check_number, check_date, this_period:
// one record per invoice line. The dates carry no year: "MM-DD".
bool write_invoices_csv(Payables& p);

}  // namespace books::payables
