// Whole days between calendar dates (the Gregorian calendar), for figures
// that age by the day: a bill's days past due.
#pragma once

#include "common/platform.h"

namespace books {

bool is_leap_year(int year);

// 28 to 31; the month 1-12.
int days_in_month(int year, int month);

// Days since 1 January 1970 (negative before it); the day of `d` may run
// past its month's end, which counts on into the next month.
long day_count(const Date& d);

// `later` minus `earlier`, in days.
inline long days_between(const Date& earlier, const Date& later) { return day_count(later) - day_count(earlier); }

}  // namespace books
