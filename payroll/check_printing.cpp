/*
 * Builds the printed form of one paycheck and sends it to the printer as one job. check_form lays
 * out check_body (amount in words, date, optional check number, net in figures, payee address) and
 * stub (pay details, this check's slot amounts, year-to-date totals), in the order
 * stub_before_check picks and with blank-line spacing set by form_feed and second_stub.
 * print_check first finds the employee by the check's name, because the address, rate, status and
 * year-to-date figures all come from that record, and it does not print when no employee matches.
 */
#include "payroll/check_printing.h"

#include <string_view>

#include "common/amount_in_words.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "common/print_job.h"
#include "common/report_output.h"
#include "payroll/direct_printing.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {
namespace {

std::string single(char c) { return std::string(1, c); }

void check_body(PrintText& out, const Payroll& p, const CheckRecord& c, const EmployeeRecord& e) {
    // Both the words and the figures print this one amount, slot 7 of the check.
    const double net = c.amounts[7];
    out.line("       " + amount_in_words(net, WordsForm::payroll));
    out.empty_lines(1);
    // With the check number printed, it goes between the date and the amount, and the date is
    // aligned less far right.
    if (p.params.check_number_on_check)
        out.line(right_aligned(p.report_date, 49) + right_aligned(c.check_number.str(), 11) +
                 right_aligned(amount_in_figures(net), 17));
    else
        out.line(right_aligned(p.report_date, 59) + right_aligned(amount_in_figures(net), 16));
    // This blank line moves: before the address when the stub follows, after it when the stub
    // comes first. The body is 8 lines either way.
    if (!p.params.stub_before_check) out.empty_lines(1);
    out.empty_lines(1);
    // The payee block is the three address lines of the employee record, not the check's own copy
    // of the name.
    for (const auto* text : {&e.name, &e.street, &e.city_state_zip}) out.line(right_aligned(text->str(), 31));
    if (p.params.stub_before_check) out.empty_lines(1);
}

void stub(PrintText& out, const Payroll& p, const CheckRecord& c, const EmployeeRecord& e) {
    out.line("   " + p.memo);
    out.empty_lines(1);
    out.line("  Employee Name" + right_aligned(c.employee_name.str(), 28) + "Wage Rate" + amount_text(e.pay_rate, 17));
    out.line("  Check No.    " + right_aligned(c.check_number.str(), 15) + right_aligned("Status", 19) +
             right_aligned(single(e.marital_status), 17) + "-" + single(e.allowances));
    out.line("  Total Hours  " + amount_text(c.total_hours, 15) + right_aligned("Regular Pay", 23) +
             amount_text(c.regular_pay, 15));
    out.line("  Overtime Hours" + amount_text(c.overtime_hours, 14) + right_aligned("Overtime Pay", 24) +
             amount_text(c.overtime_pay, 14));
    out.line("  Other Income " + amount_text(c.other_income, 15) + right_aligned(p.params.non_taxable_label, 26) +
             amount_text(c.non_taxable, 12));
    out.empty_lines(2);
    // Three rows are built in step, one column per slot: names 9 wide, current amounts and
    // year-to-date amounts 8 wide.
    std::string names = "   ", current = "Cur ", year = "Ytd ";
    for (std::size_t k = 0; k < check_slots; ++k) {
        names += right_aligned(p.employer.slot_names[k], 9);
        current += amount_text(c.amounts[k], 8);
        // Slots from total_slots on have no year-to-date figure, so the Ytd row stops short of the
        // others.
        if (k < total_slots) year += amount_text(e.year_to_date[k], 8);
    }
    out.line(names);
    out.empty_lines(1);
    out.line(current);
    out.line(year);
    out.empty_lines(1);
    out.line(p.report_date);
}

// Exact name match from index 1, so the template at index 0 is never returned. With two employees
// of one name, the first wins.
const EmployeeRecord* employee_of(const Payroll& p, const CheckRecord& c) {
    for (std::size_t i = 1; i < p.employees.size(); ++i)
        if (p.employees[i].name == c.employee_name) return &p.employees[i];
    return nullptr;
}

}  // namespace

std::string check_form(const Payroll& p, const CheckRecord& c, const EmployeeRecord& e) {
    const PayrollParameters& o = p.params;
    // out starts from the employer's 10 cpi code.
    PrintText out{p.employer.code_10_cpi};
    // The blank lines before and between the two parts differ with the order, so that each part
    // lands on the same place on the form.
    if (o.stub_before_check) {
        if (o.form_feed) out.empty_lines(1);
        stub(out, p, c, e);
        out.empty_lines(10);
        check_body(out, p, c, e);
    } else {
        if (o.form_feed) out.empty_lines(5);
        check_body(out, p, c, e);
        out.empty_lines(10);
        stub(out, p, c, e);
    }
    if (o.form_feed) {
        // A second stub is printed only with form feeds; after the check, 6 lines are skipped, and
        // 9 when the first stub led.
        if (o.second_stub) {
            out.empty_lines(o.stub_before_check ? 9 : 6);
            stub(out, p, c, e);
        }
        // Form feed ends the page. Without it, 9 blank lines pad the continuous form instead.
        out.bytes += '\f';
    } else {
        out.empty_lines(9);
    }
    return out.bytes;
}

bool print_check(Payroll& p, std::size_t index) {
    const CheckRecord& c = p.checks[index];
    const EmployeeRecord* e = employee_of(p, c);
    if (e == nullptr) {
        tell_problem(p.ui, {"The employee " + trim_right(c.employee_name.view()) + " is no longer on file:",
                            "the check is not printed."});
        return false;
    }
    // Without form feeds the checks are continuous forms of their own length.
    const int form_lines = p.params.form_feed ? page_lines : check_form_lines;
    return print_or_keep(p.ui, check_form(p, c, *e), "check", payroll_print_form(p.employer, form_lines));
}

}  // namespace books::payroll
