#include "sample/sample_payroll.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/fields.h"
#include "common/offscreen.h"
#include "payroll/employee_editor.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_routines.h"
#include "payroll/withholding.h"
#include "sample/sample_calendar.h"

namespace books::sample {

using payroll::CheckRecord;
using payroll::EmployeeRecord;
using payroll::round_cents;

namespace {

struct SampleEmployee {
    const char* name;
    const char* street;
    const char* city;
    const char* ssn;
    double rate;
    char status, allowances, department;
    double hours;                      // a usual payday's hours
    std::array<double, 4> more_hours;  // added in turn, payday by payday
    std::array<double, 4> overtime;    // of the hours, overtime
    double other_income;               // taxable, every sixth payday
    double non_taxable;                // mileage, every fourth payday
};

// Salaried (the same 80 hours each payday), hourly, married, single, part
// time, exempt from withholding, and one who left the bakery.
constexpr SampleEmployee staff[] = {
    {"MARIA GONZALEZ", "1407 OAK AVE", "SPRINGFIELD IL 62704", "318445120", 16.50, 'M', '2', '1', 80, {}, {}, 0, 0},
    {"JOHN SMITH", "22 ELM CT APT 3", "SPRINGFIELD IL 62702", "327561984", 9.75, 'S', '1', '2', 80, {0, 4, 0, 6},
     {0, 4, 0, 6}, 50.00, 0},
    {"LINDA CHEN", "908 W WASHINGTON ST", "SPRINGFIELD IL 62702", "352907716", 8.25, 'M', '4', '2', 72, {0, 8, 4, 8},
     {}, 0, 0},
    {"DAVID O'BRIEN", "5 CEDAR LN", "CHATHAM IL 62629", "339012457", 5.50, 'S', '0', '3', 40, {0, 4, -2, 6}, {},
     0, 18.40},
    {"ANNA KOWALSKI", "310 S GRAND AVE", "SPRINGFIELD IL 62704", "361228093", 4.75, 'S', 'E', '3', 20,
     {0, 4, -4, 8}, {}, 0, 0},
    {"PETER NGUYEN", "77 LAKESHORE DR", "SPRINGFIELD IL 62712", "344870261", 7.00, 'S', '1', 'X', 80, {}, {}, 0, 0},
};
// The ex-employee's last check was this many paydays before the current one.
constexpr int left_paydays_ago = 5;
constexpr int first_check_number = 2001;

// Employer taxes 2 and 3 (FUTA, state unemployment) stop at a yearly wage
// limit per employee; tax 1 is the employer's share of FICA, the same as
// the employee's.
constexpr int futa = 2, state_unemployment = 3;

EmployeeRecord employee_record(const SampleEmployee& s) {
    EmployeeRecord e = EmployeeRecord::blank();
    e.name = as_typed(s.name, 25);
    e.street = as_typed(s.street, 25);
    e.city_state_zip = as_typed(s.city, 25);
    e.sort_code = as_typed(payroll::sort_code_from_name(e.name.view()), 10);
    e.ssn = s.ssn;
    e.pay_rate = s.rate;
    e.marital_status = s.status;
    e.allowances = s.allowances;
    e.department = s.department;
    return e;
}

const SampleEmployee& sample_of(const EmployeeRecord& e) {
    for (const SampleEmployee& s : staff)
        if (e.name.view().substr(0, std::char_traits<char>::length(s.name)) == s.name) return s;
    return staff[0];
}

// Every other Friday from the year's first, up to the end of `month`.
std::vector<Date> paydays_of(int year, int month) {
    Date d{year, 1, 1};
    while (weekday(d) != 5) d = add_days(d, 1);
    std::vector<Date> days;
    for (; d.year == year && d.month <= month; d = add_days(d, 14)) days.push_back(d);
    return days;
}

double limited_tax(const payroll::EmployerSettings& set_up, int tax, double gross, double ytd_before) {
    const double limit = set_up.employer_tax_limits[static_cast<std::size_t>(tax)];
    const double taxable = std::clamp(limit - ytd_before, 0.0, gross);
    return round_cents(taxable * set_up.employer_tax_percents[static_cast<std::size_t>(tax)] / 100);
}

}  // namespace

payroll::EmployerSettings sample_employer() {
    payroll::EmployerSettings e;
    e.slot_names = {"Gross", "FWH", "FICA ", "STATE", "SDI  ", "CITY ", "LOCAL", "Net"};
    e.name_1 = "MAPLE STREET BAKERY      ";
    e.name_2 = "                         ";
    e.address_1 = "214 MAPLE STREET         ";
    e.address_2 = "SPRINGFIELD IL 62704     ";
    e.federal_id = "36-2841957";
    e.state_id = "2841-9570 ";
    e.paydays_per_year = 26;
    e.code_10_cpi = "\x1b" "P";  // ESC P and ESC M: pica and elite on a dot-matrix printer
    e.code_12_cpi = "\x1b" "M";
    e.period_reported = false;  // the current period's checks have not been reported yet
    // FICA to its wage base; the built-in state table (99.99); disability
    // insurance to a cap of 200.00 a year; a city tax after 1000 a year per
    // allowance (a negative limit); a local tax of 5% of the federal
    // withholding (a negative percent).
    const std::array<double, 5> limits = {51300, 0, 20000, -1000, 0};
    const std::array<double, 5> percents = {7.65, 99.99, 1.00, 1.00, -5.00};
    for (std::size_t k = 0; k < 5; ++k) {
        e.deduction_limits[k + 2] = limits[k];
        e.deduction_percents[k + 2] = percents[k];
    }
    e.employer_tax_names = {"", "FICA ", "FUTA ", "SUI  ", "     ", "     "};
    e.employer_tax_limits = {0, 51300, 7000, 7000, 0, 0};
    e.employer_tax_percents = {0, 7.65, 0.80, 2.70, 0, 0};
    return e;
}

PayrollSample make_payroll(int year, int month) {
    PayrollSample out;
    out.employer = sample_employer();
    Offscreen screen(ProgramKind::payroll, {year, month, 1});
    payroll::Payroll p(screen.ui);
    p.employer = out.employer;
    for (const SampleEmployee& s : staff) p.employees.push_back(employee_record(s));
    std::stable_sort(p.employees.begin() + 1, p.employees.end(),
                     [](const EmployeeRecord& a, const EmployeeRecord& b) { return a.sort_code < b.sort_code; });

    const std::vector<Date> days = paydays_of(year, month);
    const int current = static_cast<int>(days.size()) - 1;
    int number = first_check_number;
    for (int k = 0; k <= current; ++k) {
        const Date& d = days[static_cast<std::size_t>(k)];
        // A new period starts each payday; a new quarter starts its totals again.
        const bool new_quarter = k > 0 && quarter_of(d.month) != quarter_of(days[static_cast<std::size_t>(k - 1)].month);
        for (std::size_t i = 1; i < p.employees.size(); ++i) {
            p.employees[i].current_period.fill(Real48());
            if (new_quarter) p.employees[i].quarter_to_date.fill(Real48());
        }
        p.checks.resize(1);
        p.report_day = d.day;
        p.report_month = d.month;
        p.report_year = payroll::year_in_century(d.year);
        Payday payday{d, {}, 0, 0, 0};
        for (std::size_t i = 1; i < p.employees.size(); ++i) {
            const SampleEmployee& s = sample_of(p.employees[i]);
            if (s.department == 'X' && k > current - left_paydays_ago) continue;  // gone by then
            CheckRecord c = CheckRecord::blank();
            c.check_number = std::to_string(number++);
            c.employee_name = p.employees[i].name;
            const double overtime = s.overtime[static_cast<std::size_t>(k % 4)];
            c.total_hours = s.hours + s.more_hours[static_cast<std::size_t>(k % 4)];
            c.overtime_hours = overtime;
            if (k % 6 == 5) c.other_income = s.other_income;
            if (k % 4 == 1) c.non_taxable = s.non_taxable;
            p.checks.push_back(c);
            p.current_employee = static_cast<long>(i);
            const double ytd_gross_before = p.employees[i].year_to_date[payroll::slot_gross];
            payroll::compute_check(p, p.checks.size() - 1);
            const CheckRecord& done = p.checks.back();
            payroll::post_check(p, done);

            const double gross = done.amounts[payroll::slot_gross];
            const double fica = done.amounts[2];
            const double unemployment = limited_tax(p.employer, futa, gross, ytd_gross_before) +
                                        limited_tax(p.employer, state_unemployment, gross, ytd_gross_before);
            payday.employer_taxes += fica + unemployment;
            payday.federal_liability += done.amounts[payroll::slot_federal] + 2 * fica;
            double state = unemployment;
            for (int slot = 3; slot <= payroll::last_deduction_slot; ++slot) state += done.amounts[static_cast<std::size_t>(slot)];
            payday.state_liability += state;
        }
        payday.checks.assign(p.checks.begin() + 1, p.checks.end());
        out.paydays.push_back(std::move(payday));
    }
    out.employees.assign(p.employees.begin() + 1, p.employees.end());
    return out;
}

void add_payroll_entries(Journal& j, const PayrollSample& payroll) {
    const int reported = static_cast<int>(payroll.paydays.size()) - 1;  // the last period is not reported yet
    std::array<double, 13> federal_by_month{};
    std::array<double, 5> state_by_quarter{};
    for (int k = 0; k < reported; ++k) {
        const Payday& pay = payroll.paydays[static_cast<std::size_t>(k)];
        double gross = 0, non_taxable = 0;
        for (const CheckRecord& c : pay.checks) {
            gross += c.amounts[payroll::slot_gross];
            non_taxable += c.non_taxable;
        }
        const double taxes = round_cents(pay.employer_taxes), federal = round_cents(pay.federal_liability),
                     state = round_cents(pay.state_liability);
        // What is left of wages, mileage and employer taxes after the taxes
        // owed is the net pay the bank paid out.
        const double net = round_cents(gross + non_taxable + taxes - federal - state);
        j.entry(pay.date.month, pay.date.day, "Payroll", pay.checks.front().check_number.view(),
                {{"510", gross}, {"545", non_taxable}, {"540", taxes}, {"230", -federal}, {"235", -state}, {"110", -net}});
        federal_by_month[static_cast<std::size_t>(pay.date.month)] += federal;
        state_by_quarter[static_cast<std::size_t>(quarter_of(pay.date.month))] += state;
    }
    const int last_month = j.month_count();
    for (int m = 2; m <= last_month; ++m) {
        const double federal = round_cents(federal_by_month[static_cast<std::size_t>(m - 1)]);
        j.entry(m, 15, "941 tax deposit", "941", {{"230", federal}, {"110", -federal}});
        if ((m - 1) % 3 == 0) {
            const int q = quarter_of(m - 1);
            const double state = round_cents(state_by_quarter[static_cast<std::size_t>(q)]);
            j.entry(m, 20, "State and local taxes", "Q" + std::to_string(q) + "TAX", {{"235", state}, {"110", -state}});
        }
    }
}

}  // namespace books::sample
