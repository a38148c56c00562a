#include "payroll/payroll_command.h"

#include <array>

#include "payroll/employee_export.h"
#include "payroll/employee_history.h"
#include "payroll/federal_liability.h"
#include "payroll/history_checks.h"
#include "payroll/payroll_csv.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_ledger.h"
#include "payroll/payroll_listings.h"
#include "payroll/quarterly_list.h"
#include "payroll/quarterly_summary.h"
#include "payroll/report_date_dialog.h"

namespace books::payroll {

namespace {

using Kind = CommandRequest::Kind;

bool write_export_file(Payroll& p) {
    p.report.write(export_text(p));
    return true;
}

// The history files are read in the same whole read as the employees and
// the checks. Every file was found whole just before, so a failure here is
// one of the moment.
void read_history(Payroll& p, const CommandRequest&) {
    p.history_read_ahead = read_history_periods(p);
    if (!p.history_read_ahead) {
        const HistorySeries& h = payroll_book_files.history;
        throw CommandError{exit_failed, "a history file (" + history_name(h, 1).str() + " to " +
                                            history_name(h, p.params.history_file_count).str() + ") cannot be read"};
    }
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
    {Kind::report, "payroll-ledger", "", "the payroll ledger, as printed (the period stays unreported)",
     write_payroll_ledger, true},
    {Kind::report, "quarterly-list", "", "the quarterly payroll list", write_quarterly_list},
    {Kind::report, "federal-liability", "", "the 941 table of the report date's quarter, as printed",
     write_federal_liability, true, read_history},
    {Kind::report, "employee-history", "", "every employee's checks over the history files and the period",
     write_employee_history, false, read_history},
    {Kind::report, "quarterly-summary", "", "the year's quarters: pay, withholding, 941 deposits, employer taxes",
     write_quarterly_summary, false, read_history, "",
     [](const Payroll& p, Chart& chart) {
         if (p.quarterly_summary) chart = quarterly_summary_chart(p, *p.quarterly_summary);
     }},
    {Kind::export_data, "csv", "employees", "the employees with their totals, as CSV", write_employees_csv},
    {Kind::export_data, "csv", "checks", "the current period's checks, as CSV", write_checks_csv},
    {Kind::export_data, "csv", "quarterly-summary", "the year's quarters, as CSV", write_quarterly_summary_csv,
     false, read_history},
    {Kind::export_data, "prn", "", "PR.PRN, as the menu's export writes it", write_export_file},
});

// The history files too: the reports that read them must not leave out a
// file that cannot be read.
constexpr const auto& files = report_files<payroll_book_files>;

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
