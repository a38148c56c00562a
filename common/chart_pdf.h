// Charts as PDF pages. The programs hand a Chart to books-pdf, which draws
// it with cairo (so the programs never load the drawing library), and get
// the PDF file's bytes back.
#pragma once

#include <string>

#include "common/chart.h"

namespace books {

struct ChartPdf {
    std::string bytes;    // the PDF file
    std::string problem;  // "" when drawn; else why not, in a few words
};

// Runs books-pdf --chart with the chart's description on its standard input.
ChartPdf chart_to_pdf(const Chart& chart);

// books-pdf's own half: draws `chart` on a letter-size page (the text
// going on over further pages when it is long, and the chart on a page of
// its own when the text leaves too little room below it) and writes the
// PDF file to `fd`; "" or what went wrong. The text lines in a fixed-pitch
// type above the chart; bars in grey fills and hatching and lines in
// dashes and marks, so a black-and-white print tells them apart, with a
// legend, the value axis's figures and label and the category labels.
std::string draw_chart_pdf(const Chart& chart, int fd);

}  // namespace books
