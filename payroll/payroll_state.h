// The state of one run of the payroll: its tables, the employer set-up, the
// report date and memo, the menu choice and the file names.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/data_lock.h"
#include "common/report_output.h"
#include "common/ui.h"
#include "payroll/payroll_menu.h"
#include "payroll/payroll_params.h"
#include "payroll/payroll_records.h"

namespace books::payroll {

struct QuarterlySummary;

// The checks of one earlier payroll period, from its history check file.
struct HistoryPeriod {
    int number = 0;  // n of PRn.PRC: 1 is the most recent period
    std::vector<CheckRecord> checks;
};

inline constexpr long employee_limit = 1000;
inline constexpr long check_limit = 1000;

struct Payroll {
    explicit Payroll(Ui& ui_, const PayrollParameters& p = payroll_parameters) : ui(ui_), params(p) {
        employees.push_back(EmployeeRecord::blank());
        checks.push_back(CheckRecord::blank());
        employer.slot_names = {"Gross", "FWH", " ", " ", " ", " ", " ", "Net"};
        employer.employer_tax_names = {"", " ", " ", " ", " ", " "};
    }

    Ui& ui;
    const PayrollParameters& params;
    // The tax tables of this run: the built-in ones, or those of the books'
    // WAGRA.TAX read at start-up.
    TaxTables taxes = params.taxes;

    // Slot 0 of each table is the blank template; records are slots 1..count.
    // A file with more records than the limit is loaded whole; the editors
    // then refuse new records.
    std::vector<EmployeeRecord> employees;
    std::vector<CheckRecord> checks;
    // The history read with the rest of the books by the command line, so a
    // report never pairs the period's checks with history files a new
    // period changed meanwhile; the next history report takes it.
    std::optional<std::vector<HistoryPeriod>> history_read_ahead;
    // The figures the last quarterly summary was written from, for its chart.
    std::shared_ptr<const QuarterlySummary> quarterly_summary;
    long employee_count() const { return static_cast<long>(employees.size()) - 1; }
    long check_count() const { return static_cast<long>(checks.size()) - 1; }

    EmployerSettings employer;
    long current_employee = 0;  // the employee checks are entered, computed and printed for

    PayrollEntry menu_choice = PayrollEntry::checks;  // the highlighted entry of the main menu
    std::string report_date;  // as typed, or today's date as M/D/YY
    int report_day = 0, report_month = 0, report_year = 0;
    std::string memo;  // printed on the check stubs

    std::string employee_file, check_file;
    DataLock lock;

    // Where the current report goes and how it pages.
    ReportState report{ui, params.form_feed};
};

}  // namespace books::payroll
