#include "tests/support/screen_assert.h"

#include <sstream>
#include <vector>

#include "common/cp437.h"

namespace books::test {

namespace {
std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

std::string screen_row(const Console& con, int row) { return cp437_to_utf8(con.row_text(row)); }

std::string screen_dump(const Console& con) {
    std::string out;
    for (int r = 0; r < Console::height; ++r) out += (r < 10 ? " " : "") + std::to_string(r) + " |" + screen_row(con, r) + "|\n";
    return out;
}

::testing::AssertionResult rows_are(const Console& con, int first_row, std::string_view block) {
    std::vector<std::string> expected;
    std::istringstream in{std::string(block)};
    for (std::string line; std::getline(in, line);) {
        const auto a = line.find('|');
        if (a == std::string::npos) continue;
        const auto b = line.rfind('|');
        if (b == a) return ::testing::AssertionFailure() << "row without a right edge: " << line;
        expected.push_back(line.substr(a + 1, b - a - 1));
    }
    bool ok = true;
    std::ostringstream msg;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (utf8_length(expected[i]) != static_cast<std::size_t>(Console::width)) {
            return ::testing::AssertionFailure() << "expected row " << first_row + static_cast<int>(i) << " has "
                                                 << utf8_length(expected[i]) << " columns, not 80: |" << expected[i]
                                                 << "|";
        }
    }
    msg << "screen rows differ (> marks a differing row; expected shown below it):\n";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int row = first_row + static_cast<int>(i);
        const std::string actual = screen_row(con, row);
        const bool same = actual == expected[i];
        ok = ok && same;
        msg << (same ? "  " : "> ") << (row < 10 ? " " : "") << row << " |" << actual << "|\n";
        if (!same) msg << "  want |" << expected[i] << "|\n";
    }
    if (ok) return ::testing::AssertionSuccess();
    msg << "whole screen:\n" << screen_dump(con);
    return ::testing::AssertionFailure() << msg.str();
}

}  // namespace books::test
