// Print job text for expectations: lines ended by the printer's CR LF.
#pragma once

#include <string>
#include <vector>

namespace books::test {

inline std::string printer_lines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += t + "\r\n";
    return out;
}

inline std::string empty_printer_lines(int n) {
    return printer_lines(std::vector<std::string>(static_cast<std::size_t>(n)));
}

}  // namespace books::test
