#include "common/ledger_records.h"

#include <string>

#include "common/record_file.h"

namespace books {

namespace {
// Offsets of the fields (the stored layouts).
namespace acc {
constexpr std::size_t number = 0, code = 4, prior_percent = 7, description = 13, current = 41, ytd = 47;
static_assert(ytd + 6 == AccountRecord::size);
}  // namespace acc
namespace trn {
constexpr std::size_t description = 0, reference = 22, date = 28, account = 33, amount = 37;
static_assert(amount + 6 == TransactionRecord::size);
}  // namespace trn
}  // namespace

void AccountRecord::encode(std::uint8_t* out) const {
    put_field(out, acc::number, number);
    put_field(out, acc::code, code);
    put_field(out, acc::prior_percent, prior_percent);
    put_field(out, acc::description, description);
    put_field(out, acc::current, current_balance);
    put_field(out, acc::ytd, ytd_balance);
}

AccountRecord AccountRecord::decode(const std::uint8_t* in) {
    AccountRecord a;
    get_field(in, acc::number, a.number);
    get_field(in, acc::code, a.code);
    get_field(in, acc::prior_percent, a.prior_percent);
    get_field(in, acc::description, a.description);
    get_field(in, acc::current, a.current_balance);
    get_field(in, acc::ytd, a.ytd_balance);
    return a;
}

AccountRecord AccountRecord::blank() {
    AccountRecord a;
    a.number = "   ";
    a.code = "  ";
    a.description = std::string(27, ' ');
    return a;
}

bool TransactionRecord::is_opening() const {
    // The day part (characters 3 and 4) compared as text with "80".
    const std::string_view d = date.view();
    const std::string_view day = d.size() > 2 ? d.substr(2) : std::string_view();
    return CountedText<4>::compare_bytes(day, "80") >= 0;
}

void TransactionRecord::encode(std::uint8_t* out) const {
    put_field(out, trn::description, description);
    put_field(out, trn::reference, reference);
    put_field(out, trn::date, date);
    put_field(out, trn::account, account);
    put_field(out, trn::amount, amount);
}

TransactionRecord TransactionRecord::decode(const std::uint8_t* in) {
    TransactionRecord t;
    get_field(in, trn::description, t.description);
    get_field(in, trn::reference, t.reference);
    get_field(in, trn::date, t.date);
    get_field(in, trn::account, t.account);
    get_field(in, trn::amount, t.amount);
    return t;
}

TransactionRecord TransactionRecord::blank() {
    TransactionRecord t;
    t.description = std::string(21, ' ');
    t.reference = "     ";
    t.date = "    ";
    t.account = "   ";
    return t;
}

}  // namespace books
