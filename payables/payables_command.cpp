#include "payables/payables_command.h"

#include <array>

#include "payables/aging.h"
#include "payables/aging_report.h"

#include "payables/check_listing.h"
#include "payables/invoice_listing.h"
#include "payables/invoice_sort.h"
#include "payables/mailing_labels.h"
#include "payables/payables_csv.h"
#include "payables/payables_files.h"
#include "payables/vendor_activity.h"
#include "payables/vendor_export.h"
#include "payables/vendor_listing.h"

namespace books::payables {

namespace {

using Kind = CommandRequest::Kind;

// The length of the report date field.
constexpr std::size_t report_date_length = 19;

bool write_export_file(Payables& p) {
    p.report.write(vendor_export_text(p));
    return true;
}

// The vendor reports from the command line take every vendor, as Enter at
// both questions of the range does.
VendorRange all_vendors(const Payables& p) { return {1, p.vendor_count()}; }

// The history files are read in the same whole read as the vendors and the
// invoice lines.
void read_history(Payables& p, const CommandRequest&) { p.history_read_ahead = read_invoice_histories(p); }

// The aging counts days from the report date, so it must be a date of the
// calendar (the other reports only print it).
std::optional<Date> aging_date(const Payables& p) { return read_aging_date(p.report_date, p.ui.platform.today()); }

void check_aging_date(Payables& p, const CommandRequest& request) {
    if (!aging_date(p))
        throw CommandError{exit_usage, "not a date: " + request.date.value_or(trim_right(p.report_date)) +
                                           " (month, day and year, as in 12/31/2026)"};
}

bool write_aging(Payables& p) {
    const std::optional<Date> as_of = aging_date(p);
    return as_of && write_aging_report(p, gather_aging(p, *as_of));
}

bool write_aging_table(Payables& p) {
    const std::optional<Date> as_of = aging_date(p);
    if (!as_of) return false;
    write_aging_csv(p, gather_aging(p, *as_of));
    return true;
}

void write_aging_chart(const Payables& p, Chart& chart) {
    if (const std::optional<Date> as_of = aging_date(p)) chart = aging_chart(p, gather_aging(p, *as_of));
}

constexpr auto outputs = std::to_array<CommandOutput<Payables>>({
    {Kind::report, "check-listing", "", "the checks recorded in the invoice lines, by check number",
     [](Payables& p) {
         sort_invoices(p.invoices, sort_by_check_number);  // in memory only
         return write_check_listing(p);
     }},
    {Kind::report, "invoice-listing", "", "the unpaid invoice lines in their order, with the totals",
     [](Payables& p) { return write_invoice_listing(p, false); }},
    {Kind::report, "invoice-listing-all", "", "the invoice listing with the paid lines",
     [](Payables& p) { return write_invoice_listing(p, true); }},
    {Kind::report, "aging", "", "the unpaid lines by vendor and days past due, and the bills due soon", write_aging,
     false, check_aging_date, "", write_aging_chart},
    {Kind::report, "vendor-activity", "", "the vendor activity report, every vendor",
     [](Payables& p) { return write_vendor_activity(p, all_vendors(p)); }, false, read_history},
    {Kind::report, "mailing-labels", "", "the vendors' mailing labels",
     [](Payables& p) { return write_mailing_labels(p, all_vendors(p)); }},
    {Kind::report, "vendor-listing", "", "the vendor listing with addresses and amounts",
     [](Payables& p) { return write_vendor_listing(p, all_vendors(p), true); }},
    {Kind::report, "vendor-listing-names", "", "the vendor listing, codes and names only",
     [](Payables& p) { return write_vendor_listing(p, all_vendors(p), false); }},
    {Kind::export_data, "csv", "vendors", "the vendors, as CSV", write_vendors_csv},
    {Kind::export_data, "csv", "invoices", "the invoice lines, as CSV", write_invoices_csv},
    {Kind::export_data, "csv", "aging", "the aging by vendor, as CSV", write_aging_table, false, check_aging_date},
    {Kind::export_data, "prn", "", "BILRA.PRN, as the menu's export writes it", write_export_file},
});

// The history files too: the vendor activity must not leave out a file that
// cannot be read.
constexpr const auto& files = report_files<payables_book_files>;

}  // namespace

void load_for_command(Payables& p, const std::optional<std::string>& date) {
    set_file_names(p);
    load_books(p);
    if (date && !date->empty()) {
        p.report_date = as_typed(*date, report_date_length);
    } else {
        const Date today = p.ui.platform.today();
        p.report_date = std::to_string(today.month) + "/" + std::to_string(today.day) + "/" + std::to_string(today.year);
    }
}

const CommandProgram<Payables> command_program{"bilra", ProgramKind::payables, outputs, files, load_for_command};

}  // namespace books::payables
