#include "sample/sample_calendar.h"

#include <chrono>

#include "common/day_count.h"

namespace books::sample {

namespace {
std::chrono::sys_days days_of(const Date& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month{static_cast<unsigned>(d.month)},
                                       std::chrono::day{static_cast<unsigned>(d.day)}};
}
}  // namespace

int days_in_month(int year, int month) { return books::days_in_month(year, month); }

int weekday(const Date& d) { return static_cast<int>(std::chrono::weekday{days_of(d)}.c_encoding()); }

Date add_days(const Date& d, int days) {
    const std::chrono::year_month_day ymd{days_of(d) + std::chrono::days{days}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string mmdd(int month, int day) {
    const auto two = [](int n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; };
    return two(month) + two(day);
}

long day_number(const Date& d) { return day_count(d); }

int quarter_of(int month) { return (month - 1) / 3 + 1; }

}  // namespace books::sample
