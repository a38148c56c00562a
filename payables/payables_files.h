// Loading and saving the payables program's files, the chart of accounts it
// reads from the ledger, and the look-ups into the vendor and account tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/suite_files.h"
#include "common/unsaved_work.h"
#include "payables/payables_state.h"

namespace books::payables {

inline constexpr const char* vendor_file_name = file_names::vendors;
inline constexpr const char* invoice_file_name = file_names::invoices;
inline constexpr const char* chart_file_name = file_names::chart;
inline constexpr const char* transfer_file_name = file_names::transfer;

// Builds the four file names from the data path.
void set_file_names(Payables& p);

// Vendors: a missing file means none; a missing directory stops with the
// bad-path message, a file that cannot be read with one naming it.
void load_vendors(Payables& p);
// The ledger's chart: the program cannot run without it, so a chart that
// that is not there stops with "Unable to open the file LEDRA.COA", one that
// cannot be read with a message naming it. The
// ledger's "NO GL PRINTED" marker record is dropped, and the company name is
// the first real account's description.
void load_chart(Payables& p);
// Invoices: a missing file means none; any other failure stops the program.
void load_invoices(Payables& p);
// Every file the payables program reads, writes or moves: vendors, the
// ledger's chart, invoices, the transfer file and the history files it
// keeps; checked at start.
std::vector<std::string> books_file_paths(const Payables& p);
// The blank templates and the values every run starts with.
void start_values(Payables& p);
// All of the above in their order: vendors, chart, invoices, start values.
void load_books(Payables& p);

// The save, as one step: the vendor file and the invoice file rewritten
// whole; warns and tries again until it is done.
void save_books(Payables& p);

// The run's tables as the save would write them, for a recovery folder.
UnsavedWork unsaved_work(const Payables& p);

// The bytes the two saves write.
std::vector<std::uint8_t> vendor_file_bytes(const Payables& p);
std::vector<std::uint8_t> invoice_file_bytes(const Payables& p);

// "AP<n>.INV" in the data directory; 1 is the most recent closed period.
std::string history_invoice_file_name(const Payables& p, int n);

// The invoice lines of history file n, appended to `lines`; false when the
// file cannot be read (it is missing, say).
bool read_invoice_history(const Payables& p, int n, std::vector<InvoiceRecord>& lines);

// The history files that can be read, oldest first (files not yet made, or
// that cannot be read, are passed over); the history read ahead, when there
// is one, instead.
std::vector<InvoiceHistory> read_invoice_histories(Payables& p);

struct VendorFound {
    long slot = 0;  // the last probe when not found: not meaningful then
    bool found = false;
};
// Binary search by vendor code over the sorted vendors, comparing the code
// without its trailing blanks (at least one character) with as many leading
// characters of each vendor's code.
VendorFound find_vendor(const Payables& p, std::string_view code);

// The slot of the vendor whose code is `code` (trailing blanks aside), or 0
// when no vendor has it: an invoice line whose vendor was deleted then finds
// no vendor rather than one whose code merely begins with the line's code.
long vendor_of(const Payables& p, const CountedText<10>& code);

// Adds a line's amount to the year-to-date invoices of the vendor in `slot`,
// and to its year-to-date checks when the line is paid; `sign` -1 takes it
// off again. Slot 0 (no vendor) changes nothing.
void count_in_vendor_totals(Payables& p, long slot, const InvoiceRecord& line, int sign);

// Binary search by whole account number in the chart; a title account counts
// as missing. On success the slot becomes the current account.
bool find_account(Payables& p, std::string_view number);

}  // namespace books::payables
