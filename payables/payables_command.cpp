#include "payables/payables_command.h"

#include <array>

#include "payables/payables_csv.h"
#include "payables/payables_files.h"
#include "payables/vendor_export.h"

namespace books::payables {

namespace {

using Kind = CommandRequest::Kind;

// The length of the report date field.
constexpr std::size_t report_date_length = 19;

bool write_export_file(Payables& p) {
    p.report.write(vendor_export_text(p));
    return true;
}

constexpr auto outputs = std::to_array<CommandOutput<Payables>>({
    {Kind::report, "check-listing", "", "the check listing", nullptr},
    {Kind::report, "invoice-listing", "", "the invoice listing", nullptr},
    {Kind::report, "vendor-activity", "", "the vendor activity report", nullptr},
    {Kind::report, "mailing-labels", "", "the vendors' mailing labels", nullptr},
    {Kind::report, "vendor-listing", "", "the vendor listing", nullptr},
    {Kind::export_data, "csv", "vendors", "the vendors, as CSV", write_vendors_csv},
    {Kind::export_data, "csv", "invoices", "the invoice lines, as CSV", write_invoices_csv},
    {Kind::export_data, "prn", "", "BILRA.PRN, as the menu's export writes it", write_export_file},
});

constexpr std::array<BooksFileSize, 3> files = {{
    {vendor_file_name, VendorRecord::size},
    {chart_file_name, AccountRecord::size},
    {invoice_file_name, InvoiceRecord::size},
}};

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
