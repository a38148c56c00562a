// The record of the statement lines already imported, so that no line comes
// in twice: "LEDRA.IMP" in the data directory, one 32-byte record a line:
//
//   offset 0   8 bytes  the line's date, "YYYYMMDD"
//   offset 8   8 bytes  its amount in cents, signed, little-endian
//   offset 16  8 bytes  a fingerprint (FNV-1a) of the bank's identity of the
//                       line, or of its description and reference when the
//                       bank gives none, little-endian
//   offset 24  3 bytes  the bank's account in the books, blank-padded
//   offset 27  5 bytes  blanks
//
// Lines alike in all of that (two equal payments on one day) count by their
// number: a statement with three of them after two were imported brings one.
// Records older than two years are dropped at the next import.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/suite_files.h"
#include "ledger/bank_statement.h"

namespace books::ledger {

inline constexpr const char* import_record_file_name = file_names::import_record;

struct ImportedLine {
    static constexpr std::size_t size = record_sizes::imported_line;

    Date date;
    Cents amount = 0;
    std::uint64_t fingerprint = 0;
    std::string account;  // three characters at most

    friend bool operator==(const ImportedLine& a, const ImportedLine& b) {
        return a.date.year == b.date.year && a.date.month == b.date.month && a.date.day == b.date.day &&
               a.amount == b.amount && a.fingerprint == b.fingerprint && a.account == b.account;
    }
    void encode(std::uint8_t* out) const;
    // False when the record is not one (a damaged file).
    static bool decode(const std::uint8_t* in, ImportedLine& line);
};

// What a statement line of the bank's account is in the record.
ImportedLine imported_line(const std::string& bank_account, const StatementLine& line);

// The indexes of the statement's lines that are not in the record yet: of
// lines alike, those past the number already recorded (the later ones).
std::vector<std::size_t> lines_not_imported(const std::vector<ImportedLine>& recorded,
                                            const std::vector<ImportedLine>& statement);

// The record's file content after an import adds `added`: the recorded
// lines less those dated two years or more before `today`, then the new.
std::vector<std::uint8_t> import_record_bytes(const std::vector<ImportedLine>& recorded,
                                              const std::vector<ImportedLine>& added, const Date& today);

}  // namespace books::ledger
