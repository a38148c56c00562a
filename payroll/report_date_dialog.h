// The report date and check-stub memo asked at start-up and after Esc in the
// main menu, with the reminder to start a new quarter or year.
#pragma once

#include <string>
#include <string_view>

#include "payroll/payroll_state.h"

namespace books::payroll {

// Month, day and year read out of free text: each is the next run of digits
// after skipping anything else; a missing one is 0.
struct DateNumbers {
    long month = 0, day = 0, year = 0;
};
DateNumbers read_date_numbers(std::string_view text);

// The length of the report date field.
inline constexpr std::size_t report_date_length = 9;

// Today's date as the report date: "M/D/YY", blank-padded to 8.
std::string todays_report_date(Payroll& p);

// Takes `text` as the report date when its month is 1-12 and its day 1-31;
// false (nothing changed) when they are not.
bool set_report_date(Payroll& p, const std::string& text);

// Asks until a valid date is given (month 1-12, day 1-31; an empty entry
// keeps the date shown, today's the first time), then the memo line; sets
// the menu choice to 8 after the new quarter/year reminder, else to 2.
void report_date_dialog(Payroll& p);

}  // namespace books::payroll
