#include "payables/check_listing.h"

#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/report_output.h"
#include "payables/invoice_sort.h"
#include "payables/payables_files.h"
#include "payables/payables_shell.h"
#include "payables/report_pages.h"

namespace books::payables {

namespace {

std::vector<std::string> heading(const Payables& p) {
    return {" CHECK LISTING FOR " + p.company_name + " AS OF " + p.report_date, "",
            "  PAYEE                          CHECK NO.     DATE        AMOUNT", std::string(74, '='), ""};
}

// The payee of a check: the vendor's first name line, or the vendor code
// when the vendor is no longer on file.
std::string payee(const Payables& p, const InvoiceRecord& r) {
    const long v = vendor_of(p, r.vendor_code);
    if (v != 0) return p.vendors[static_cast<std::size_t>(v)].name_1.str();
    std::string code = r.vendor_code.str();
    code.resize(31, ' ');
    return code;
}

// The checks in table order, each run of neighbouring paid lines with one
// check number a check; false when the user stopped the listing.
bool list_checks(Payables& p, ReportPages& pages, long& checks, double& total) {
    pages.heading();
    double check_amount = 0;
    const long n = p.invoice_count();
    for (long i = 1; i <= n; ++i) {
        const InvoiceRecord& r = p.invoices[static_cast<std::size_t>(i)];
        if (!r.is_paid()) continue;
        check_amount += r.amount;
        if (i < n && p.invoices[static_cast<std::size_t>(i + 1)].check_field == r.check_field) continue;
        ++checks;
        pages.line(joined_apart(payee(p, r) + right_aligned(r.check_field.str(), 8) +
                                    right_aligned(slash_date(r.check_date.view()), 13),
                                format_amount_grouped(check_amount, 13)));
        total += check_amount;
        check_amount = 0;
        if (pages.pause() || pages.page_test()) return false;
    }
    return true;
}

}  // namespace

void check_listing(Payables& p) {
    Ui& ui = p.ui;
    ask_report_date(p);
    ui.clear_inner_area();
    (void)ask_and_sort_invoices(p, SortQuestion::report);
    // Esc at the destination ends the listing as Esc anywhere else does.
    if (!choose_destination(p.report)) {
        p.menu_choice = next_entry(PayablesEntry::check_listing);
        return;
    }
    if (!p.report.on_screen()) ui.put_prompt(32, 11, "Check Listing");
    const bool finished = write_check_listing(p);
    // A listing that ends with its totals, or is stopped, moves the menu on.
    if (finished && p.report.without_headings) return;
    p.menu_choice = next_entry(PayablesEntry::check_listing);
}

bool write_check_listing(Payables& p) {
    ReportPages pages(p.report, heading(p));
    long checks = 0;
    double total = 0;
    if (!list_checks(p, pages, checks, total)) return false;
    if (!pages.headings()) return true;
    pages.line();
    pages.line(joined_apart(integer_to_text(checks, 4) + " CHECKS ", format_amount_grouped(total, 14)) + " TOTAL");
    return !pages.end_page();
}

}  // namespace books::payables
