#include "payroll/payroll_command.h"

#include <array>

#include "payroll/employee_export.h"
#include "payroll/payroll_csv.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_listings.h"
#include "payroll/report_date_dialog.h"

namespace books::payroll {

namespace {

using Kind = CommandRequest::Kind;

bool write_export_file(Payroll& p) {
    p.report.write(export_text(p));
    return true;
}

constexpr auto outputs = std::to_array<CommandOutput<Payroll>>({
    {Kind::report, "employee-listing", "", "the employee roster, as printed",
     [](Payroll& p) { return write_employee_listing(p, false, false); }, true},
    {Kind::report, "employee-listing-all", "", "the employee roster with the ex-employees, as printed",
     [](Payroll& p) { return write_employee_listing(p, false, true); }, true},
    {Kind::report, "mailing-labels", "", "the employees' mailing labels, as printed",
     [](Payroll& p) { return write_employee_listing(p, true, false); }, true},
    {Kind::report, "mailing-labels-all", "", "mailing labels with the ex-employees, as printed",
     [](Payroll& p) { return write_employee_listing(p, true, true); }, true},
    {Kind::report, "check-listing", "", "the period's checks and totals, as printed (the period stays unreported)",
     write_check_listing, true},
    {Kind::report, "payroll-ledger", "", "the payroll ledger", nullptr},
    {Kind::report, "quarterly-list", "", "the quarterly payroll list", nullptr},
    {Kind::report, "federal-liability", "", "the federal liability by paydate", nullptr},
    {Kind::report, "employee-history", "", "the employee history report", nullptr},
    {Kind::export_data, "csv", "employees", "the employees with their totals, as CSV", write_employees_csv},
    {Kind::export_data, "csv", "checks", "the current period's checks, as CSV", write_checks_csv},
    {Kind::export_data, "prn", "", "PR.PRN, as the menu's export writes it", write_export_file},
});

constexpr std::array<BooksFileSize, 2> files = {{
    {employee_file_name, EmployeeRecord::size},
    {check_file_name, CheckRecord::size},
}};

}  // namespace

void load_for_command(Payroll& p, const std::optional<std::string>& date) {
    set_file_names(p);
    load_employees(p);
    load_checks(p);
    start_period_totals(p);
    const std::string text = date && !date->empty() ? as_typed(*date, report_date_length) : todays_report_date(p);
    if (!set_report_date(p, text))
        throw CommandError{exit_usage, "not a date: " + *date + " (month, day and year, as in 3/7/91)"};
}

const CommandProgram<Payroll> command_program{"wagra", ProgramKind::payroll, outputs, files, load_for_command};

}  // namespace books::payroll
