// The payroll's built-in parameter block: screen colours, printing options,
// the history files kept and the 1990 withholding tables. Fixed when the
// program is built; nothing changes it while the program runs. A new tax
// year is a new block.
#pragma once

#include <array>
#include <string_view>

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
    // Annual wage thresholds; the rate of the same index applies above each.
    std::array<double, 4> federal_single, federal_married, federal_rates;
    std::array<double, 6> state_single, state_married, state_rates;
};

inline constexpr PayrollParameters payroll_parameters{
    .marker = "1.61 PR CONFIG PARAMETERS FOLLOW",
    .colour = {13, 14, 15, 1},
    .form_feed = false,
    .default_data_path = "",
    .non_taxable_label = "Non Taxable   ",
    .history_file_count = 9,
    .stub_before_check = false,
    .check_number_on_check = false,
    .second_stub = false,
    // 1990 annual percentage-method tables.
    .federal_single = {1200, 20650, 48250, 110300},
    .federal_married = {3400, 35850, 81800, 200610},
    .federal_rates = {0.15, 0.28, 0.33, 0.28},
    .state_single = {0, 4020, 9528, 15035, 20873, 26380},
    .state_married = {0, 8040, 19056, 30070, 41746, 52760},
    .state_rates = {0.01, 0.02, 0.04, 0.06, 0.08, 0.093},
};

}  // namespace books::payroll
