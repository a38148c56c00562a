// The record of the statement lines already imported, so that no line comes
// in twice: "LEDRA.IMP" in the data directory, one 32-byte record a line
// (imported_line_layout below): the line's date, its amount in cents, a
// fingerprint (FNV-1a) of the bank's identity of the line, or of its
// description and reference when the bank gives none, and the bank's account
// in the books; numbers little-endian.
//
// Lines alike in all of that (two equal payments on one day) count by their
// number: a statement with three of them after two were imported brings one.
// Records older than two years are dropped at the next import.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/record_layout.h"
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
// A date stored as eight digits "YYYYMMDD"; other bytes there make the
// record no record.
struct DateDigits {
    static constexpr std::size_t length = 8;
    static void put(std::uint8_t* out, const Date& d);
    static bool get(const std::uint8_t* in, Date& d);
    static void blank(Date&) {}
    static std::string text(const Date& d);
    static bool set_text(Date& d, std::string_view s);
};

inline constexpr auto imported_line_layout = record_layout<ImportedLine>(
    field_as<DateDigits>("date", 0, &ImportedLine::date),
    field("amount", 8, &ImportedLine::amount),
    field("fingerprint", 16, &ImportedLine::fingerprint),
    field_as<PaddedText<3>>("account", 24, &ImportedLine::account),
    filler(27, 5, ' '));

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
