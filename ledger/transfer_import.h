// The import of the payables postings: the transaction editor's
// key "R" reads "AP_TO_GL.TRN" into the transactions and posts it.
#pragma once

#include "ledger/ledger_state.h"

namespace books::ledger {

enum class ImportResult {
    declined,      // the question was answered with anything but "Y"
    no_file,       // no transfer file, or one that cannot be read (told): nothing happens
    already_read,  // read before in this run: reading again would post twice
    too_many,      // it would take the tables past 6000 transactions or 800 accounts
    read,          // merged and posted
};

// Asks "Do you want to read BILRA transactions now?", then merges the
// transfer file's records after the transactions in file order, posts each
// one, creates a placeholder account ("unidentified account number", code
// "61") for every account number the chart lacks, announcing each, and sets
// `transfer_read` so the next save deletes the file. Refuses, changing
// nothing and keeping the file, when the file was read before in this run
// or when it would overflow a table. Records with a blank account, or one
// the chart lacks that would sort before the company's first account (and
// so take over the company name), are first posted to an account of the
// chart the user types; Esc there leaves the file unread ("declined").
ImportResult read_transfer_file(Ledger& l);

inline constexpr const char* placeholder_description = "unidentified account number";
inline constexpr const char* placeholder_code = "61";

}  // namespace books::ledger
