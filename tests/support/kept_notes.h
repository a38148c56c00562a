// Lines of a kept folder's note (recovery.txt) for tests that make a
// folder of kept work by hand.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/file_calls.h"

namespace books::test {

// "file NAME SIZE FINGERPRINT": a kept file as its note describes it.
inline std::string kept_file_line(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    char fp[24];
    std::snprintf(fp, sizeof fp, "%016llx",
                  static_cast<unsigned long long>(
                      file_calls::fingerprint({reinterpret_cast<const char*>(bytes.data()), bytes.size()})));
    return "file " + name + " " + std::to_string(bytes.size()) + " " + fp + "\n";
}

}  // namespace books::test
