#include "common/book_cents.h"

#include <cmath>

namespace books {

std::optional<long long> book_cents(double amount) {
    if (!(std::fabs(amount) < largest_book_amount)) return std::nullopt;
    return static_cast<long long>(amount * 100.0 + (amount < 0 ? -0.5 : 0.5));
}

}  // namespace books
