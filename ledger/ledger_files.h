// Loading, saving and rotating the ledger's files, and the chart lookups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ledger/ledger_state.h"

namespace books::ledger {

inline constexpr const char* chart_file_name = "LEDRA.COA";
inline constexpr const char* transactions_file_name = "LEDRA.TRN";
inline constexpr const char* transfer_file_name = "AP_TO_GL.TRN";

// Builds the three file names from the data path.
void set_file_names(Ledger& l);

void load_chart(Ledger& l);         // missing file: empty chart
void load_transactions(Ledger& l);  // missing file: no transactions
void save_transactions(Ledger& l);  // then deletes the transfer file when it was read
void save_chart(Ledger& l);         // with the marker record while gl_printed is false

// The bytes the two saves write.
std::vector<std::uint8_t> chart_file_bytes(const Ledger& l);
std::vector<std::uint8_t> transactions_file_bytes(const Ledger& l);

// Ascending account numbers; equal numbers keep their order.
void sort_chart(Ledger& l);

// Binary search in the sorted chart; title accounts count as missing. On
// success the slot is also left in `found_slot`.
bool find_account(Ledger& l, std::string_view number);

// The same search over any copy of the chart (slot 0 the template): the
// slot of the account with the number, or 0 when there is none or it is a
// title account. The number is cut to three characters.
long search_chart(const std::vector<AccountRecord>& accounts, std::string_view number);

std::string history_file_name(const Ledger& l, int n);

// Start of a new accounting period: zero the current balances, save the
// chart, shift the history files and make the transactions file GL1.TRN.
void rotate_history(Ledger& l);

}  // namespace books::ledger
