/*
 * Writes the vendor table and the invoice table as CSV text to the report output. Each starts with
 * a header record, followed by one record per slot from 1, so the blank slot 0 never appears. Both
 * writers return true unconditionally.
 */
#include "payables/payables_csv.h"

#include <string>

#include "common/csv.h"

namespace books::payables {

bool write_vendors_csv(Payables& p) {
    std::string out;
    csv_record(out, {"code", "name_1", "name_2", "street", "city", "default_account", "auto_amount", "auto_due_day",
                     "ytd_invoices", "ytd_checks"});
    // Each vendor's amounts go through csv_amount and its text fields through csv_text, in the
    // order of the header record.
    for (std::size_t i = 1; i < p.vendors.size(); ++i) {
        const VendorRecord& v = p.vendors[i];
        csv_record(out, {csv_text(v.code.view()), csv_text(v.name_1.view()), csv_text(v.name_2.view()),
                         csv_text(v.street.view()), csv_text(v.city.view()), csv_text(v.default_account.view()),
                         csv_amount(v.auto_amount), csv_text(v.auto_due_day.view()), csv_amount(v.ytd_invoices),
                         csv_amount(v.ytd_checks)});
    }
    p.report.write(out);
    return true;
}

bool write_invoices_csv(Payables& p) {
    std::string out;
    csv_record(out, {"vendor_code", "invoice_number", "invoice_date", "due_date", "account", "amount", "status",
                     "check_number", "check_date", "this_period"});
    for (std::size_t i = 1; i < p.invoices.size(); ++i) {
        const InvoiceRecord& n = p.invoices[i];
        const bool paid = n.is_paid();
        // Paid is tested first. A line that is neither paid nor selected is "open", whatever else
        // its check field holds.
        const std::string status = paid ? "paid" : n.is_selected() ? "selected" : "open";
        csv_record(out, {csv_text(n.vendor_code.view()), csv_text(n.number.view()), csv_month_day(n.invoice_date.view()),
                         csv_month_day(n.due_date.view()), csv_text(n.account.view()), csv_amount(n.amount), status,
                         paid ? csv_text(n.check_field.view()) : "", paid ? csv_month_day(n.check_date.view()) : "",
                         n.this_period != 0 ? "yes" : "no"});
    }
    p.report.write(out);
    return true;
}

}  // namespace books::payables
