#include "payroll/payroll_records.h"

#include <cmath>
#include <limits>

#include "common/fields.h"

namespace books::payroll {

namespace {

constexpr int name_width = 5;  // each deduction and employer-tax name

std::string fixed_width(std::string_view s) {
    std::string r(s.substr(0, name_width));
    r.resize(name_width, ' ');
    return r;
}

// Five names of five characters each, one after the other.
CountedText<25> join_names(const std::string* names) {
    std::string all;
    for (int k = 0; k < 5; ++k) all += fixed_width(names[k]);
    return CountedText<25>(all);
}
std::string name_at(const CountedText<25>& joined, int k) {  // k = 0..4
    const std::string_view v = joined.view();
    const std::size_t from = static_cast<std::size_t>(k * name_width);
    return from < v.size() ? std::string(v.substr(from, name_width)) : std::string();
}

// A whole number held in a 6-byte real, truncated; kept within the 16-bit
// range a damaged file could exceed.
int truncate_to_int(double v) {
    constexpr double lo = std::numeric_limits<std::int16_t>::min(), hi = std::numeric_limits<std::int16_t>::max();
    return static_cast<int>(std::trunc(std::fmin(std::fmax(v, lo), hi)));
}

}  // namespace

void EmployeeRecord::encode(std::uint8_t* out) const { employee_layout.encode(*this, out); }
EmployeeRecord EmployeeRecord::decode(const std::uint8_t* in) { return employee_layout.decode(in); }
EmployeeRecord EmployeeRecord::blank() { return employee_layout.blank(); }

void CheckRecord::encode(std::uint8_t* out) const { check_layout.encode(*this, out); }
CheckRecord CheckRecord::decode(const std::uint8_t* in) { return check_layout.decode(in); }
CheckRecord CheckRecord::blank() { return check_layout.blank(); }

void encode_employer(const EmployerSettings& e, std::uint8_t* r1, std::uint8_t* r2) {
    EmployerRecord1 one;
    one.name_1 = e.name_1;
    one.name_2 = e.name_2;
    one.address_1 = e.address_1;
    one.federal_id = e.federal_id;
    one.code_10_cpi = e.code_10_cpi;
    one.paydays_per_year = e.paydays_per_year;
    one.period_status = e.period_reported ? 'R' : 'X';
    for (int k = first_deduction_slot; k <= last_deduction_slot; ++k) {
        const auto at = static_cast<std::size_t>(k - first_deduction_slot);
        one.deduction_limits[at] = e.deduction_limits[static_cast<std::size_t>(k)];
        one.deduction_percents[at] = e.deduction_percents[static_cast<std::size_t>(k)];
    }
    employer_layout_1.encode(one, r1);

    EmployerRecord2 two;
    two.address_2 = e.address_2;
    two.deduction_names = join_names(&e.slot_names[first_deduction_slot]);
    two.tax_names = join_names(&e.employer_tax_names[1]);
    two.state_id = e.state_id;
    two.code_12_cpi = e.code_12_cpi;
    for (std::size_t k = 1; k <= 5; ++k) {
        two.tax_limits[k - 1] = e.employer_tax_limits[k];
        two.tax_percents[k - 1] = e.employer_tax_percents[k];
    }
    employer_layout_2.encode(two, r2);
}

void decode_employer(const std::uint8_t* r1, const std::uint8_t* r2, EmployerSettings& e) {
    const EmployerRecord1 one = employer_layout_1.decode(r1);
    e.name_1 = one.name_1;
    e.name_2 = one.name_2;
    e.address_1 = one.address_1;
    e.federal_id = one.federal_id;
    e.code_10_cpi = trim_right(one.code_10_cpi.view());
    e.paydays_per_year = truncate_to_int(one.paydays_per_year);
    e.period_reported = one.period_status != 'X';
    for (int k = first_deduction_slot; k <= last_deduction_slot; ++k) {
        const auto at = static_cast<std::size_t>(k - first_deduction_slot);
        e.deduction_limits[static_cast<std::size_t>(k)] = one.deduction_limits[at];
        e.deduction_percents[static_cast<std::size_t>(k)] = one.deduction_percents[at];
    }

    const EmployerRecord2 two = employer_layout_2.decode(r2);
    e.address_2 = two.address_2;
    for (int k = 0; k < 5; ++k) {
        e.slot_names[static_cast<std::size_t>(first_deduction_slot + k)] = name_at(two.deduction_names, k);
        e.employer_tax_names[static_cast<std::size_t>(k + 1)] = name_at(two.tax_names, k);
    }
    e.state_id = two.state_id;
    e.code_12_cpi = trim_right(two.code_12_cpi.view());
    for (std::size_t k = 1; k <= 5; ++k) {
        e.employer_tax_limits[k] = two.tax_limits[k - 1];
        e.employer_tax_percents[k] = two.tax_percents[k - 1];
    }
}

}  // namespace books::payroll
