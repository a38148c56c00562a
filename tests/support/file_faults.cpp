#include "tests/support/file_faults.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace books::test {

using file_calls::Call;

FileFaults::FileFaults() { file_calls::set_hook(this); }

FileFaults::~FileFaults() { file_calls::set_hook(nullptr); }

void FileFaults::arm() {
    armed_ = true;
    calls_ = writes_ = 0;
}

int FileFaults::before(Call call, const char* path) {
    if (dead_) return EIO;
    if (refuse_ && path != nullptr && refuse_(path)) return refuse_error_;
    // A flush only matters to a power cut, which a test in one process
    // cannot show: the tests skip the disk's wait.
    const int run = call == Call::fsync ? file_calls::skip_call : 0;
    // A close only ends the use of a descriptor: no point to stop at.
    if (!armed_ || call == Call::close) return run;
    ++calls_;
    if (kill_at_ > 0 && calls_ >= kill_at_) {
        dead_ = true;
        throw Killed{};
    }
    if (calls_ == fail_call_at_) return call_error_;
    const bool write = call == Call::write || call == Call::fsync || call == Call::link || call == Call::mkdir;
    if (write && ++writes_ == fail_at_) {
        write_failed_ = true;
        return error_;
    }
    return run;
}

Snapshot snapshot(const std::string& directory) {
    Snapshot s;
    namespace fs = std::filesystem;
    for (const auto& e : fs::recursive_directory_iterator(directory)) {
        const std::string rel = fs::relative(e.path(), directory).string();
        if (rel == ".books.lock") continue;
        if (e.is_directory()) {
            s[rel + "/"];  // an empty folder shows too
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        s[rel] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return s;
}

Snapshot books_only(const Snapshot& s) {
    Snapshot out;
    for (const auto& [name, bytes] : s)
        if (!name.starts_with("backups/") && !name.starts_with("recovery/")) out[name] = bytes;
    return out;
}

std::string differences(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end()) out += " -" + name;
        else if (it->second != bytes) out += " ~" + name;
    }
    for (const auto& [name, bytes] : b)
        if (!a.contains(name)) out += " +" + name;
    return out;
}

std::vector<std::string> leftovers(const Snapshot& s) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : s)
        if (name.find(".new") != std::string::npos || name.find(".books.step") != std::string::npos) out.push_back(name);
    return out;
}

}  // namespace books::test
