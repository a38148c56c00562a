/*
 * Prints the vendor listing through ReportPages. print_vendor_listing gathers the report date, the
 * vendor range, the short or full choice and the destination. write_vendor_listing then walks the
 * slots of the range, sums the three amounts, reserves room for each vendor's lines before writing
 * them, and stops as soon as a pages call reports that the user stopped. Only full listings end
 * with a totals line.
 */
#include "payables/vendor_listing.h"

#include "common/number_text.h"
#include "payables/payables_shell.h"
#include "payables/report_pages.h"
#include "payables/vendor_range.h"

namespace books::payables {

namespace {

std::vector<std::string> heading(const Payables& p, bool full) {
    return {
        "VENDOR LISTING FOR " + p.company_name + " AS OF " + p.report_date,
        "",
        std::string(" CODE         VENDOR NAME") +
            (full ? " & ADDRESS          AUTO AMT    YTD INV    YTD CHECKS" : ""),
        std::string(79, '='),
        "",
    };
}

struct Totals {
    Real48 auto_amount, ytd_invoices, ytd_checks;
};

std::string amounts(double auto_amount, double ytd_invoices, double ytd_checks) {
    return joined_apart(joined_apart(format_amount_grouped(auto_amount, 8), format_amount_grouped(ytd_invoices, 12)),
                        format_amount_grouped(ytd_checks, 12));
}

// The lines write_vendor writes for the vendor.
int vendor_lines(const VendorRecord& v, bool full) { return full ? (v.has_name_2() ? 5 : 4) : 2; }

void write_vendor(ReportPages& pages, const VendorRecord& v, bool full) {
    const std::string name = std::string(v.code.view()) + right_aligned(v.name_1.view(), 34);
    if (!full) {
        pages.line(name);
    } else {
        pages.line(joined_apart(name, amounts(v.auto_amount, v.ytd_invoices, v.ytd_checks)));
        if (v.has_name_2()) pages.line(right_aligned(v.name_2.view(), 44));
        pages.line(right_aligned(v.street.view(), 44));
        pages.line(right_aligned(v.city.view(), 44));
    }
    pages.line();
}

}  // namespace

void print_vendor_listing(Payables& p) {
    Ui& ui = p.ui;
    ReportState& r = p.report;
    ask_report_date(p);
    VendorRange range;
    if (!ask_vendor_range(p, range)) return;
    ui.clear_inner_area();
    ui.put_prompt(15, 13, "Do you want to include addresses and amounts? (Y/N)");
    const char answer = ui.read_key();
    // Any key but N counts as yes, so Enter or Esc also gives the full listing.
    const bool full = answer != 'N' && answer != 'n';
    if (!choose_destination(r)) return;
    if (r.on_paper()) ui.put_prompt(32, 11, "Vendor Listing");
    (void)write_vendor_listing(p, range, full);
}

bool write_vendor_listing(Payables& p, const VendorRange& range, bool full) {
    ReportState& r = p.report;
    ReportPages pages(r, heading(p, full));
    Totals totals;
    pages.heading();
    for (long slot = range.first; slot <= range.last; ++slot) {
        const VendorRecord& v = p.vendors[static_cast<std::size_t>(slot)];
        totals.auto_amount += v.auto_amount;
        totals.ytd_invoices += v.ytd_invoices;
        totals.ytd_checks += v.ytd_checks;
        // A true result from make_room, pause or page_test means the user stopped, so the listing
        // ends with false and prints no totals.
        if (pages.make_room(vendor_lines(v, full))) return false;
        write_vendor(pages, v, full);
        if (pages.pause() || pages.page_test()) return false;
    }
    // A full page ends before the totals, which then end a page of their own.
    if (pages.line_count() >= r.page_length && pages.end_page()) return false;
    // The totals line is written only in the full listing, and only when pages.headings() returns
    // true.
    if (full && pages.headings()) {
        pages.line();
        pages.line("TOTAL FOR ALL VENDORS" + std::string(23, ' ') +
                   amounts(totals.auto_amount, totals.ytd_invoices, totals.ytd_checks));
    }
    return !pages.end_page();
}

}  // namespace books::payables
