// The ledger's transactions of each month of the sample year, as the
// bookkeeper typed them or read them from the payables program: entries
// kept together and put in order of their dates.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ledger_records.h"

namespace books::sample {

class Journal {
public:
    explicit Journal(int month_count) : months_(static_cast<std::size_t>(month_count)) {}

    // A whole entry on day `day` of `month` (1-12): its lines sum to zero;
    // lines of 0.00 are left out. Amounts are taken to the cent.
    void entry(int month, int day, std::string_view description, std::string_view reference,
               std::initializer_list<std::pair<const char*, double>> lines);
    // Lines made elsewhere (postings read from the payables program with
    // their balancing line), standing together at `day` of `month`.
    void add_lines(int month, int day, std::vector<TransactionRecord> lines);

    int month_count() const { return static_cast<int>(months_.size()); }
    // The month's transactions: opening balances first, then the entries by
    // day, entries of one day in the order they were made.
    std::vector<TransactionRecord> transactions(int month) const;

private:
    struct Entry {
        int day;
        std::vector<TransactionRecord> lines;
    };
    std::vector<std::vector<Entry>> months_;
};

// A transaction as the editor stores what was typed: texts padded to their
// fields, the amount to the cent.
TransactionRecord transaction(int month, int day, std::string_view description, std::string_view reference,
                              std::string_view account, double amount);

}  // namespace books::sample
