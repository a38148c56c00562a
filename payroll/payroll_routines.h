// Small routines on the payroll's records that check entry, check printing
// and the reports share.
#pragma once

#include <string>
#include <string_view>

#include "payroll/payroll_state.h"

namespace books::payroll {

// Data path + "PR" + n + ".PRC" (PR1.PRC is the most recent period).
std::string history_check_file_name(const Payroll& p, int n);

// Makes the employee whose name equals the check's employee name current,
// searching from employee 1; the last employee is taken without comparing,
// so a name that matches none of the others goes to the last employee.
// With no employees nothing is current (0).
void find_check_employee(Payroll& p, const CheckRecord& check);

// Adds (subtracts) the check's slots 0-6 to (from) the year-to-date,
// quarter-to-date and current-period totals of the current employee.
// Nothing happens while no employee is current.
void post_check(Payroll& p, const CheckRecord& check);
void unpost_check(Payroll& p, const CheckRecord& check);

// The whole number nearest y, halves away from zero. The figures are 6-byte
// reals, good to about 12 digits, so a y within that precision of a half
// counts as the half: 5.03 x 0.5 hours, held as 2.51499999999..., is 2.515
// and comes to 2.52.
double round_half_away(double y);

// x to whole cents, halves away from zero.
double round_cents(double x);

// x with two decimals right-aligned in `width` columns and one blank after
// (a wider value widens the text).
std::string amount_text(double x, int width);
std::string amount9_text(double x);
// `amount9_text` for a screen cell: a figure longer than `longest` (at most
// 9) shows as '*' in the same columns, since a longer one would run into
// the figure beside it.
std::string amount9_screen_text(double x, int longest = 9);

// "M/D/YY" without leading zeros, the year reduced below 100, blank-padded
// to 8 characters.
std::string date_text(int month, int day, int year);

// The social security number as 123-45-6789: characters 1-3, 4-5 and 6-9
// of the stored number (a shorter one padded with blanks).
std::string ssn_text(std::string_view ssn);

// The column title of the non-taxable pay in the reports: the first 7
// characters of its label.
std::string non_taxable_title(const Payroll& p);

// The year within its century (1991 gives 91).
int year_in_century(long year);
// A check's year within its century, put in the century that makes it no
// later than `today_year` (99 is 1999 in 2026, 26 is 2026).
int full_year(int year_in_century, int today_year);

}  // namespace books::payroll
