#include "payroll/check_printing.h"

#include <algorithm>
#include <string_view>

#include "common/amount_in_words.h"
#include "common/fields.h"
#include "common/number_text.h"
#include "common/printer.h"
#include "common/report_output.h"
#include "payroll/direct_printing.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {
namespace {

constexpr std::string_view line_end = "\r\n";

void empty_lines(std::string& out, int n) {
    for (int i = 0; i < n; ++i) out += line_end;
}

void line(std::string& out, std::string_view text) {
    out += text;
    out += line_end;
}

std::string single(char c) { return std::string(1, c); }

// The net pay with two decimals and no leading blanks, after a dollar sign.
std::string dollars(double net) {
    const std::string t = real_to_text(net, 0, 2);
    return "$" + t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

void check_body(std::string& out, const Payroll& p, const CheckRecord& c, const EmployeeRecord& e) {
    const double net = c.amounts[7];
    line(out, "       " + amount_in_words(net, WordsForm::payroll));
    empty_lines(out, 1);
    if (p.params.check_number_on_check)
        line(out, right_aligned(p.report_date, 49) + right_aligned(c.check_number.str(), 11) +
                      right_aligned(dollars(net), 17));
    else
        line(out, right_aligned(p.report_date, 59) + right_aligned(dollars(net), 16));
    if (!p.params.stub_before_check) empty_lines(out, 1);
    empty_lines(out, 1);
    for (const auto* text : {&e.name, &e.street, &e.city_state_zip}) line(out, right_aligned(text->str(), 31));
    if (p.params.stub_before_check) empty_lines(out, 1);
}

void stub(std::string& out, const Payroll& p, const CheckRecord& c, const EmployeeRecord& e) {
    line(out, "   " + p.memo);
    empty_lines(out, 1);
    line(out, "  Employee Name" + right_aligned(c.employee_name.str(), 28) + "Wage Rate" + amount_text(e.pay_rate, 17));
    line(out, "  Check No.    " + right_aligned(c.check_number.str(), 15) + right_aligned("Status", 19) +
                  right_aligned(single(e.marital_status), 17) + "-" + single(e.allowances));
    line(out, "  Total Hours  " + amount_text(c.total_hours, 15) + right_aligned("Regular Pay", 23) +
                  amount_text(c.regular_pay, 15));
    line(out, "  Overtime Hours" + amount_text(c.overtime_hours, 14) + right_aligned("Overtime Pay", 24) +
                  amount_text(c.overtime_pay, 14));
    line(out, "  Other Income " + amount_text(c.other_income, 15) + right_aligned(p.params.non_taxable_label, 26) +
                  amount_text(c.non_taxable, 12));
    empty_lines(out, 2);
    std::string names = "   ", current = "Cur ", year = "Ytd ";
    for (std::size_t k = 0; k < check_slots; ++k) {
        names += right_aligned(p.employer.slot_names[k], 9);
        current += amount_text(c.amounts[k], 8);
        if (k < total_slots) year += amount_text(e.year_to_date[k], 8);
    }
    line(out, names);
    empty_lines(out, 1);
    line(out, current);
    line(out, year);
    empty_lines(out, 1);
    line(out, p.report_date);
}

const EmployeeRecord* employee_of(const Payroll& p, const CheckRecord& c) {
    for (std::size_t i = 1; i < p.employees.size(); ++i)
        if (p.employees[i].name == c.employee_name) return &p.employees[i];
    return nullptr;
}

void tell(Ui& ui, const std::string& first, const std::string& second) {
    ui.beep();
    ui.clear_prompt_area();
    ui.put_prompt(2, 20, std::string_view(first).substr(0, 76));
    ui.put_prompt(2, 21, std::string_view(second).substr(0, 76));
    ui.put_prompt(2, 22, "Press any key to continue");
    (void)ui.read_plain_key();
}

}  // namespace

std::string check_form(const Payroll& p, const CheckRecord& c, const EmployeeRecord& e) {
    const PayrollParameters& o = p.params;
    std::string out = p.employer.code_10_cpi;
    if (o.stub_before_check) {
        if (o.form_feed) empty_lines(out, 1);
        stub(out, p, c, e);
        empty_lines(out, 10);
        check_body(out, p, c, e);
    } else {
        if (o.form_feed) empty_lines(out, 5);
        check_body(out, p, c, e);
        empty_lines(out, 10);
        stub(out, p, c, e);
    }
    if (o.form_feed) {
        if (o.second_stub) {
            empty_lines(out, o.stub_before_check ? 9 : 6);
            stub(out, p, c, e);
        }
        out += '\f';
    } else {
        empty_lines(out, 9);
    }
    return out;
}

bool print_check(Payroll& p, std::size_t index) {
    const CheckRecord& c = p.checks[index];
    const EmployeeRecord* e = employee_of(p, c);
    if (e == nullptr) {
        tell(p.ui, "The employee " + trim_right(c.employee_name.view()) + " is no longer on file:",
             "the check is not printed.");
        return false;
    }
    // Without form feeds the checks are continuous forms of their own length.
    const int form_lines = p.params.form_feed ? page_lines : check_form_lines;
    const PrintOutcome out = submit_print_job(p.ui.platform, check_form(p, c, *e), "wagra", p.ui.settings.data_path,
                                              payroll_print_form(p.employer, form_lines));
    if (!out.pdf_file.empty()) tell_pdf_file(p.ui, "check", out.pdf_file);
    if (!out.printed) {
        tell(p.ui, "The printer did not take the check: " + out.problem,
             out.kept_file.empty() ? std::string("The check could not be kept in a file either.")
                                   : "The check is kept in the file " + out.kept_file);
    }
    return out.printed;
}

}  // namespace books::payroll
