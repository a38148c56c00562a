// The sample company's payroll: the employer set up with five deductions and
// three employer taxes, six employees of every kind, and a year of biweekly
// paydays whose checks the payroll's own routine computes and posts; and the
// ledger entries the bookkeeper makes from them.
#pragma once

#include <vector>

#include "payroll/payroll_records.h"
#include "common/platform.h"
#include "sample/sample_journal.h"

namespace books::sample {

struct Payday {
    Date date;
    std::vector<payroll::CheckRecord> checks;
    // What the employer owes on top of the wages: its FICA share, FUTA and
    // state unemployment on the wages up to their limits.
    double employer_taxes = 0;
    // Form 941: federal withholding and both shares of FICA.
    double federal_liability = 0;
    // State and local withholding, disability, and the unemployment taxes.
    double state_liability = 0;
};

struct PayrollSample {
    payroll::EmployerSettings employer;
    std::vector<payroll::EmployeeRecord> employees;  // in order of their sort codes
    // Every payday of the year up to the end of the month; the last one is
    // the current payroll period, not yet reported.
    std::vector<Payday> paydays;
};

// The employer's set-up of the sample (also what a test recomputes with).
payroll::EmployerSettings sample_employer();

// The payroll of `year` up to the end of `month`.
PayrollSample make_payroll(int year, int month);

// Each reported payday's entry (wages, employer taxes, what was withheld,
// the net pay from the bank), the monthly 941 deposit and the quarterly
// deposit of the state and local taxes.
void add_payroll_entries(Journal& journal, const PayrollSample& payroll);

}  // namespace books::sample
