#include "payroll/payroll_menu.h"

#include <array>

#include "payroll/check_editor.h"
#include "payroll/employee_editor.h"
#include "payroll/employee_export.h"
#include "payroll/employee_history.h"
#include "payroll/employer_screen.h"
#include "payroll/federal_liability.h"
#include "payroll/new_quarter.h"
#include "payroll/payroll_ledger.h"
#include "payroll/payroll_listings.h"
#include "payroll/payroll_shell.h"
#include "payroll/quarterly_list.h"
#include "payroll/report_date_dialog.h"

namespace books::payroll {

namespace {

using E = PayrollEntry;
using Kind = CommandRequest::Kind;

// The listings lead on from the employees to the checks to the ledger.
constexpr auto entries = std::to_array<MenuEntry<Payroll, PayrollEntry>>({
    {.entry = E::employees, .label = "Enter or Change Employee Data ", .run = employee_editor},
    {.entry = E::checks, .label = "Enter or Change Payroll Checks ", .run = check_entry},
    {.entry = E::employee_listing, .label = "Print Employee Listing ", .run = print_employee_listing,
     .command = {Kind::report, "employee-listing"}, .closes_output = true, .next = E::check_listing},
    {.entry = E::check_listing, .label = "Print Payroll Check Listing ", .run = print_check_listing,
     .command = {Kind::report, "check-listing"}, .closes_output = true, .next = E::payroll_ledger},
    {.entry = E::payroll_ledger, .label = "Print Payroll Ledger ", .run = print_payroll_ledger,
     .command = {Kind::report, "payroll-ledger"}, .closes_output = true},
    {.entry = E::quarterly_list, .label = "Print Quarterly Payroll List ", .run = print_quarterly_list,
     .command = {Kind::report, "quarterly-list"}, .closes_output = true},
    {.entry = E::federal_liability, .label = "Federal Liability by Paydate ", .run = show_federal_liability,
     .command = {Kind::report, "federal-liability"}, .closes_output = true},
    {.entry = E::new_quarter, .label = "Start a New Quarter or Year", .run = start_new_quarter_or_year},
    {.entry = E::employer, .label = "Enter or Change Employer Data ", .run = employer_screen},
    {.entry = E::employee_history, .label = "Employee History Report ", .run = print_employee_history,
     .command = {Kind::report, "employee-history"}, .closes_output = true},
    {.entry = E::export_employees, .label = "Export Employee Data", .run = [](Payroll& p) { export_employees(p); },
     .command = {Kind::export_data, "prn"}},
    {.entry = E::end, .label = "End Processing ", .ends = end_of_processing},
});
static_assert(in_entry_order(entries));

}  // namespace

const Menu<Payroll, PayrollEntry> program_menu{
    .entries = entries,
    .layout = {
        .first_entry = {23, 7},
        .title = "PAYROLL WRITING SYSTEM",
        .title_at = {27, 2},
        .menu_word_at = {34, 5},
        .hint_at = {14, 20},
        .shows_company = false,
        .company_at = {0, 0},
        .free_space_row = 22,
        .record_name = "payroll checks",
        .record_size = static_cast<int>(CheckRecord::size),
        .record_limit = static_cast<int>(check_limit),
    },
    .company = [](Payroll&) { return std::string_view(); },
    .record_count = [](const Payroll& p) { return p.check_count(); },
    .esc = report_date_dialog,
};

PayrollEntry next_entry(PayrollEntry done) { return entry_after(program_menu, done); }

}  // namespace books::payroll
