#include "common/date_overwrite.h"

#include <algorithm>

namespace books {

std::string overwrite_date(std::string_view old_date, std::string_view typed) {
    std::string entry(typed.substr(0, 4));
    entry.resize(4, ' ');
    const std::size_t blank = entry.find(' ');
    const std::size_t p = blank == std::string::npos ? 5 : blank + 1;  // counted from 1
    return std::string(old_date.substr(0, std::min(old_date.size(), 5 - p))) + entry.substr(0, p - 1);
}

}  // namespace books
