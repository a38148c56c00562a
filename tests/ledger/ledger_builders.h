// Small builders for ledger test data.
#pragma once

#include <string>
#include <vector>

#include "common/real48.h"
#include "common/ledger_records.h"

namespace books::test {

// Starts from a blank record, so every field not set here keeps its blank value; balances default
// to zero and the code to 11.
inline AccountRecord account(const std::string& number, const std::string& description, double current = 0,
                                     double ytd = 0, const std::string& code = "11") {
    AccountRecord a = AccountRecord::blank();
    a.number = number;
    a.code = code;
    a.description = description;
    a.current_balance = current;
    a.ytd_balance = ytd;
    return a;
}

// Both balances hold the title marker, which is what makes a record read back as a title in these
// tests.
inline AccountRecord title_account(const std::string& number, const std::string& description,
                                           const std::string& code = "10") {
    return account(number, description, real48c::title_marker(), real48c::title_marker(), code);
}

inline TransactionRecord transaction(const std::string& date, const std::string& acct, double amount,
                                             const std::string& description = "ENTRY", const std::string& ref = "1") {
    TransactionRecord t = TransactionRecord::blank();
    t.description = description;
    t.reference = ref;
    t.date = date;
    t.account = acct;
    t.amount = amount;
    return t;
}

// Records are laid end to end at multiples of Record::size, with nothing before or between them.
template <typename Record>
std::vector<std::uint8_t> file_of(const std::vector<Record>& records) {
    std::vector<std::uint8_t> out(records.size() * Record::size);
    for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(out.data() + i * Record::size);
    return out;
}

template <typename Record>
std::vector<Record> records_of(const std::vector<std::uint8_t>& bytes) {
    std::vector<Record> out;
    // Only whole records are decoded: 20 bytes after two records still give two, the tail ignored.
    for (std::size_t at = 0; at + Record::size <= bytes.size(); at += Record::size) out.push_back(Record::decode(bytes.data() + at));
    return out;
}

}  // namespace books::test
