// Print jobs as PDF files: each job drawn as the printer would print it
// (printed_pages.h) on pages of 8.5 inches by the form's length, in the
// next numbered file of a folder.
#pragma once

#include <string>
#include <string_view>

#include "common/printed_pages.h"

namespace books {

// The page layout: 6 lines an inch from the top edge, the 8-inch print line
// centred on letter-wide paper.
inline constexpr double pdf_page_width = 612;     // points
inline constexpr double pdf_left_margin = 18;     // points before the print line
inline constexpr double pdf_points_per_line = 72.0 / lines_per_inch;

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
