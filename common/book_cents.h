// A stored amount as whole cents, for figures added up exactly (the journal
// export, the payables' aging). Any bit pattern a damaged file can hold
// reaches here as a double of up to about 1.7E38; such an amount is no
// amount of these books and is told, never turned into a wrong integer.
#pragma once

#include <optional>

namespace books {

// Beyond ten thousand billion an amount is a damaged record; below it the
// whole cents of every line, and their sums over full books, stay well
// inside 64 bits.
inline constexpr double largest_book_amount = 1e13;

// Whole cents, halves away from zero; nothing for an amount out of range.
std::optional<long long> book_cents(double amount);

}  // namespace books
