// Files that are nothing but fixed-size records. Each record lays itself out
// byte by byte through its field table (common/record_layout.h).
#pragma once

#include <cstdint>
#include <span>
#include <sys/types.h>
#include <string>
#include <type_traits>
#include <vector>

namespace books {

// Result of reading a whole record file.
struct RecordFileRead {
    // missing: no such file in an existing directory (a first run);
    // no_directory: the directory is not there (a bad data path);
    // unreadable: the file is there but cannot be opened, or is no file
    // (a directory, a named pipe, a device) and is never waited on;
    // read_failed: reading it failed.
    enum class Status { ok, missing, no_directory, unreadable, read_failed };
    Status status = Status::ok;
    int error = 0;                   // errno of a failure (0 for no file)
    std::string problem;             // why it cannot be read, in words
    std::vector<std::uint8_t> bytes; // whole records only
    std::size_t count = 0;           // number of whole records
    std::uint64_t size = 0;          // bytes in the file
};

// Reads every whole record; trailing bytes that do not make a record are
// never read. Opening never waits: something other than a file in the
// file's place is refused.
RecordFileRead read_record_file(const std::string& path, std::size_t record_size);

// The same without reading the records: whether the file is there and can
// be read, and its size (`bytes` stays empty).
RecordFileRead look_at_record_file(const std::string& path, std::size_t record_size);

// Number of whole records in a file, or -1 when it cannot be opened.
long count_records(const std::string& path, std::size_t record_size);

// Writes `bytes` as the whole new content of one file that is not part of
// the books (an export): a temporary file in the same directory, flushed to
// disk, renamed over the old file and the directory synced, so a crash or a
// full disk leaves the old or the new file, never a torn one. The file keeps
// its permission bits; a new one gets `mode` as narrowed by the umask.
// Something other than a file in its place (a device, a pipe) is written
// to directly, never replaced; a pipe nobody reads fails with ENXIO rather
// than waiting. Returns 0 or the errno of the failing step. The books' own
// files change through FileStep (common/file_step.h).
int write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode = 0666);

// Serialises a table of records with `encode(record, out)` into one buffer.
template <typename Range, typename Encode>
std::vector<std::uint8_t> encode_records(const Range& records, std::size_t size, Encode encode) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size(records) * size);
    for (const auto& r : records) {
        const std::size_t at = out.size();
        out.resize(at + size);
        encode(r, out.data() + at);
    }
    return out;
}

// The records of a range laid out one after another, as a file holds them.
template <typename Range>
std::vector<std::uint8_t> record_bytes(const Range& records) {
    using Record = std::decay_t<decltype(*std::begin(records))>;
    return encode_records(records, Record::size, [](const Record& r, std::uint8_t* out) { r.encode(out); });
}

// Appends the whole records of a file read, from record `first` on.
template <typename Record>
void decode_records(const RecordFileRead& r, std::vector<Record>& table, std::size_t first = 0) {
    table.reserve(table.size() + r.count);
    for (std::size_t i = first; i < r.count; ++i) table.push_back(Record::decode(r.bytes.data() + i * Record::size));
}

}  // namespace books
