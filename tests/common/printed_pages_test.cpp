// Reading a raw print job as a dot-matrix printer does: where each
// character lands (line, position in 1/120 inch, width of its pitch), page
// by page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/printed_pages.h"

namespace books {

void PrintTo(const PrintedRun& r, std::ostream* os) {
    *os << "{line " << r.line << ", x " << r.x << ", width " << r.char_width << ", \"" << r.text << "\"}";
}
void PrintTo(const PrintedPage& p, std::ostream* os) {
    *os << "page";
    for (const PrintedRun& r : p.runs) {
        *os << " ";
        PrintTo(r, os);
    }
}

namespace {

std::string times(int n, std::string_view s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A text with its NUL bytes.
template <std::size_t N>
std::string bytes(const char (&s)[N]) {
    return std::string(s, N - 1);
}

using Pages = std::vector<PrintedPage>;

struct Case {
    const char* what;
    std::string job;
    Pages pages;
    PrintForm form = {};
};

// Widths in 1/120 inch: 12 is 10 cpi, 10 is 12 cpi, 8 is 15 cpi, 7 is 17 cpi.
const Case cases[] = {
    {"lines end with CR LF or a bare LF", "AB\r\nC\nD", {{{{0, 0, 12, "AB"}, {1, 0, 12, "C"}, {2, 0, 12, "D"}}}}},
    {"line 67 is the first of the next page",
     "top" + times(65, "\r\n") + "bottom\r\nnext",
     {{{{0, 0, 12, "top"}, {65, 0, 12, "bottom"}}}, {{{0, 0, 12, "next"}}}}},
    {"a job of exactly 66 lines is one page", "x" + times(66, "\r\n"), {{{{0, 0, 12, "x"}}}}},
    {"a form feed ends the page, a second one feeds a blank page", "x\f\fy",
     {{{{0, 0, 12, "x"}}}, {}, {{{0, 0, 12, "y"}}}}},
    {"a job that prints nothing is one blank page", "\x1bP", {{}}},
    {"check forms are 42 lines long", times(42, "\r\n") + "y", {{}, {{{0, 0, 12, "y"}}}}, {check_form_lines, {}}},
    {"blanks inside a run stay, blanks around it only move on", "  ab  cd   \r\n", {{{{0, 24, 12, "ab  cd"}}}}},
    {"a carriage return alone prints over the line", "ab\rc", {{{{0, 0, 12, "ab"}, {0, 0, 12, "c"}}}}},
    {"tabs stop every 8 characters", "a\tb", {{{{0, 0, 12, "a"}, {0, 96, 12, "b"}}}}},
    {"a line longer than 8 inches goes on on the next line", std::string(81, 'x'),
     {{{{0, 0, 12, std::string(80, 'x')}, {1, 0, 12, "x"}}}}},
    {"96 characters fit a line at 12 cpi", "\x1bM" + std::string(96, 'x'), {{{{0, 0, 10, std::string(96, 'x')}}}}},
    {"pitch commands: 10, 12 and 15 cpi", "a\x1bMbc\x1bgd\x1bPe",
     {{{{0, 0, 12, "a"}, {0, 12, 10, "bc"}, {0, 32, 8, "d"}, {0, 40, 12, "e"}}}}},
    {"condensed until DC2", "\x0f" "ab\x12" "c", {{{{0, 0, 7, "ab"}, {0, 14, 12, "c"}}}}},
    {"double width by ESC W, and by SO to the end of the line", "\x1bW1ab\x1bW0c\r\n\x0e" "d\r\ne",
     {{{{0, 0, 24, "ab"}, {0, 48, 12, "c"}, {1, 0, 24, "d"}, {2, 0, 12, "e"}}}}},
    {"master select and reset", "\x1b!\x01" "a\x1b@b", {{{{0, 0, 10, "a"}, {0, 10, 12, "b"}}}}},
    {"other control codes and commands print nothing",
     bytes("\x07" "a\0b\x1b" "Ec\x1b" "C\0\x0b" "d\x1b*\x00\x03\x00XYZe\x1b" "D\x08\x10\0f"),
     {{{{0, 0, 12, "abcdef"}}}}},
    {"code-page-437 characters are printed", "\xc4\xc4\xb3", {{{{0, 0, 12, "\xc4\xc4\xb3"}}}}},
    {"the form's own codes are pitch, before any command they look like",
     "\x1b(s12Hab\x1b(s10Hc\x1bk1" "d",
     {{{{0, 0, 10, "ab"}, {0, 20, 12, "c"}, {0, 32, 10, "d"}}}},
     {66, {{"\x1b(s10H", 10}, {"\x1b(s12H", 12}, {"\x1bk1", 12}}}},
    {"a code that begins with a printable character is text", "A1b", {{{{0, 0, 12, "A1b"}}}}, {66, {{"A1", 12}}}},
    {"the longest code that matches counts", "\x1b\x1bxa", {{{{0, 0, 8, "a"}}}},
     {66, {{"\x1b", 12}, {"\x1b\x1bx", 15}}}},
};

TEST(PrintedPages, AJobPrintsAsTheDotMatrixPrinterPrintsIt) {
    for (const Case& c : cases) EXPECT_EQ(printed_pages(c.job, c.form), c.pages) << c.what;
}

}  // namespace
}  // namespace books
