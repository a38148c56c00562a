// The payroll's main menu: its entries by name and the table behind them.
#pragma once

#include "common/menu_table.h"

namespace books::payroll {

struct Payroll;

// The entries in the order the menu shows them. Esc in the menu is none of
// them: it asks the report date again.
enum class PayrollEntry {
    employees,
    checks,
    employee_listing,
    check_listing,
    payroll_ledger,
    quarterly_list,
    federal_liability,
    new_quarter,
    employer,
    employee_history,
    export_employees,
    end,
};

extern const Menu<Payroll, PayrollEntry> program_menu;

// The entry the highlight goes to once `done` has done its work.
PayrollEntry next_entry(PayrollEntry done);

}  // namespace books::payroll
