// The employer's taxes on wages (its FICA share, unemployment taxes): the
// wages each one taxes under its yearly wage limit, and the tax on them.
// The payroll ledger and the quarterly summary both figure them so.
#pragma once

namespace books::payroll {

inline constexpr int employer_tax_count = 5;  // employer taxes 1-5

// An employee's wages subject to an employer tax with yearly wage limit
// `limit`, from the gross pay of the year and of the quarter to date: the
// part of the quarter's pay that falls under the limit.
double taxable_wages(double limit, double year_gross, double quarter_gross);

// The tax on `wages` at `percent`, to the cent, halves up.
double employer_tax(double wages, double percent);

}  // namespace books::payroll
