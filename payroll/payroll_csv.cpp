#include "payroll/payroll_csv.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "common/csv.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

namespace {

// The amount slots under names that do not change with the employer's set-up.
constexpr std::array<const char*, check_slots> slot_columns = {
    "gross", "federal_withholding", "deduction_1", "deduction_2", "deduction_3", "deduction_4", "deduction_5", "net"};

// The check's year within its century, put in the century that makes the
// date no later than today's year.
std::string iso_date(const CheckRecord& c, const Date& today) {
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", full_year(c.year, today.year), c.month, c.day);
    return buf;
}

}  // namespace

bool write_employees_csv(Payroll& p) {
    std::vector<std::string> header = {"name",       "street", "city_state_zip", "ssn", "status",
                                       "allowances", "department", "pay_rate"};
    for (const char* period : {"current_", "quarter_", "year_"})
        for (int s = 0; s < total_slots; ++s) header.push_back(std::string(period) + slot_columns[static_cast<std::size_t>(s)]);
    std::string out;
    csv_record(out, header);
    for (std::size_t i = 1; i < p.employees.size(); ++i) {
        const EmployeeRecord& e = p.employees[i];
        std::vector<std::string> fields = {csv_text(e.name.view()),
                                           csv_text(e.street.view()),
                                           csv_text(e.city_state_zip.view()),
                                           csv_text(e.ssn.view()),
                                           csv_text(std::string_view(&e.marital_status, 1)),
                                           csv_text(std::string_view(&e.allowances, 1)),
                                           csv_text(std::string_view(&e.department, 1)),
                                           csv_amount(e.pay_rate)};
        for (const Totals* t : {&e.current_period, &e.quarter_to_date, &e.year_to_date})
            for (const Real48 x : *t) fields.push_back(csv_amount(x));
        csv_record(out, fields);
    }
    p.report.write(out);
    return true;
}

bool write_checks_csv(Payroll& p) {
    std::vector<std::string> header = {"check_number", "date",         "employee_name", "total_hours", "overtime_hours",
                                       "regular_pay",  "overtime_pay", "other_income",  "non_taxable"};
    for (const char* slot : slot_columns) header.push_back(slot);
    std::string out;
    csv_record(out, header);
    const Date today = p.ui.platform.today();
    for (std::size_t i = 1; i < p.checks.size(); ++i) {
        const CheckRecord& c = p.checks[i];
        std::vector<std::string> fields = {csv_text(c.check_number.view()), iso_date(c, today),
                                           csv_text(c.employee_name.view())};
        for (const double x : {c.total_hours, c.overtime_hours, c.regular_pay, c.overtime_pay, c.other_income, c.non_taxable})
            fields.push_back(csv_amount(x));
        for (const Real48 x : c.amounts) fields.push_back(csv_amount(x));
        csv_record(out, fields);
    }
    p.report.write(out);
    return true;
}

}  // namespace books::payroll
