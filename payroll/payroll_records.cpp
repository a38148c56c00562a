#include "payroll/payroll_records.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/fields.h"
#include "common/record_file.h"

namespace books::payroll {

namespace {

// Field offsets of the stored layouts.
namespace emp {
constexpr std::size_t name = 0, street = 26, city = 52, sort_code = 78, ssn = 89, rate = 99, marital = 105,
                      allowances = 106, department = 107, quarter = 108, year = 150, current = 192;
static_assert(current + 6 * total_slots == EmployeeRecord::size);
}  // namespace emp
namespace chk {
constexpr std::size_t number = 0, day = 5, month = 6, year = 7, name = 10, total_hours = 36, overtime_hours = 42,
                      regular_pay = 48, overtime_pay = 54, other_income = 60, non_taxable = 66, amounts = 72;
static_assert(amounts + 6 * check_slots == CheckRecord::size);
}  // namespace chk
// Employer record 1 and 2; the limits and percents lie where an employee
// keeps its quarter-to-date and year-to-date totals.
namespace er {
constexpr std::size_t name_1 = 0, name_2 = 26, address_1 = 52, federal_id = 78, code_10_cpi = 89, paydays = 99,
                      status = 105;
constexpr std::size_t address_2 = 0, deduction_names = 26, tax_names = 52, state_id = 78, code_12_cpi = 89;
constexpr std::size_t limit(int k) { return 108 + 6 * static_cast<std::size_t>(k); }
constexpr std::size_t percent(int k) { return 150 + 6 * static_cast<std::size_t>(k); }
static_assert(limit(6) == 144 && percent(6) + 6 == 192);
}  // namespace er

constexpr int name_width = 5;  // each deduction and employer-tax name

void put_totals(std::uint8_t* out, std::size_t at, const Totals& t) {
    for (int k = 0; k < total_slots; ++k) put_field(out, at + 6 * static_cast<std::size_t>(k), t[static_cast<std::size_t>(k)]);
}
void get_totals(const std::uint8_t* in, std::size_t at, Totals& t) {
    for (int k = 0; k < total_slots; ++k) get_field(in, at + 6 * static_cast<std::size_t>(k), t[static_cast<std::size_t>(k)]);
}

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

void EmployeeRecord::encode(std::uint8_t* out) const {
    put_field(out, emp::name, name);
    put_field(out, emp::street, street);
    put_field(out, emp::city, city_state_zip);
    put_field(out, emp::sort_code, sort_code);
    put_field(out, emp::ssn, ssn);
    put_field(out, emp::rate, pay_rate);
    out[emp::marital] = static_cast<std::uint8_t>(marital_status);
    out[emp::allowances] = static_cast<std::uint8_t>(allowances);
    out[emp::department] = static_cast<std::uint8_t>(department);
    put_totals(out, emp::quarter, quarter_to_date);
    put_totals(out, emp::year, year_to_date);
    put_totals(out, emp::current, current_period);
}

EmployeeRecord EmployeeRecord::decode(const std::uint8_t* in) {
    EmployeeRecord e;
    get_field(in, emp::name, e.name);
    get_field(in, emp::street, e.street);
    get_field(in, emp::city, e.city_state_zip);
    get_field(in, emp::sort_code, e.sort_code);
    get_field(in, emp::ssn, e.ssn);
    get_field(in, emp::rate, e.pay_rate);
    e.marital_status = static_cast<char>(in[emp::marital]);
    e.allowances = static_cast<char>(in[emp::allowances]);
    e.department = static_cast<char>(in[emp::department]);
    get_totals(in, emp::quarter, e.quarter_to_date);
    get_totals(in, emp::year, e.year_to_date);
    get_totals(in, emp::current, e.current_period);
    return e;
}

EmployeeRecord EmployeeRecord::blank() {
    EmployeeRecord e;
    e.name = std::string(25, ' ');
    e.street = std::string(25, ' ');
    e.city_state_zip = std::string(25, ' ');
    e.sort_code = std::string(10, ' ');
    e.ssn = std::string(9, ' ');
    return e;
}

void CheckRecord::encode(std::uint8_t* out) const {
    std::memset(out, 0, size);
    put_field(out, chk::number, check_number);
    out[chk::day] = day;
    out[chk::month] = month;
    out[chk::year] = year;
    put_field(out, chk::name, employee_name);
    put_field(out, chk::total_hours, total_hours);
    put_field(out, chk::overtime_hours, overtime_hours);
    put_field(out, chk::regular_pay, regular_pay);
    put_field(out, chk::overtime_pay, overtime_pay);
    put_field(out, chk::other_income, other_income);
    put_field(out, chk::non_taxable, non_taxable);
    for (int k = 0; k < check_slots; ++k)
        put_field(out, chk::amounts + 6 * static_cast<std::size_t>(k), amounts[static_cast<std::size_t>(k)]);
}

CheckRecord CheckRecord::decode(const std::uint8_t* in) {
    CheckRecord c;
    get_field(in, chk::number, c.check_number);
    c.day = in[chk::day];
    c.month = in[chk::month];
    c.year = in[chk::year];
    get_field(in, chk::name, c.employee_name);
    get_field(in, chk::total_hours, c.total_hours);
    get_field(in, chk::overtime_hours, c.overtime_hours);
    get_field(in, chk::regular_pay, c.regular_pay);
    get_field(in, chk::overtime_pay, c.overtime_pay);
    get_field(in, chk::other_income, c.other_income);
    get_field(in, chk::non_taxable, c.non_taxable);
    for (int k = 0; k < check_slots; ++k)
        get_field(in, chk::amounts + 6 * static_cast<std::size_t>(k), c.amounts[static_cast<std::size_t>(k)]);
    return c;
}

CheckRecord CheckRecord::blank() {
    CheckRecord c;
    c.check_number = "    ";
    c.employee_name = std::string(25, ' ');
    return c;
}

void encode_employer(const EmployerSettings& e, std::uint8_t* r1, std::uint8_t* r2) {
    std::memset(r1, 0, EmployeeRecord::size);
    std::memset(r2, 0, EmployeeRecord::size);

    put_field(r1, er::name_1, e.name_1);
    put_field(r1, er::name_2, e.name_2);
    put_field(r1, er::address_1, e.address_1);
    put_field(r1, er::federal_id, e.federal_id);
    put_field(r1, er::code_10_cpi, CountedText<9>(e.code_10_cpi));
    put_field(r1, er::paydays, Real48(e.paydays_per_year));
    r1[er::status] = e.period_reported ? 'R' : 'X';
    for (int k = first_deduction_slot; k <= last_deduction_slot; ++k) {
        put_field(r1, er::limit(k), e.deduction_limits[static_cast<std::size_t>(k)]);
        put_field(r1, er::percent(k), e.deduction_percents[static_cast<std::size_t>(k)]);
    }

    put_field(r2, er::address_2, e.address_2);
    put_field(r2, er::deduction_names, join_names(&e.slot_names[first_deduction_slot]));
    put_field(r2, er::tax_names, join_names(&e.employer_tax_names[1]));
    put_field(r2, er::state_id, e.state_id);
    put_field(r2, er::code_12_cpi, CountedText<9>(e.code_12_cpi));
    for (int k = 1; k <= 5; ++k) {
        put_field(r2, er::limit(k), e.employer_tax_limits[static_cast<std::size_t>(k)]);
        put_field(r2, er::percent(k), e.employer_tax_percents[static_cast<std::size_t>(k)]);
    }
}

void decode_employer(const std::uint8_t* r1, const std::uint8_t* r2, EmployerSettings& e) {
    get_field(r1, er::name_1, e.name_1);
    get_field(r1, er::name_2, e.name_2);
    get_field(r1, er::address_1, e.address_1);
    get_field(r1, er::federal_id, e.federal_id);
    CountedText<9> code;
    get_field(r1, er::code_10_cpi, code);
    e.code_10_cpi = trim_right(code.view());
    Real48 paydays;
    get_field(r1, er::paydays, paydays);
    e.paydays_per_year = truncate_to_int(paydays);
    e.period_reported = r1[er::status] != 'X';
    for (int k = first_deduction_slot; k <= last_deduction_slot; ++k) {
        get_field(r1, er::limit(k), e.deduction_limits[static_cast<std::size_t>(k)]);
        get_field(r1, er::percent(k), e.deduction_percents[static_cast<std::size_t>(k)]);
    }

    get_field(r2, er::address_2, e.address_2);
    CountedText<25> names;
    get_field(r2, er::deduction_names, names);
    for (int k = 0; k < 5; ++k) e.slot_names[static_cast<std::size_t>(first_deduction_slot + k)] = name_at(names, k);
    get_field(r2, er::tax_names, names);
    for (int k = 0; k < 5; ++k) e.employer_tax_names[static_cast<std::size_t>(k + 1)] = name_at(names, k);
    get_field(r2, er::state_id, e.state_id);
    get_field(r2, er::code_12_cpi, code);
    e.code_12_cpi = trim_right(code.view());
    for (int k = 1; k <= 5; ++k) {
        get_field(r2, er::limit(k), e.employer_tax_limits[static_cast<std::size_t>(k)]);
        get_field(r2, er::percent(k), e.employer_tax_percents[static_cast<std::size_t>(k)]);
    }
}

}  // namespace books::payroll
