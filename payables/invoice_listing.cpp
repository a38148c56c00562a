/*
 * Prints the invoice listing. The menu entry asks for the report date, whether paid lines are
 * included, a sort key and the destination, and then hands over to the writer. The writer walks
 * the table through ReportPages, printing one line per invoice and adding each amount into a
 * 2-by-3 table of totals: one row per period, one column per payment state. Prior-period lines
 * (this_period of 0) are marked "!" and counted in the second row. The totals block is reached
 * only when the listing was not stopped.
 */
#include "payables/invoice_listing.h"

#include <array>

#include "common/number_text.h"
#include "payables/invoice_sort.h"
#include "payables/payables_shell.h"
#include "payables/report_pages.h"

namespace books::payables {

namespace {

// The six totals: this period and prior periods, each by the state of the
// check field. A check field that is none of the three counts in none.
enum Period { this_period, prior_periods };
// The enumerators index the inner arrays of Totals, so their order fixes the columns: selected 0,
// unselected 1, paid 2.
enum State { selected, unselected, paid };
using Totals = std::array<std::array<Real48, 3>, 2>;

void add(Totals& totals, const InvoiceRecord& r) {
    // Any nonzero this_period counts as this period, not only 1.
    auto& period = totals[r.this_period == 0 ? prior_periods : this_period];
    // The tests run in this order, so a line that passes more than one of them is counted only
    // under the first.
    if (r.is_selected()) period[selected] += r.amount;
    else if (r.is_paid()) period[paid] += r.amount;
    else if (r.is_unselected()) period[unselected] += r.amount;
}

std::vector<std::string> heading(const Payables& p, bool with_paid) {
    return {
        "INVOICE LISTING FOR " + p.company_name + " AS OF " + p.report_date,
        " VENDOR    INV     DUE    INVOICE       ACCOUNT   INVOICE",
        std::string(" CODE      DATE    DATE   NUMBER        NUMBER    AMOUNT") + (with_paid ? "    CHECK #   DATE" : ""),
        std::string(77, '='),
        "! = Prior Period Invoices",
        "",
    };
}

// Each part is padded to a fixed width so the columns line up under the three heading lines; the
// leading "!" or space is the prior-period mark.
std::string line_of(const InvoiceRecord& r) {
    return std::string(r.this_period == 0 ? "!" : " ") + std::string(r.vendor_code.view()) +
           right_aligned(slash_date(r.invoice_date.view()), 6) + right_aligned(slash_date(r.due_date.view()), 6) +
           joined_apart(right_aligned(r.number.view(), 16) + right_aligned(r.account.view(), 5),
                        format_amount_grouped(r.amount, 13)) +
           right_aligned(r.check_field.view(), 7) + right_aligned(slash_date(r.check_date.view()), 10);
}

// The lines in table order; false when the user stopped the listing.
bool list(Payables& p, ReportPages& pages, bool with_paid, Totals& totals) {
    pages.heading();
    // Slot 0 holds a blank record, so the lines are slots 1 to the count.
    for (long i = 1; i <= p.invoice_count(); ++i) {
        const InvoiceRecord& r = p.invoices[static_cast<std::size_t>(i)];
        // Skipped lines are never added, so without paid lines the paid column stays zero,
        // matching the closing totals, which then leave out the paid row.
        if (!with_paid && r.is_paid()) continue;
        pages.line(line_of(r));
        add(totals, r);
        // The line is added to the totals before the stop check, but a stopped listing returns
        // false and prints no totals.
        if (pages.pause() || pages.page_test()) return false;
    }
    return true;
}

void closing_totals(ReportPages& pages, bool with_paid, const Totals& totals) {
    // The label lengths 41, 40 and 41 with this-period widths 13, 14 and 13 each add up to 54, the
    // width that "THIS PERIOD" is right-aligned in.
    const auto pair = [&](std::string_view label, State s, int width) {
        return joined_apart(joined_apart(label, format_amount_grouped(totals[this_period][s], width)),
                            format_amount_grouped(totals[prior_periods][s], 13));
    };
    pages.line();
    pages.line(right_aligned("THIS PERIOD", 54) + right_aligned("PRIOR PERIODS", 16));
    pages.line(pair("UNPAID INVOICES SELECTED FOR PAYMENT     ", selected, 13));
    pages.line(pair("UNPAID INVOICES NOT SELECTED FOR PAYMENT", unselected, 14));
    if (with_paid) pages.line(pair("PAID INVOICES" + std::string(28, ' '), paid, 13));
}

}  // namespace

void print_invoice_listing(Payables& p) {
    Ui& ui = p.ui;
    ReportState& r = p.report;
    ask_report_date(p);
    ui.clear_inner_area();
    ui.put_prompt(14, 12, "Do you want to include paid invoices? (Y/N)");
    const bool with_paid = ui.read_yes();
    ui.clear_inner_area();
    (void)ask_and_sort_invoices(p, SortQuestion::report);
    // The sort has already been applied, so the table stays in its new order even when no
    // destination is chosen.
    if (!choose_destination(r)) return;
    if (r.on_paper()) ui.put_prompt(32, 11, "Invoice and Payment Listing");
    (void)write_invoice_listing(p, with_paid);
}

bool write_invoice_listing(Payables& p, bool with_paid) {
    ReportPages pages(p.report, heading(p, with_paid));
    Totals totals{};
    if (!list(p, pages, with_paid, totals)) return false;
    if (pages.headings()) closing_totals(pages, with_paid, totals);
    // Returns false when ending the page reports that the user stopped the listing.
    return !pages.end_page();
}

}  // namespace books::payables
