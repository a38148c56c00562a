// The ledger's two record layouts, which the payables program shares: the
// account of the chart (53 bytes) and the journal transaction (43 bytes).
#pragma once

#include <cstdint>

#include "common/counted_text.h"
#include "common/real48.h"
#include "common/record_layout.h"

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

inline constexpr auto account_layout = record_layout<AccountRecord>(
    field("number", 0, &AccountRecord::number),
    field("code", 4, &AccountRecord::code),
    field("prior_percent", 7, &AccountRecord::prior_percent),
    field("description", 13, &AccountRecord::description),
    field("current_balance", 41, &AccountRecord::current_balance),
    field("ytd_balance", 47, &AccountRecord::ytd_balance));

inline constexpr auto transaction_layout = record_layout<TransactionRecord>(
    field("description", 0, &TransactionRecord::description),
    field("reference", 22, &TransactionRecord::reference),
    field("date", 28, &TransactionRecord::date),
    field("account", 33, &TransactionRecord::account),
    field("amount", 37, &TransactionRecord::amount));

}  // namespace books
