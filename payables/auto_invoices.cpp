#include "payables/auto_invoices.h"

#include <cmath>
#include <vector>

#include "common/chart_search.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "payables/invoice_dates.h"
#include "payables/payables_files.h"

namespace books::payables {

namespace {

// The due day as the two characters of a date's day: a day typed as one
// digit ("5" and a blank) is the 5th, "05", so the date stays MMDD.
std::string two_character_day(const VendorRecord& v) {
    std::string day(v.auto_due_day.view());
    day.resize(2, ' ');
    const std::string typed = trim_right(day.substr(day[0] == ' ' ? 1 : 0));
    return typed.size() == 1 && whole_number(typed) ? "0" + typed : day;
}

bool is_auto_line_of(const InvoiceRecord& r, std::string_view month) {
    return r.number == auto_invoice_number && r.invoice_date.view().substr(0, 2) == month;
}

}  // namespace

// Compared as stored: a typed 0.01 is not above the stored 0.01.
bool has_auto_invoice(const VendorRecord& v) {
    return std::fabs(static_cast<double>(v.auto_amount)) > static_cast<double>(Real48(0.01));
}

bool has_auto_account(const Payables& p, const VendorRecord& v) {
    return !(v.default_account == "   ") && search_chart(p.accounts, v.default_account.view()) != 0;
}

InvoiceRecord auto_invoice(const Payables& p, const VendorRecord& v, std::string_view month) {
    InvoiceRecord r = p.invoices[0];
    r.vendor_code = v.code;
    r.amount = v.auto_amount;
    r.account = v.default_account;
    const std::string date = std::string(month) + two_character_day(v);
    r.invoice_date = date;
    r.due_date = date;
    r.number = auto_invoice_number;
    r.check_field = "     ";
    r.this_period = 1;
    return r;
}

bool auto_invoices_made(const Payables& p, std::string_view month) {
    for (std::size_t i = 1; i < p.invoices.size(); ++i)
        if (is_auto_line_of(p.invoices[i], month)) return true;
    std::vector<InvoiceRecord> last_period;
    (void)read_invoice_history(p, 1, last_period);
    for (const InvoiceRecord& r : last_period)
        if (is_auto_line_of(r, month)) return true;
    return false;
}

std::string current_month(Payables& p) { return two_digits(p.ui.platform.today().month); }

}  // namespace books::payables
