#include "payroll/employer_taxes.h"

#include <cmath>

namespace books::payroll {

double taxable_wages(double limit, double year_gross, double quarter_gross) {
    if (year_gross <= limit) return quarter_gross;
    const double wages = quarter_gross + limit - year_gross;
    return wages < 0 ? 0.0 : wages;
}

double employer_tax(double wages, double percent) {
    // wages x percent is the tax in cents.
    return std::trunc(wages * percent + 0.5) / 100.0;
}

}  // namespace books::payroll
