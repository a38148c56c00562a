// Pieces the ledger's reports share: the parts of a transaction date, the
// parts of an account code, and the two-column page layout of the listings.
#pragma once

#include <functional>
#include <string_view>

#include "common/report_output.h"
#include "common/ledger_records.h"

namespace books::ledger {

// Month and day of an MMDD date (what there is of them in a shorter text).
inline std::string_view month_of(const TransactionRecord& t) { return t.date.view().substr(0, 2); }
inline std::string_view day_of(const TransactionRecord& t) {
    const std::string_view d = t.date.view();
    return d.size() > 2 ? d.substr(2, 2) : std::string_view();
}

// The class character (section) and level character of an account code,
// read from the stored bytes as they are.
inline char class_char(const AccountRecord& a) { return a.code[0]; }
inline char level_char(const AccountRecord& a) { return a.code[1]; }
inline bool is_digit_char(char c) { return c >= '0' && c <= '9'; }
// A code character's value as a digit; 0 when it is not one.
inline int digit_value(char c) { return is_digit_char(c) ? c - '0' : 0; }
// Profit-and-loss accounts start at the first class character "3" or above.
inline bool is_profit_and_loss(const AccountRecord& a) { return static_cast<unsigned char>(class_char(a)) >= '3'; }

// Lays out `count` entries two to a line, filling the left column of each
// page first. A page with headings holds at most 2 x page length - 10
// entries; otherwise the left column takes the first half (rounded up) of
// what remains. `heading` writes a page heading (and resets `line_count`),
// `entry(i, right)` writes entry i on the left or right of the line.
// `end_last_page` ends the last page too. False when the user stopped it.
bool print_two_columns(ReportState& report, long count, int& line_count, const std::function<void()>& heading,
                       const std::function<void(long, bool)>& entry, bool end_last_page);

}  // namespace books::ledger
