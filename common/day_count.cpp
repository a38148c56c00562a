#include "common/day_count.h"

#include <chrono>

namespace books {

bool is_leap_year(int year) { return std::chrono::year{year}.is_leap(); }

int days_in_month(int year, int month) {
    const std::chrono::year_month_day_last last{std::chrono::year{year},
                                                std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

long day_count(const Date& d) {
    // A day past the month's end counts on from the month's first day.
    const std::chrono::year_month_day ymd{std::chrono::year{d.year}, std::chrono::month{static_cast<unsigned>(d.month)},
                                          std::chrono::day{static_cast<unsigned>(d.day)}};
    return static_cast<long>(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

}  // namespace books
