// The lines books-ofx writes on its standard output for one OFX file, and
// the ledger reads back: books-ofx alone loads the OFX library, so the
// ledger starts without it. One record a line, ended by a newline, its
// fields parted by tabs, the first field naming the record:
//
//   books-ofx 1                       the first line: the lines' version
//   account  ID                       each account the file names, once
//   balance  AMOUNT                   a statement's closing (ledger) balance
//   transaction  DATE  AMOUNT  NAME  MEMO  CHECK  REFERENCE  FITID
//
// DATE is YYYY-MM-DD, the day the bank posted it; AMOUNT is the amount as
// the library gives it, in decimal without an exponent, the shortest text
// that reads back as the same number ("-45.1", "1834.9"), or "nan", "inf",
// "-inf" when it is not a number. A transaction whose file gives no date
// or no amount has that field empty. NAME, MEMO, the check number, the
// reference number and the bank's identity (FITID) are the file's texts,
// empty when it has none, with a backslash, tab, newline and carriage
// return written as \\, \t, \n and \r.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace books::ledger {

inline constexpr const char* ofx_reader_name = "books-ofx";
inline constexpr std::string_view ofx_reader_version = "books-ofx 1";

// One record: `fields` escaped, parted by tabs, ended by a newline.
std::string ofx_record(std::initializer_list<std::string_view> fields);

// The fields of one line (without its newline), unescaped; false when a
// backslash starts no escape of the list above.
bool read_ofx_record(std::string_view line, std::vector<std::string>& fields);

// An amount as AMOUNT above.
std::string ofx_amount_text(double amount);

}  // namespace books::ledger
