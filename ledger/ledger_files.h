// Loading, saving and rotating the ledger's files, and the chart lookups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/suite_files.h"
#include "common/unsaved_work.h"
#include "ledger/ledger_state.h"

namespace books::ledger {

inline constexpr const char* chart_file_name = file_names::chart;
inline constexpr const char* transactions_file_name = file_names::transactions;
inline constexpr const char* transfer_file_name = file_names::transfer;

// Builds the three file names from the data path.
void set_file_names(Ledger& l);

// Missing file: empty; a file that cannot be read stops the program.
void load_chart(Ledger& l);
void load_transactions(Ledger& l);
// Every file the ledger reads or moves: the chart, the transactions, the
// transfer file and the history files it keeps; checked at start.
std::vector<std::string> books_file_paths(const Ledger& l);
// The save, as one step: "LEDRA.TRN", then "LEDRA.COA" (with the marker
// record while gl_printed is false), and the records read from the transfer
// file taken out of it (the file removed when nothing else is in it).
// Warns and tries again until it is done.
void save_books(Ledger& l);

// The bytes the save writes.
std::vector<std::uint8_t> chart_file_bytes(const Ledger& l);
std::vector<std::uint8_t> transactions_file_bytes(const Ledger& l);

// The run's tables as the save would write them, for a recovery folder.
UnsavedWork unsaved_work(const Ledger& l);

// Ascending account numbers; equal numbers keep their order.
void sort_chart(Ledger& l);

// Binary search in the sorted chart (search_chart); title accounts count
// as missing. On success the slot is also left in `found_slot`.
bool find_account(Ledger& l, std::string_view number);

// "GL<n>.TRN" in the data directory; 1 is the most recent closed period.
std::string history_file_name(const Ledger& l, int n);

// Start of a new accounting period, as one step: the chart saved with its
// current balances zeroed, and when the transactions file holds records,
// the history files shifted up a number (the oldest dropped) and the
// transactions file made GL1.TRN.
void rotate_history(Ledger& l);

}  // namespace books::ledger
