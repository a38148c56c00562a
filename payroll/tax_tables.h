// The tax tables of one year: every figure the federal and state
// withholding are computed from. The built-in block holds the 1990 tables;
// a WAGRA.TAX file in the data directory can hold another year's
// (payroll/tax_file.h).
#pragma once

#include <array>
#include <cstddef>

namespace books::payroll {

// Room for the brackets of one table; real tables have fewer than a dozen.
inline constexpr std::size_t max_brackets = 16;

// Annual wage thresholds, rising, each with the rate that applies to the
// part of the amount above it (up to the next threshold).
struct BracketTable {
    std::size_t count = 0;
    std::array<double, max_brackets> thresholds{}, rates{};

    bool operator==(const BracketTable&) const = default;
};

struct TaxTables {
    int year = 0;
    BracketTable federal_single, federal_married;
    double federal_allowance = 0;  // a year, for each withholding allowance
    BracketTable state_single, state_married;
    double state_low_income = 0;          // no state tax on a year's wages below it
    double state_low_income_married = 0;  // likewise, married with two or more allowances
    double state_standard_deduction = 0;  // a year; twice for married with two or more allowances
    double state_allowance_credit = 0;    // a year, for each allowance

    bool operator==(const TaxTables&) const = default;
};

// A table from its thresholds and rates (the same number of each).
template <std::size_t N>
constexpr BracketTable bracket_table(const double (&thresholds)[N], const double (&rates)[N]) {
    static_assert(N <= max_brackets);
    BracketTable t;
    t.count = N;
    for (std::size_t k = 0; k < N; ++k) {
        t.thresholds[k] = thresholds[k];
        t.rates[k] = rates[k];
    }
    return t;
}

}  // namespace books::payroll
