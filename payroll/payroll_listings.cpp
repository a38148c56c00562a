#include "payroll/payroll_listings.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "common/report_output.h"
#include "payroll/direct_printing.h"
#include "payroll/payroll_routines.h"
#include "payroll/report_pause.h"

namespace books::payroll {

namespace {

constexpr int departments = 10;
constexpr int listing_values = 6;  // hours, overtime hours, regular, overtime, other, non-taxable
using DepartmentTotals = std::array<Real48, listing_values>;

bool is_ex_employee(const EmployeeRecord& e) { return e.department == 'X' || e.department == 'x'; }

// ---- employee listing ----

void roster_heading(ReportState& out, const Payroll& p, int& line_count) {
    out.line(p.employer.code_12_cpi + right_aligned(p.employer.name_1.view(), 30) +
             right_aligned("EMPLOYEE LISTING", 27) + right_aligned(p.report_date, 27));
    out.line();
    out.line(" EMPLOYEE NAME            EMPLOYEE ADDRESS        SOCIAL SEC #  RATE  STAT  HRS  O.T. N.T. INS");
    out.line(std::string(95, '='));
    out.line();
    line_count = 5;
}

void roster_entry(ReportState& out, const EmployeeRecord& e) {
    out.line(left_aligned(e.name.view(), 25) + left_aligned(e.street.view(), 25) + ssn_text(e.ssn.view()) +
             amount_text(e.pay_rate, 8) + e.marital_status + e.allowances +
             right_aligned(std::string(1, e.department), 2) + "  ____ ____ ____ ____");
    out.line(right_aligned(e.city_state_zip.view(), 50));
}

void mailing_label(ReportState& out, const EmployeeRecord& e) {
    out.line("  " + e.name.str());
    out.line("  " + e.street.str());
    out.line("  " + e.city_state_zip.str());
    for (int i = 0; i < 3; ++i) out.line();
}

// ---- check listing ----

struct CheckTotals {
    std::array<Real48, check_slots> slots{};
    std::array<DepartmentTotals, departments> by_department{};
};

std::array<double, listing_values> listing_values_of(const CheckRecord& c) {
    return {c.total_hours, c.overtime_hours, c.regular_pay, c.overtime_pay, c.other_income, c.non_taxable};
}

std::string values_text(const DepartmentTotals& v) {
    std::string s;
    for (const Real48 x : v) s += amount_text(x, 9);
    return s;
}

// The department of the check's employee as a digit; 0 for a department
// that is not a digit and for a check whose employee is no longer on file
// (the search would otherwise end on the last employee).
int check_department(Payroll& p, const CheckRecord& c) {
    find_check_employee(p, c);
    if (p.current_employee < 1) return 0;
    const EmployeeRecord& e = p.employees[static_cast<std::size_t>(p.current_employee)];
    if (!(e.name == c.employee_name)) return 0;
    const auto d = static_cast<unsigned char>(e.department);
    return std::isdigit(d) ? d - '0' : 0;
}

void check_heading(ReportState& out, const Payroll& p, int& line_count) {
    out.line(p.employer.code_12_cpi + p.employer.name_1.str() + right_aligned("PAYROLL CHECK LISTING", 35) +
             right_aligned(p.report_date, 35));
    out.line();
    out.line("CHECK #   EMPLOYEE NAME        DEPT   TOT HRS   O.T. HRS  REG PAY  O.T. PAY  OTHER PAY  " +
             non_taxable_title(p));
    std::string titles = "      DATE    ";
    for (const std::string& name : p.employer.slot_names) titles += right_aligned(name, 10);
    out.line(titles);
    out.line(std::string(96, '='));
    line_count = 5;
}

void check_entry_lines(ReportState& out, Payroll& p, const CheckRecord& c, CheckTotals& totals) {
    const int department = check_department(p, c);
    DepartmentTotals& dept = totals.by_department[static_cast<std::size_t>(department)];
    std::string first = left_aligned(c.check_number.view(), 4) + right_aligned(c.employee_name.view(), 27) + " " +
                        static_cast<char>('0' + department) + "  ";
    const auto values = listing_values_of(c);
    for (std::size_t i = 0; i < values.size(); ++i) {
        first += amount_text(values[i], 9);
        dept[i] += values[i];
    }
    out.line(first);
    std::string second = "      " + date_text(c.month, c.day, c.year) + " ";
    for (std::size_t i = 0; i < c.amounts.size(); ++i) {
        second += amount_text(c.amounts[i], 9);
        totals.slots[i] += c.amounts[i];
    }
    out.line(second);
    out.line();
}

// The totals block; returns the number of department lines written.
int totals_block(ReportState& out, const Payroll& p, const CheckTotals& totals) {
    out.line();
    out.line("PAYROLL TOTALS");
    std::string slots(15, ' ');
    for (const Real48 x : totals.slots) slots += amount_text(x, 9);
    out.line(slots);
    out.line();
    out.line(right_aligned("DEPT", 35) + "   TOT HRS   O.T. HRS  REG PAY  O.T. PAY  OTHER PAY  " + non_taxable_title(p));
    DepartmentTotals grand{};
    int lines = 0;
    for (int d = 0; d < departments; ++d) {
        const DepartmentTotals& dept = totals.by_department[static_cast<std::size_t>(d)];
        bool any = false;
        for (const Real48 x : dept) any = any || static_cast<double>(x) != 0.0;
        if (!any) continue;
        out.line(right_aligned(std::to_string(d), 33) + "  " + values_text(dept));
        for (std::size_t i = 0; i < grand.size(); ++i) grand[i] += dept[i];
        ++lines;
    }
    out.line();
    out.line(right_aligned("Total", 34) + " " + values_text(grand));
    return lines;
}

}  // namespace

bool write_employee_listing(Payroll& p, bool labels, bool with_ex_employees) {
    ReportState& out = p.report;
    int line_count = 0;
    if (!labels) roster_heading(out, p, line_count);
    for (long i = 1; i <= p.employee_count(); ++i) {
        const EmployeeRecord& e = p.employees[static_cast<std::size_t>(i)];
        if (is_ex_employee(e) && !with_ex_employees) continue;
        if (labels) {
            mailing_label(out, e);
            continue;
        }
        roster_entry(out, e);
        line_count += 2;
        if (stop_requested(p.ui)) return false;
        if (line_count > 58) {
            (void)end_page(out, line_count);
            roster_heading(out, p, line_count);
        }
    }
    if (!labels) (void)end_page(out, line_count);
    out.write(p.employer.code_10_cpi);
    return true;
}

void print_employee_listing(Payroll& p) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    ui.put_prompt(20, 11, "Do you want mailing label format? (Y/N)");
    const bool labels = ui.read_yes();
    ui.put_prompt(20, 11, "Do you want to include ex-employees? (Y/N)");
    const bool with_ex_employees = ui.read_yes();
    if (!confirm_direct_printing(ui)) return;
    ui.put_prompt(printing_name_column, 11, "Employee Listing");

    p.report.open_printer(payroll_print_form(p.employer));
    const bool finished = write_employee_listing(p, labels, with_ex_employees);
    (void)p.report.close();
    if (finished) p.menu_choice = next_entry(PayrollEntry::employee_listing);
}

bool write_check_listing(Payroll& p) {
    ReportState& out = p.report;
    CheckTotals totals{};
    int line_count = 0;
    check_heading(out, p, line_count);
    for (long i = 1; i <= p.check_count(); ++i) {
        check_entry_lines(out, p, p.checks[static_cast<std::size_t>(i)], totals);
        line_count += 3;
        if (stop_requested(p.ui)) return false;
        if (line_count > 57) {
            (void)end_page(out, line_count);
            check_heading(out, p, line_count);
        }
    }
    // The totals start a fresh page, without a heading, when they would
    // not fit below the checks. The count is of lines written on the page,
    // so that page too ends at line 66.
    if (line_count > 49) {
        (void)end_page(out, line_count);
        line_count = 0;
    }
    line_count += 7 + totals_block(out, p, totals);
    (void)end_page(out, line_count);
    return true;
}

void print_check_listing(Payroll& p) {
    if (!confirm_direct_printing(p.ui)) return;
    p.ui.put_prompt(printing_name_column, 11, "Payroll Check Listing");

    p.report.open_printer(payroll_print_form(p.employer));
    const bool finished = write_check_listing(p);
    // A job the printer did not take (kept in a file, as told) leaves the
    // period unreported, so the listing can be printed again; so does Esc.
    if (!p.report.close() || !finished) return;
    p.employer.period_reported = true;
    p.menu_choice = next_entry(PayrollEntry::check_listing);
}

}  // namespace books::payroll
