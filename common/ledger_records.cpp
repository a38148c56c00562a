#include "common/ledger_records.h"

#include <string_view>

namespace books {

void AccountRecord::encode(std::uint8_t* out) const { account_layout.encode(*this, out); }
AccountRecord AccountRecord::decode(const std::uint8_t* in) { return account_layout.decode(in); }
AccountRecord AccountRecord::blank() { return account_layout.blank(); }

bool TransactionRecord::is_opening() const {
    // The day part (characters 3 and 4) compared as text with "80".
    const std::string_view d = date.view();
    const std::string_view day = d.size() > 2 ? d.substr(2) : std::string_view();
    return CountedText<4>::compare_bytes(day, "80") >= 0;
}

void TransactionRecord::encode(std::uint8_t* out) const { transaction_layout.encode(*this, out); }
TransactionRecord TransactionRecord::decode(const std::uint8_t* in) { return transaction_layout.decode(in); }
TransactionRecord TransactionRecord::blank() { return transaction_layout.blank(); }

}  // namespace books
