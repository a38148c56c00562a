// The files that hold the books, described once: each program's files with
// their record sizes and what the program does with them, and its series of
// history files. The programs take their file names and history lists from
// here, and the rules that guard the books are made from it: which files a
// report may never be written over (common/books_files.h) and which files
// kept work may bring back (common/kept_work.h). A program that gains a
// file gets it by a line in its table below.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ledger_records.h"

namespace books {

enum class ProgramKind;

// Each file's name, written here and nowhere else.
namespace file_names {
inline constexpr const char* chart = "LEDRA.COA";
inline constexpr const char* transactions = "LEDRA.TRN";
inline constexpr const char* import_record = "LEDRA.IMP";
inline constexpr const char* transfer = "AP_TO_GL.TRN";
inline constexpr const char* vendors = "BILRA.VND";
inline constexpr const char* invoices = "BILRA.INV";
inline constexpr const char* employees = "WAGRA.EMP";
inline constexpr const char* checks = "WAGRA.PRC";
inline constexpr const char* tax_tables = "WAGRA.TAX";
}  // namespace file_names

// The record sizes of the payables' and the payroll's records, whose
// layouts live with those programs (their file code checks that these
// agree), and of the ledger's record of imported statement lines.
namespace record_sizes {
inline constexpr std::size_t vendor = 164;
inline constexpr std::size_t invoice = 58;
inline constexpr std::size_t employee = 234;
inline constexpr std::size_t check = 120;
inline constexpr std::size_t imported_line = 32;
}  // namespace record_sizes

// What a program does with one of its files.
enum class FileUse {
    tables,    // its own records, rewritten whole from its tables at each save: its kept work holds them
    read,      // another program's records, read and never written
    taken,     // records it takes out at its save (the ledger, from the payables' postings)
    appended,  // records a step of its own adds (the payables' postings at a new period)
    imported,  // the record one step keeps of what it brought in: read by that step alone
    settings,  // a text file read at start
};

struct DataFile {
    const char* name = nullptr;
    std::size_t record_size = 0;  // 0: not records (a text file)
    FileUse use = FileUse::read;
};

// History files "<prefix><n><suffix>", n from 1 (the most recent closed
// period) to `count`; each holds the records of one period.
struct HistorySeries {
    const char* prefix = nullptr;
    const char* suffix = nullptr;
    std::size_t record_size = 0;
    int count = 0;
};

struct ProgramFiles {
    std::span<const DataFile> files;
    HistorySeries history;
};

namespace file_tables {
inline constexpr auto ledger = std::to_array<DataFile>({
    {file_names::chart, AccountRecord::size, FileUse::tables},
    {file_names::transactions, TransactionRecord::size, FileUse::tables},
    {file_names::import_record, record_sizes::imported_line, FileUse::imported},
    {file_names::transfer, TransactionRecord::size, FileUse::taken},
});
inline constexpr auto payables = std::to_array<DataFile>({
    {file_names::vendors, record_sizes::vendor, FileUse::tables},
    {file_names::chart, AccountRecord::size, FileUse::read},
    {file_names::invoices, record_sizes::invoice, FileUse::tables},
    {file_names::transfer, TransactionRecord::size, FileUse::appended},
});
inline constexpr auto payroll = std::to_array<DataFile>({
    {file_names::employees, record_sizes::employee, FileUse::tables},
    {file_names::checks, record_sizes::check, FileUse::tables},
    {file_names::tax_tables, 0, FileUse::settings},
});
}  // namespace file_tables

inline constexpr ProgramFiles ledger_book_files{file_tables::ledger, {"GL", ".TRN", TransactionRecord::size, 12}};
inline constexpr ProgramFiles payables_book_files{file_tables::payables, {"AP", ".INV", record_sizes::invoice, 6}};
inline constexpr ProgramFiles payroll_book_files{file_tables::payroll, {"PR", ".PRC", record_sizes::check, 9}};

// The three, in the order of ProgramKind.
inline constexpr std::array<const ProgramFiles*, 3> suite_files = {&ledger_book_files, &payables_book_files, &payroll_book_files};

const ProgramFiles& files_of(ProgramKind kind);

// Files checked at start for being readable: the records the program reads
// or moves.
constexpr bool checked_at_start(const DataFile& f) {
    return f.use == FileUse::tables || f.use == FileUse::read || f.use == FileUse::taken || f.use == FileUse::appended;
}

// Files its reports read, which the command line checks are whole records.
constexpr bool read_by_reports(const DataFile& f) { return f.use == FileUse::tables || f.use == FileUse::read; }

// The one place a history file's name is made.
struct FileName {
    char text[32] = {};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {text, size}; }
    std::string str() const { return std::string(view()); }
};

constexpr FileName history_name(const HistorySeries& s, int n) {
    FileName f;
    const auto add = [&f](char c) {
        if (f.size + 1 < sizeof f.text) f.text[f.size++] = c;
    };
    for (const char* p = s.prefix; *p != '\0'; ++p) add(*p);
    char digits[12] = {};
    int count = 0;
    unsigned long v = n < 0 ? 0ul : static_cast<unsigned long>(n);
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (count > 0) add(digits[--count]);
    for (const char* p = s.suffix; *p != '\0'; ++p) add(*p);
    return f;
}

// The history file `n` of the series in the data directory `data_path`.
inline std::string history_path(const std::string& data_path, const HistorySeries& s, int n) {
    return data_path + history_name(s, n).str();
}

// The files a program checks at start in the data directory `data_path`,
// its `history_count` history files last.
std::vector<std::string> start_check_paths(const ProgramFiles& program, const std::string& data_path,
                                           int history_count);

// A data file a program reads and the size of its records.
struct BooksFileSize {
    const char* name = nullptr;
    std::size_t record_size = 0;
};

// The history files' names of a program, made once when it is built.
template <const ProgramFiles& P>
inline constexpr auto history_names = [] {
    std::array<FileName, static_cast<std::size_t>(P.history.count)> names{};
    for (int n = 1; n <= P.history.count; ++n) names[static_cast<std::size_t>(n - 1)] = history_name(P.history, n);
    return names;
}();

// The files a program's reports read, its history files last, with their
// record sizes: what the command line checks before it loads the books.
template <const ProgramFiles& P>
inline constexpr auto report_files = [] {
    constexpr std::size_t own = static_cast<std::size_t>(std::count_if(P.files.begin(), P.files.end(), read_by_reports));
    std::array<BooksFileSize, own + static_cast<std::size_t>(P.history.count)> out{};
    std::size_t i = 0;
    for (const DataFile& f : P.files)
        if (read_by_reports(f)) out[i++] = {f.name, f.record_size};
    for (const FileName& name : history_names<P>) out[i++] = {name.text, P.history.record_size};
    return out;
}();

namespace file_checks {
constexpr bool same_text(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

// A file two programs name is one file: the same records, and the tables of
// one program at most; no history name is a program's file's name.
constexpr bool consistent() {
    for (const ProgramFiles* p : suite_files) {
        if (p->history.count < 1 || std::string_view(p->history.prefix).size() + std::string_view(p->history.suffix).size() > 16)
            return false;
        for (const DataFile& f : p->files) {
            int owners = 0;
            for (const ProgramFiles* q : suite_files) {
                for (const DataFile& g : q->files) {
                    if (!same_text(f.name, g.name)) continue;
                    if (f.record_size != g.record_size) return false;
                    if (g.use == FileUse::tables) ++owners;
                }
                const std::string_view name = f.name, prefix = q->history.prefix, suffix = q->history.suffix;
                if (name.starts_with(prefix) && name.ends_with(suffix) && name.size() > prefix.size() + suffix.size() &&
                    name[prefix.size()] >= '0' && name[prefix.size()] <= '9')
                    return false;
            }
            if (owners > 1) return false;
        }
    }
    return true;
}
static_assert(consistent(), "a file named by two programs differs between them, or a history name is taken");
}  // namespace file_checks

}  // namespace books
