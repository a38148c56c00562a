#include "payroll/withholding.h"

#include <cmath>

#include "common/fields.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

namespace {

// A deduction percent also selects how the slot is computed.
constexpr double percent_tolerance = 0.009;
constexpr double plain_percent_below = 99.98;
constexpr double state_table_low = 99.989, state_table_high = 99.991;  // 99.99

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The annual tax of `amount` through a bracket table, from the top bracket
// down; a threshold counts only when the amount is above it.
double bracket_tax(double amount, const BracketTable& table) {
    double tax = 0;
    for (std::size_t k = table.count; k-- > 0;) {
        const double threshold = round_real48(table.thresholds[k]);
        if (amount > threshold) {
            tax += (amount - threshold) * round_real48(table.rates[k]);
            amount = threshold;
        }
    }
    return tax;
}

double typed_amount(Ui& ui, std::string_view prompt, int length, int line, int column) {
    ui.clear_prompt_area();
    ui.put_prompt(3, 20, prompt);
    return money_field(ui, length, line, column).amount;
}

void show(Payroll& p, int column, int row, std::string_view text) { p.ui.put_normal(column, row, text); }

}  // namespace

EmployeeFlags employee_flags(EmployeeRecord& e) {
    e.marital_status = upper(e.marital_status);
    e.allowances = upper(e.allowances);
    EmployeeFlags f;
    f.special = e.allowances == 'S';
    f.exempt = e.allowances == 'E' || f.special;
    f.married = e.marital_status == 'M';
    f.allowance_count = e.allowances >= '0' && e.allowances <= '9' ? e.allowances - '0' : 0;
    return f;
}

double federal_withholding(Payroll& p, double wages, const EmployeeFlags& f) {
    if (f.special) return typed_amount(p.ui, "Enter the federal withholding amount ", 8, 21, 40);
    const int paydays = p.employer.paydays_per_year;
    if (f.exempt || paydays < 1) return 0;
    const TaxTables& t = p.taxes;
    const double annual = paydays * wages - f.allowance_count * t.federal_allowance;
    const double tax = bracket_tax(annual, f.married ? t.federal_married : t.federal_single);
    return round_half_away(tax / paydays);  // tax is never negative
}

double state_withholding(Payroll& p, double wages, const EmployeeFlags& f) {
    if (f.special) return typed_amount(p.ui, "Enter the state withholding amount", 8, 21, 40);
    const int paydays = p.employer.paydays_per_year;
    if (paydays < 1) return 0;
    const TaxTables& t = p.taxes;
    double annual = paydays * wages;
    const bool two_or_more = f.married && f.allowance_count > 1;
    const bool low_income = annual < t.state_low_income || (two_or_more && annual < t.state_low_income_married);
    if (f.exempt || low_income) return 0;
    annual -= t.state_standard_deduction;
    if (two_or_more) annual -= t.state_standard_deduction;
    double tax = bracket_tax(annual, f.married ? t.state_married : t.state_single);
    tax -= t.state_allowance_credit * f.allowance_count;
    tax = round_half_away(tax / paydays * 100) / 100;
    return tax > 0 ? tax : 0;
}

void compute_check(Payroll& p, std::size_t index) {
    if (p.current_employee < 1 || p.current_employee > p.employee_count() || index >= p.checks.size()) return;
    EmployeeRecord& e = p.employees[static_cast<std::size_t>(p.current_employee)];
    CheckRecord& c = p.checks[index];
    const EmployerSettings& set_up = p.employer;
    const EmployeeFlags f = employee_flags(e);
    auto show_slot = [&](int k) { show(p, slot_column(k), amount_row, slot_text(c.amounts[static_cast<std::size_t>(k)], k)); };

    c.day = static_cast<std::uint8_t>(p.report_day);
    c.month = static_cast<std::uint8_t>(p.report_month);
    c.year = static_cast<std::uint8_t>(p.report_year);
    show(p, 21, 4, date_text(c.month, c.day, c.year));

    c.regular_pay = round_cents(e.pay_rate * c.total_hours);
    // Total hours include the overtime hours: overtime adds a half-rate premium.
    c.overtime_pay = round_cents(e.pay_rate * 0.5 * c.overtime_hours);
    c.amounts.fill(Real48());
    c.amounts[slot_gross] = c.regular_pay + c.overtime_pay + c.other_income;
    const double gross = c.amounts[slot_gross];  // as stored
    show_slot(slot_gross);
    show(p, 59, 6, amount9_text(c.regular_pay));
    show(p, 59, 7, amount9_text(c.overtime_pay));

    Real48 net = gross + c.non_taxable;  // a stored value at every step
    c.amounts[slot_federal] = federal_withholding(p, gross, f);
    net -= c.amounts[slot_federal];
    show_slot(slot_federal);

    for (int i = first_deduction_slot; i <= last_deduction_slot; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double percent = set_up.deduction_percents[k];
        const double limit = set_up.deduction_limits[k];
        Real48& slot = c.amounts[k];
        if (percent_tolerance < percent && percent < plain_percent_below) {
            if (limit < 0) {
                // |limit| a year is exempt for each allowance.
                if (!f.exempt && set_up.paydays_per_year >= 1)
                    slot = round_cents((gross + f.allowance_count * limit / set_up.paydays_per_year) * percent / 100);
                if (slot < 0) slot = 0.0;
            } else {
                // A yearly cap of limit x percent. The cap and the new total
                // are 6-byte reals like the stored year-to-date amount. A
                // year-to-date amount past the cap gives the excess back as
                // a negative amount; a difference that shows as 0.00 is
                // exactly 0, never a trace that would show -0.00.
                slot = round_cents(gross * percent / 100);
                const Real48 cap = Real48(Real48(limit * percent) / 100);
                if (Real48(e.year_to_date[k] + slot) > cap) {
                    slot = cap - e.year_to_date[k];
                    if (round_cents(slot) == 0) slot = 0.0;
                }
            }
        }
        if (percent < -percent_tolerance) slot = round_cents(std::fabs(percent) * c.amounts[slot_federal] / 100);
        if (state_table_low < percent && percent < state_table_high) slot = state_withholding(p, gross, f);
        if (std::fabs(percent) < percent_tolerance)
            slot = typed_amount(p.ui, "Enter the amount for " + set_up.slot_names[k], 7, 16, 9 * i + 5);
        net -= slot;
        show_slot(i);
    }
    c.amounts[slot_net] = net;
    show_slot(slot_net);
}

}  // namespace books::payroll
