// The payables program's built-in parameter block: screen colours, the page
// end, the data directory, the new period's posting rule, the history files
// kept and the check layout. Fixed when the program is built; the command
// line may replace the colours and the data directory for one run.
#pragma once

#include <array>
#include <string_view>

#include "common/suite_files.h"

namespace books::payables {

struct PayablesParameters {
    std::string_view marker;
    std::array<int, 4> colour;  // frame, text, prompts, background
    bool form_feed;             // end pages with a form feed, else blank lines to 66
    std::string_view default_data_path;
    bool post_paid_invoices;    // the new period posts paid invoices, else the period's invoices
    int invoice_history_count;  // AP1.INV ... APn.INV
    bool stub_before_check;
    bool check_number_on_check;
    bool second_stub;
};

inline constexpr PayablesParameters payables_parameters{
    .marker = "1.5 AP CONFIG PARAMETERS",
    .colour = {13, 14, 15, 1},
    .form_feed = false,
    .default_data_path = "",
    .post_paid_invoices = true,
    .invoice_history_count = payables_book_files.history.count,
    .stub_before_check = true,
    .check_number_on_check = true,
    .second_stub = false,
};

}  // namespace books::payables
