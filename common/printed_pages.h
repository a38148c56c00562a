// What a fixed-pitch printer puts on paper for a raw print job: the job's
// bytes read as a dot-matrix printer reads them (line feeds, carriage
// returns, form feeds, pitch codes) into pages of placed text. Sinks that
// draw a job instead of sending it (the PDF files) start here, so a job
// looks the same wherever it goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace books {

// Horizontal positions count in 1/120 inch, the printer's own unit: every
// pitch below is a whole number of them.
inline constexpr int units_per_inch = 120;
inline constexpr int print_line_units = 8 * units_per_inch;  // an 8-inch print line
inline constexpr int lines_per_inch = 6;

// A program's code for a pitch, such as the employer's "10 cpi" code.
struct PitchCode {
    std::string bytes;
    int characters_per_inch;
};

// Report paper: 11-inch forms.
inline constexpr int page_lines = 66;
// Continuous check forms: 7 inches.
inline constexpr int check_form_lines = 42;

// The paper a job is printed on and the codes the job may carry.
struct PrintForm {
    int lines_per_page = page_lines;
    std::vector<PitchCode> pitch_codes;
};

// Characters printed side by side on one line at one pitch; `text` holds
// code-page-437 bytes and never begins or ends with a blank.
struct PrintedRun {
    int line = 0;        // from 0 at the top of the page
    int x = 0;           // left edge, in 1/120 inch from the print line's start
    int char_width = 0;  // in 1/120 inch: 12 is 10 cpi, 10 is 12 cpi
    std::string text;
    bool operator==(const PrintedRun&) const = default;
};

struct PrintedPage {
    std::vector<PrintedRun> runs;
    bool operator==(const PrintedPage&) const = default;
};

// The pages `job` prints on. The printer starts at 10 cpi on the first line
// of a page. A line feed starts the next line at the left, a carriage return
// goes back to the left, a form feed ends the page, and line 67 (of 66) is
// the first line of the next page. A line longer than the print line goes on
// at the left of the next one. The form's pitch codes and the usual ESC/P
// pitch commands change the pitch; other control codes print nothing. A job
// that prints nothing still gives one blank page.
std::vector<PrintedPage> printed_pages(std::string_view job, const PrintForm& form);

}  // namespace books
