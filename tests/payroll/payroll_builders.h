// Small builders for payroll test data.
#pragma once

#include <string>
#include <vector>

#include "payroll/payroll_files.h"
#include "payroll/payroll_records.h"

namespace books::test {

inline payroll::EmployeeRecord employee(const std::string& name, double rate = 10, char status = 'S',
                                        char allowances = '1') {
    payroll::EmployeeRecord e = payroll::EmployeeRecord::blank();
    e.name = name;
    e.pay_rate = rate;
    e.marital_status = status;
    e.allowances = allowances;
    return e;
}

inline payroll::CheckRecord check(const std::string& name, const std::string& number = "1001") {
    payroll::CheckRecord c = payroll::CheckRecord::blank();
    c.employee_name = name;
    c.check_number = number;
    return c;
}

// The bytes of an employee file: the two employer records, then the employees.
inline std::vector<std::uint8_t> employee_file(const payroll::EmployerSettings& set_up,
                                               const std::vector<payroll::EmployeeRecord>& employees) {
    using payroll::EmployeeRecord;
    std::vector<std::uint8_t> out((employees.size() + 2) * EmployeeRecord::size);
    payroll::encode_employer(set_up, out.data(), out.data() + EmployeeRecord::size);
    for (std::size_t i = 0; i < employees.size(); ++i) employees[i].encode(out.data() + (i + 2) * EmployeeRecord::size);
    return out;
}

inline std::vector<std::uint8_t> check_file(const std::vector<payroll::CheckRecord>& checks) {
    std::vector<std::uint8_t> out(checks.size() * payroll::CheckRecord::size);
    for (std::size_t i = 0; i < checks.size(); ++i) checks[i].encode(out.data() + i * payroll::CheckRecord::size);
    return out;
}

// The set-up a first run starts with.
inline payroll::EmployerSettings first_run_set_up() {
    payroll::EmployerSettings e;
    std::vector<std::uint8_t> blank(payroll::EmployeeRecord::size);
    payroll::EmployeeRecord::blank().encode(blank.data());
    payroll::decode_employer(blank.data(), blank.data(), e);
    payroll::set_first_run_defaults(e);
    return e;
}

}  // namespace books::test
