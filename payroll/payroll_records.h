// The payroll's record layouts: the employee (234 bytes), the paycheck
// (120 bytes) and the employer set-up kept in the first two records of the
// employee file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/counted_text.h"
#include "common/real48.h"
#include "common/record_layout.h"

namespace books::payroll {

// Every check carries eight amounts and every employee seven running
// totals, indexed by the same slot.
inline constexpr int slot_gross = 0;
inline constexpr int slot_federal = 1;
inline constexpr int first_deduction_slot = 2;
inline constexpr int last_deduction_slot = 6;
inline constexpr int slot_net = 7;
inline constexpr int total_slots = 7;   // slots 0-6 kept on the employee
inline constexpr int check_slots = 8;   // slots 0-7 on a check

using Totals = std::array<Real48, total_slots>;

struct EmployeeRecord {
    static constexpr std::size_t size = 234;

    CountedText<25> name;  // links checks to the employee (exact match)
    CountedText<25> street;
    CountedText<25> city_state_zip;
    CountedText<10> sort_code;
    CountedText<9> ssn;
    Real48 pay_rate;
    char marital_status = ' ';  // "M" married, "S" single
    char allowances = ' ';      // "0"-"9", "S" special, "E" exempt
    char department = ' ';      // "X" or "x": an ex-employee
    Totals quarter_to_date{};
    Totals year_to_date{};
    Totals current_period{};

    void encode(std::uint8_t* out) const;
    static EmployeeRecord decode(const std::uint8_t* in);
    // Texts of blanks, blank status, allowances and department, zeros.
    static EmployeeRecord blank();
};

inline constexpr auto employee_layout = record_layout<EmployeeRecord>(
    field("name", 0, &EmployeeRecord::name),
    field("street", 26, &EmployeeRecord::street),
    field("city_state_zip", 52, &EmployeeRecord::city_state_zip),
    field("sort_code", 78, &EmployeeRecord::sort_code),
    field("ssn", 89, &EmployeeRecord::ssn),
    field("pay_rate", 99, &EmployeeRecord::pay_rate),
    field("marital_status", 105, &EmployeeRecord::marital_status),
    field("allowances", 106, &EmployeeRecord::allowances),
    field("department", 107, &EmployeeRecord::department),
    field("quarter_to_date", 108, &EmployeeRecord::quarter_to_date),
    field("year_to_date", 150, &EmployeeRecord::year_to_date),
    field("current_period", 192, &EmployeeRecord::current_period));

struct CheckRecord {
    static constexpr std::size_t size = 120;

    CountedText<4> check_number;
    std::uint8_t day = 0, month = 0, year = 0;  // year within the century
    CountedText<25> employee_name;
    Real48 total_hours;  // overtime hours included
    Real48 overtime_hours;
    Real48 regular_pay;
    Real48 overtime_pay;
    Real48 other_income;  // taxable pay other than hours
    Real48 non_taxable;   // added to net pay only
    std::array<Real48, check_slots> amounts{};

    void encode(std::uint8_t* out) const;
    static CheckRecord decode(const std::uint8_t* in);
    static CheckRecord blank();
};

inline constexpr auto check_layout = record_layout<CheckRecord>(
    field("check_number", 0, &CheckRecord::check_number),
    field("day", 5, &CheckRecord::day),
    field("month", 6, &CheckRecord::month),
    field("year", 7, &CheckRecord::year),
    filler(8, 2),
    field("employee_name", 10, &CheckRecord::employee_name),
    field("total_hours", 36, &CheckRecord::total_hours),
    field("overtime_hours", 42, &CheckRecord::overtime_hours),
    field("regular_pay", 48, &CheckRecord::regular_pay),
    field("overtime_pay", 54, &CheckRecord::overtime_pay),
    field("other_income", 60, &CheckRecord::other_income),
    field("non_taxable", 66, &CheckRecord::non_taxable),
    field("amounts", 72, &CheckRecord::amounts));

// The employer's set-up as the first two records of the employee file hold
// it; the limits and percents lie where an employee keeps its
// quarter-to-date and year-to-date totals, and the bytes between are zero.
struct EmployerRecord1 {
    static constexpr std::size_t size = EmployeeRecord::size;
    CountedText<25> name_1, name_2, address_1;
    CountedText<10> federal_id;
    CountedText<9> code_10_cpi;
    Real48 paydays_per_year;
    char period_status = 'R';  // "R" reported, "X" not
    std::array<Real48, last_deduction_slot - first_deduction_slot + 1> deduction_limits{}, deduction_percents{};
};
struct EmployerRecord2 {
    static constexpr std::size_t size = EmployeeRecord::size;
    CountedText<25> address_2;
    CountedText<25> deduction_names, tax_names;  // five names of five characters each
    CountedText<10> state_id;
    CountedText<9> code_12_cpi;
    std::array<Real48, 5> tax_limits{}, tax_percents{};  // employer taxes 1-5
};

inline constexpr auto employer_layout_1 = record_layout<EmployerRecord1>(
    field("name_1", 0, &EmployerRecord1::name_1),
    field("name_2", 26, &EmployerRecord1::name_2),
    field("address_1", 52, &EmployerRecord1::address_1),
    field("federal_id", 78, &EmployerRecord1::federal_id),
    field("code_10_cpi", 89, &EmployerRecord1::code_10_cpi),
    field("paydays_per_year", 99, &EmployerRecord1::paydays_per_year),
    field("period_status", 105, &EmployerRecord1::period_status),
    filler(106, 14),
    field("deduction_limits", 120, &EmployerRecord1::deduction_limits),
    filler(150, 12),
    field("deduction_percents", 162, &EmployerRecord1::deduction_percents),
    filler(192, 42));

inline constexpr auto employer_layout_2 = record_layout<EmployerRecord2>(
    field("address_2", 0, &EmployerRecord2::address_2),
    field("deduction_names", 26, &EmployerRecord2::deduction_names),
    field("tax_names", 52, &EmployerRecord2::tax_names),
    field("state_id", 78, &EmployerRecord2::state_id),
    field("code_12_cpi", 89, &EmployerRecord2::code_12_cpi),
    filler(99, 15),
    field("tax_limits", 114, &EmployerRecord2::tax_limits),
    filler(144, 12),
    field("tax_percents", 156, &EmployerRecord2::tax_percents),
    filler(186, 48));

// The employer's own set-up, edited by the user and stored in employee file
// records 1 and 2.
struct EmployerSettings {
    CountedText<25> name_1, name_2, address_1, address_2;
    CountedText<10> federal_id, state_id;
    int paydays_per_year = 0;
    std::string code_10_cpi, code_12_cpi;  // raw printer bytes
    bool period_reported = true;           // "R"; false is "X"
    std::array<std::string, check_slots> slot_names;
    // Indexed by slot; slots 2-6 are used.
    std::array<Real48, check_slots> deduction_limits{}, deduction_percents{};
    // Indexed 1-5; entry 0 is unused.
    std::array<std::string, 6> employer_tax_names;
    std::array<Real48, 6> employer_tax_limits{}, employer_tax_percents{};
};

// The two employer records; bytes not listed in their layouts are zero.
void encode_employer(const EmployerSettings& e, std::uint8_t* record_1, std::uint8_t* record_2);
// Takes the stored values into `e`; slot names 0, 1 and 7 are left alone.
void decode_employer(const std::uint8_t* record_1, const std::uint8_t* record_2, EmployerSettings& e);

}  // namespace books::payroll
