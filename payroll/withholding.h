// The computation of a paycheck: regular and overtime pay, gross, federal
// and state withholding from the run's tax tables, the five deductions and
// net pay, each shown on the check screen as it is computed.
#pragma once

#include <string>

#include "payroll/payroll_routines.h"
#include "payroll/payroll_state.h"

namespace books::payroll {

struct EmployeeFlags {
    bool special = false;  // withholding typed on each check ("S")
    bool exempt = false;   // no withholding ("E", and "S")
    bool married = false;
    int allowance_count = 0;
};

// Upper-cases the employee's status and allowances (stored back) and
// derives the flags from them.
EmployeeFlags employee_flags(EmployeeRecord& e);

// Withholding for one pay period's wages. A special employee is asked for
// the amount. With fewer than one payday a year there is nothing to spread
// the annual tax over, and the computed amount is 0.
double federal_withholding(Payroll& p, double wages, const EmployeeFlags& f);
double state_withholding(Payroll& p, double wages, const EmployeeFlags& f);

// Computes check `index` of the table for the current employee: its date
// (the report date), pay, slots 0-7; asks for the amounts the set-up leaves
// to the user.
void compute_check(Payroll& p, std::size_t index);

// Where the computed figures stand on the check screen (zero-based).
inline constexpr int amount_row = 15;
constexpr int slot_column(int slot) { return 9 * slot + 3; }
// A slot's figure at its column: nine columns apart, so a figure of nine
// characters would touch the one on its left; only slot 0 has a free
// column there.
inline std::string slot_text(double amount, int slot) { return amount9_screen_text(amount, slot == 0 ? 9 : 8); }

}  // namespace books::payroll
