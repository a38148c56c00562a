// Faults in the books' file calls for tests: stop the program at the Nth
// call as a kill would (that call and every later one never happen), or
// fail the Nth write with an error such as a full disk. Counting starts
// when the faults are armed, so a test can aim at one step of a run.
#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/file_calls.h"

namespace books::test {

// Thrown at the kill point. No std::exception, so nothing in the programs
// catches it: the run unwinds as if the process had died there.
struct Killed {};

class FileFaults : public file_calls::Hook {
public:
    FileFaults();   // installs itself as the hook
    ~FileFaults() override;
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Starts counting calls from here.
    void arm();
    // Stop at the `n`th call counted (1 = the first); closes are not
    // counted. Flushes are counted but not run (see before()).
    void kill_at(long n) { kill_at_ = n; }
    // Fail the `n`th write counted (a write, a flush, a new name or folder:
    // what a full disk refuses) with `error`.
    void fail_write_at(long n, int error = ENOSPC) {
        fail_at_ = n;
        error_ = error;
    }
    // Fail the `n`th call counted, whatever it is (a read, a rename, a
    // removal ...), once with `error`: a disk that refuses one call.
    void fail_call_at(long n, int error) {
        fail_call_at_ = n;
        call_error_ = error;
    }
    // Fail every call whose path the predicate accepts (with `error`).
    void refuse_paths(std::function<bool(const std::string&)> which, int error) {
        refuse_ = std::move(which);
        refuse_error_ = error;
    }

    // The user's answer to the save warning in a run with these faults:
    // Esc (give up and end) instead of a key (try again).
    bool esc_at_warning = false;

    long calls() const { return calls_; }
    long writes() const { return writes_; }
    bool killed() const { return dead_; }
    // Whether the write chosen with fail_write_at was reached and failed.
    bool write_failed() const { return write_failed_; }

    int before(file_calls::Call call, const char* path) override;

private:
    bool armed_ = false;
    bool dead_ = false;
    bool write_failed_ = false;
    long calls_ = 0, writes_ = 0;
    long kill_at_ = 0, fail_at_ = 0, fail_call_at_ = 0;
    int error_ = 0, call_error_ = 0;
    std::function<bool(const std::string&)> refuse_;
    int refuse_error_ = 0;
};

// The files of a data directory, each with its content, by path relative to
// it ("backups/..." included; the lock file left out).
using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;
Snapshot snapshot(const std::string& directory);
// The same without the folders of copies and kept work.
Snapshot books_only(const Snapshot& s);
// The names that differ, for a failure message.
std::string differences(const Snapshot& a, const Snapshot& b);
// Paths left by a step cut short: stages ("*.new") and the step record.
std::vector<std::string> leftovers(const Snapshot& s);

}  // namespace books::test
