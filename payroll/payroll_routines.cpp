#include "payroll/payroll_routines.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/report_output.h"
#include "common/suite_files.h"

namespace books::payroll {

std::string history_check_file_name(const Payroll& p, int n) {
    return history_path(p.ui.settings.data_path, payroll_book_files.history, n);
}

void find_check_employee(Payroll& p, const CheckRecord& check) {
    const long count = p.employee_count();
    if (count < 1) {
        p.current_employee = 0;
        return;
    }
    long i = 1;
    while (i < count && !(p.employees[static_cast<std::size_t>(i)].name == check.employee_name)) ++i;
    p.current_employee = i;
}

namespace {
void apply(Payroll& p, const CheckRecord& check, double sign) {
    if (p.current_employee < 1 || p.current_employee > p.employee_count()) return;
    EmployeeRecord& e = p.employees[static_cast<std::size_t>(p.current_employee)];
    for (std::size_t k = 0; k < total_slots; ++k) {
        const double amount = sign * check.amounts[k];
        e.year_to_date[k] += amount;
        e.quarter_to_date[k] += amount;
        e.current_period[k] += amount;
    }
}
}  // namespace

void post_check(Payroll& p, const CheckRecord& check) { apply(p, check, 1.0); }
void unpost_check(Payroll& p, const CheckRecord& check) { apply(p, check, -1.0); }

double round_half_away(double y) {
    const double a = std::fabs(y);
    const double whole = std::floor(a);
    // A few units of the last place of a 6-byte real (40 bits); never more
    // than a thousandth, whatever the size.
    const double tolerance = std::clamp(a * 1e-11, 1e-11, 1e-3);
    const double r = std::fabs(a - whole - 0.5) <= tolerance ? whole + 1 : std::floor(a + 0.5);
    return std::copysign(r, y);
}

double round_cents(double x) { return round_half_away(x * 100.0) / 100.0; }

std::string amount_text(double x, int width) { return real_to_text(x, width, 2) + " "; }

std::string amount9_text(double x) { return amount_text(x, 9); }

std::string amount9_screen_text(double x, int longest) { return screen_figure(real_to_text(x, 0, 2), 9, longest) + " "; }

int year_in_century(long year) {
    // Reducing by 100 until below 100; a year already below 100 stays.
    return static_cast<int>(year < 100 ? year : year % 100);
}

int full_year(int year_in_century, int today_year) {
    int year = today_year - today_year % 100 + year_in_century % 100;
    if (year > today_year) year -= 100;
    return year;
}

std::string date_text(int month, int day, int year) {
    std::string t = std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year_in_century(year));
    if (t.size() < 8) t.resize(8, ' ');
    return t;
}

std::string ssn_text(std::string_view ssn) {
    const std::string s = left_aligned(ssn, 9);
    return s.substr(0, 3) + "-" + s.substr(3, 2) + "-" + s.substr(5, 4);
}

std::string non_taxable_title(const Payroll& p) { return std::string(p.params.non_taxable_label.substr(0, 7)); }

}  // namespace books::payroll
