// Report text in tests: files read whole, split into lines, and shown with
// every line end marked by "|", as the golden files are written, so trailing
// blanks show.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace books::test {

inline std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a report text.
inline std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The fields of a CSV record without quoted fields (a trailing comma ends
// with an empty field).
inline std::vector<std::string> csv_fields(std::string_view record) {
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t comma = std::min(record.find(',', at), record.size());
        fields.emplace_back(record.substr(at, comma - at));
        if (comma == record.size()) break;
        at = comma + 1;
    }
    if (record.empty()) fields.clear();
    return fields;
}

inline std::string marked_lines(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '|';
        out += c;
    }
    return out;
}

// A print job's text with its CR LF line ends as plain line ends (a lone CR
// or LF stays as it is, so a stray one still shows).
inline std::string job_text(std::string_view job) {
    std::string out;
    for (std::size_t i = 0; i < job.size(); ++i) {
        if (job[i] == '\r' && i + 1 < job.size() && job[i + 1] == '\n') continue;
        out += job[i];
    }
    return out;
}

// The first line of `text` that starts with `start`; "" when none does.
inline std::string line_starting(std::string_view text, std::string_view start) {
    for (const std::string& line : lines_of(text))
        if (line.starts_with(start)) return line;
    return "";
}

// The grouped amounts of a report line ("1,234.50"; "45.00-" a negative
// one), in cents, left to right; other words are passed over.
inline std::vector<long long> amounts_in_cents(std::string_view line) {
    std::vector<long long> out;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        const std::string_view word = line.substr(start, end - start);
        at = end;
        if (word.find('.') == std::string_view::npos || word.find_first_not_of("0123456789,.-") != std::string_view::npos)
            continue;
        long long cents = 0;
        for (const char c : word)
            if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
        out.push_back(word.back() == '-' ? -cents : cents);
    }
    return out;
}

// A golden file of the tests' source tree, by its path below tests/.
inline std::string golden_file(const std::string& path) { return read_text_file(std::string(TEST_SOURCE_DIR) + "/" + path); }

}  // namespace books::test
