#include "payables/payables_menu.h"

#include <array>

#include "payables/check_listing.h"
#include "payables/check_run.h"
#include "payables/invoice_editor.h"
#include "payables/invoice_listing.h"
#include "payables/mailing_labels.h"
#include "payables/new_period.h"
#include "payables/payables_shell.h"
#include "payables/vendor_activity.h"
#include "payables/vendor_editor.h"
#include "payables/vendor_export.h"
#include "payables/vendor_listing.h"

namespace books::payables {

namespace {

using E = PayablesEntry;
using Kind = CommandRequest::Kind;

constexpr auto entries = std::to_array<MenuEntry<Payables, PayablesEntry>>({
    {.entry = E::vendors, .label = " Enter or Change Vendors ", .run = vendor_editor},
    {.entry = E::invoices, .label = " Enter, Change or Select Invoices ", .run = invoice_editor},
    {.entry = E::check_run, .label = " Print Checks For Invoices Selected ", .run = check_run, .closes_output = true},
    {.entry = E::check_listing, .label = " Print Check Listing ", .run = check_listing,
     .command = {Kind::report, "check-listing"}, .closes_output = true, .next = E::invoice_listing},
    {.entry = E::invoice_listing, .label = " Print Invoice Listing ", .run = print_invoice_listing,
     .command = {Kind::report, "invoice-listing"}, .closes_output = true},
    {.entry = E::vendor_activity, .label = " Print Vendor Activity Report ", .run = print_vendor_activity,
     .command = {Kind::report, "vendor-activity"}, .closes_output = true},
    {.entry = E::mailing_labels, .label = " Print Mailing Labels ", .run = print_mailing_labels,
     .command = {Kind::report, "mailing-labels"}, .closes_output = true},
    {.entry = E::vendor_listing, .label = " Print Vendor Listing ", .run = print_vendor_listing,
     .command = {Kind::report, "vendor-listing"}, .closes_output = true},
    {.entry = E::new_period, .label = " Start a New Accounting Period ", .run = start_new_period},
    {.entry = E::export_vendors, .label = " Export Vendor Data to ASCII File ",
     .run = [](Payables& p) { export_vendors(p); }, .command = {Kind::export_data, "prn"}},
    {.entry = E::end, .label = " Save Data and End ", .ends = end_of_processing},
});
static_assert(in_entry_order(entries));

}  // namespace

const Menu<Payables, PayablesEntry> program_menu{
    .entries = entries,
    .layout = {
        .first_entry = {21, 6},
        .title = "BILRA ACCOUNTS PAYABLE",
        .title_at = {28, 3},
        .menu_word_at = {34, 6},
        .hint_at = {14, 18},
        .shows_company = true,
        .company_at = {14, 20},
        .free_space_row = 22,
        .record_name = "invoices",
        .record_size = static_cast<int>(InvoiceRecord::size),
        .record_limit = static_cast<int>(invoice_limit),
    },
    .company = [](Payables& p) -> std::string_view { return p.company_name; },
    .record_count = [](const Payables& p) { return p.invoice_count(); },
};

PayablesEntry next_entry(PayablesEntry done) { return entry_after(program_menu, done); }

}  // namespace books::payables
