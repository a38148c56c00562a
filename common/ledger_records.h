// The ledger's two record layouts, which the payables program shares: the
// account of the chart (53 bytes) and the journal transaction (43 bytes).
#pragma once

#include <cstdint>

#include "common/counted_text.h"
#include "common/real48.h"

namespace books {

struct AccountRecord {
    static constexpr std::size_t size = 53;

    CountedText<3> number;
    CountedText<2> code;  // class digit and level digit
    Real48 prior_percent;
    CountedText<27> description;
    Real48 current_balance;  // the title marker for a title account
    Real48 ytd_balance;

    bool is_title() const { return is_title_marker(current_balance); }
    void encode(std::uint8_t* out) const;
    static AccountRecord decode(const std::uint8_t* in);
    // Number three blanks, code two blanks, description 27 blanks, zeros.
    static AccountRecord blank();
};

struct TransactionRecord {
    static constexpr std::size_t size = 43;

    CountedText<21> description;
    CountedText<5> reference;  // check or reference number
    CountedText<4> date;       // MMDD, no year
    CountedText<3> account;
    Real48 amount;             // signed: debits positive, credits negative

    // Days "80" and above mark an opening-balance entry, which counts in the
    // year-to-date balance only.
    bool is_opening() const;
    void encode(std::uint8_t* out) const;
    static TransactionRecord decode(const std::uint8_t* in);
    static TransactionRecord blank();
};

}  // namespace books
