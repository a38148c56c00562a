// Reading PDF print jobs back as text, the way a person reads the paper:
// `pdftotext -bbox` gives every word with its place, and each word goes back
// on the line (6 an inch from the top margin) and in the column (of the
// pitch, from the print line's start a quarter inch in) where it stands.
// `pdftotext -layout` cannot serve here: it shortens long runs of blank
// lines, and a page's blank lines are part of its layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace books::test {

struct PdfPage {
    double width = 0, height = 0;  // points
    std::string text;              // each line ended by "\n", no blank lines at the end
};

// The pages of `file`, read at `characters_per_inch`, the form's first line
// `top_margin` points below the top edge (half an inch unless a job prints
// so low that it needs less). A word that does not start on a column of
// that pitch, whose width is not its characters' at that pitch, or that
// stands in the margin, fails the test.
std::vector<PdfPage> pdf_pages(const std::string& file, int characters_per_inch, double top_margin = 36);

// The lines of every page of `file` as `pdftotext -layout` lays them out
// (a chart's labels, legend and figures among them), blanks between words
// folded to one and no blank lines; fails the test when it cannot be read.
std::vector<std::string> pdf_layout_lines(const std::string& file);

// `text` as it shows on paper: lines (ended by LF or CR LF) without their
// trailing blanks, and no blank lines at the end.
std::string paper_text(std::string_view text);

}  // namespace books::test
