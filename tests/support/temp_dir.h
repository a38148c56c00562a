// A temporary data directory for a test, removed afterwards, with helpers to
// put and read files as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace books::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory with a trailing "/", as a data path.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    bool exists(const std::string& name) const;
    std::vector<std::uint8_t> read(const std::string& name) const;
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::string path_;
};

}  // namespace books::test
