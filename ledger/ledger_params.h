// The ledger's built-in parameter block: defaults fixed at build time.
#pragma once

#include <string>

#include "common/suite_files.h"

namespace books::ledger {

struct LedgerParams {
    std::string marker = "NEW GL PARAM";
    int colour[4] = {13, 14, 15, 1};
    bool form_feed = false;  // end report pages with a form feed, else blank lines to 66
    int history_count = ledger_book_files.history.count;  // history transaction files kept (GL1.TRN ...)
    std::string default_data_path;
    std::string income_title_1 = std::string(21, ' ') + "STATEMENT OF INCOME AND EXPENSE";
    std::string income_title_2 = std::string(21, ' ') + "FOR PERIOD ENDING";
    std::string income_footer;
    std::string balance_title_1 = std::string(30, ' ') + "BALANCE SHEET";
    std::string balance_title_2 = std::string(30, ' ') + "AS OF ";
    std::string balance_footer;
    bool print_zero_accounts = true;
};

}  // namespace books::ledger
