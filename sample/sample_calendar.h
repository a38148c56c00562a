// The calendar of the sample year: month lengths, weekdays and dates as the
// books store them.
#pragma once

#include <string>

#include "common/platform.h"

namespace books::sample {

int days_in_month(int year, int month);

// 0 Sunday ... 6 Saturday.
int weekday(const Date& d);

// `days` days after `d` (any number, across months and years).
Date add_days(const Date& d, int days);

// Month and day as "MMDD".
std::string mmdd(int month, int day);
inline std::string mmdd(const Date& d) { return mmdd(d.month, d.day); }

// Days since some fixed day, to compare and subtract dates.
long day_number(const Date& d);

int quarter_of(int month);

}  // namespace books::sample
