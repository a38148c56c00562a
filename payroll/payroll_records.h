// The payroll's record layouts: the employee (234 bytes), the paycheck
// (120 bytes) and the employer set-up kept in the first two records of the
// employee file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/counted_text.h"
#include "common/real48.h"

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
