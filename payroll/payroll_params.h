// The payroll's built-in parameter block: screen colours, printing options,
// the history files kept and the 1990 withholding tables. Fixed when the
// program is built; nothing changes it while the program runs. Another tax
// year's tables come from a WAGRA.TAX file in the data directory.
#pragma once

#include <array>
#include <string_view>

#include "common/suite_files.h"
#include "payroll/tax_tables.h"

namespace books::payroll {

struct PayrollParameters {
    std::string_view marker;
    std::array<int, 4> colour;  // frame, text, prompts, background
    bool form_feed;             // end pages with a form feed, else blank lines to 66
    std::string_view default_data_path;
    std::string_view non_taxable_label;
    int history_file_count;  // PR1.PRC ... PRn.PRC
    bool stub_before_check;
    bool check_number_on_check;
    bool second_stub;
    TaxTables taxes;
};

inline constexpr PayrollParameters payroll_parameters{
    .marker = "1.61 PR CONFIG PARAMETERS FOLLOW",
    .colour = {13, 14, 15, 1},
    .form_feed = false,
    .default_data_path = "",
    .non_taxable_label = "Non Taxable   ",
    .history_file_count = payroll_book_files.history.count,
    .stub_before_check = false,
    .check_number_on_check = false,
    .second_stub = false,
    // 1990 annual percentage-method tables; taxes/1990.toml holds the same.
    .taxes =
        {
            .year = 1990,
            .federal_single = bracket_table({1200, 20650, 48250, 110300}, {0.15, 0.28, 0.33, 0.28}),
            .federal_married = bracket_table({3400, 35850, 81800, 200610}, {0.15, 0.28, 0.33, 0.28}),
            .federal_allowance = 2050,
            .state_single = bracket_table({0, 4020, 9528, 15035, 20873, 26380}, {0.01, 0.02, 0.04, 0.06, 0.08, 0.093}),
            .state_married = bracket_table({0, 8040, 19056, 30070, 41746, 52760}, {0.01, 0.02, 0.04, 0.06, 0.08, 0.093}),
            .state_low_income = 6430,
            .state_low_income_married = 12860,
            .state_standard_deduction = 2070,
            .state_allowance_credit = 55,
        },
};

}  // namespace books::payroll
