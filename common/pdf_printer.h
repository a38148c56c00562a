// Print jobs as PDF files: each job drawn as the printer would print it
// (printed_pages.h) on pages of 8.5 inches by the form's length, in the
// next numbered file of a folder.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/printed_pages.h"

namespace books {

// The page layout: 6 lines an inch below a top margin, the 8-inch print line
// centred on letter-wide paper.
inline constexpr double pdf_page_width = 612;       // points
inline constexpr double pdf_left_margin = 18;       // points before the print line
inline constexpr double pdf_points_per_line = 72.0 / lines_per_inch;
inline constexpr double pdf_usual_top_margin = 36;  // half an inch, as a printed report has

// The points above the form's first line for a job: half an inch, or less
// when a page of the job prints so far down that its lowest line would
// leave the page (a form printed to its last line starts at the top edge).
// Every page of the job gets the same, so the pages line up.
// (Here, not in books-pdf's own code, so the tests reach it.)
inline double pdf_top_margin(const std::vector<PrintedPage>& pages, const PrintForm& form) {
    int lowest = -1;
    for (const PrintedPage& page : pages)
        for (const PrintedRun& run : page.runs) lowest = std::max(lowest, run.line);
    const double room = (form.lines_per_page - 1 - lowest) * pdf_points_per_line;
    return std::clamp(room, 0.0, pdf_usual_top_margin);
}

struct PdfOutcome {
    std::string file;     // the file written ("" when none was)
    std::string problem;  // why not, in a few words
};

// Writes `job` as a new file "<program>-NNNN.pdf" in `folder` (the current
// directory when empty), numbered one past the highest number there. A file
// that cannot be written whole is removed again.
PdfOutcome print_to_pdf(std::string_view job, const PrintForm& form, std::string_view program,
                        const std::string& folder);

}  // namespace books
