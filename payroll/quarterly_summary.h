// The payroll's quarters of one year at a glance: for each quarter the
// checks' gross pay, what was withheld, net pay, the 941 deposits and the
// employer's taxes, from the history check files and the current period.
// The figures are gathered once into a plain summary; the text report, the
// CSV table and the chart are written from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/chart.h"
#include "payroll/employer_taxes.h"
#include "payroll/payroll_state.h"

namespace books::payroll {

// How much of a quarter's checks the files still hold.
enum class QuarterCover {
    whole,     // every check of the quarter the files ever held
    partial,   // some checks may be gone: older periods rotated out, or a history file is missing
    not_kept,  // the quarter lies before the oldest period kept
};

struct QuarterFigures {
    QuarterCover cover = QuarterCover::whole;
    long checks = 0;
    std::array<Real48, check_slots> amounts{};  // by slot: gross, FWH, deductions 2-6, net
    Real48 non_taxable;
    Real48 federal_deposits;  // FWH + twice slot 2, as the 941 table counts them
    std::array<Real48, employer_tax_count + 1> taxable_wages{};  // by employer tax 1-5
    std::array<Real48, employer_tax_count + 1> employer_taxes{};  // by employer tax 1-5
    Real48 employer_tax_total;  // of the named taxes
    double payroll_cost() const { return amounts[slot_gross] + employer_tax_total; }
};

struct QuarterlySummary {
    int year = 0;                            // the full year, as 2026
    int year_in_century = 0;                 // as the checks carry it
    std::array<QuarterFigures, 4> quarters;  // the 1st to the 4th
    QuarterFigures year_total;               // cover: the poorest of the quarters
    std::array<std::string, check_slots> slot_names;                // trailing blanks dropped
    std::array<std::string, employer_tax_count + 1> employer_taxes;  // names; empty: no such tax
    // Checks dated before this (month and day of the year) may have left the
    // history files; month 0 when the files reach back to the year's start.
    int kept_from_month = 0, kept_from_day = 0;
    std::vector<int> missing_files;  // n of each PRn.PRC missing among older ones
    long other_year_checks = 0;      // checks of the files dated in another year (or undated)
    Real48 other_year_gross;
};

// The year is that of the newest check (the current period's last one, or
// else the newest history file's); with no checks at all, the report
// date's. Nothing when a history file cannot be read (as told).
std::optional<QuarterlySummary> gather_quarterly_summary(Payroll& p);

// The summary as a text table, to the open report output, its figures kept
// in `p.quarterly_summary`; false when a history file could not be read.
bool write_quarterly_summary(Payroll& p);
// The chart of `s`: bars of gross pay, withholding (federal and the
// deductions), employer taxes and net pay, a category a quarter; a quarter
// the files no longer hold has no bars.
Chart quarterly_summary_chart(const Payroll& p, const QuarterlySummary& s);
// The same figures as CSV: a record per quarter and one for the year.
bool write_quarterly_summary_csv(Payroll& p);

}  // namespace books::payroll
