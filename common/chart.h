// A chart to draw beside a report: categories along the bottom (periods,
// aging columns, quarters), series of figures drawn as bars or as lines
// over one value axis, and the report's own text lines printed above it.
// The programs describe a chart in plain text (chart_description) and
// books-pdf, which alone loads the drawing library, reads it back and
// draws it (common/chart_pdf.h).
//
// The description is UTF-8 text, one item a line, fields apart by a tab:
//
//   books-chart 1
//   title <TAB> TEXT             the chart's title
//   axis <TAB> TEXT              the value axis's label ("Dollars")
//   category <TAB> TEXT          one line a category, left to right
//   series <TAB> bar|line <TAB> NAME <TAB> V1 <TAB> V2 ...
//                                after the categories: one value a category, a plain decimal
//                                ("-1234.5"), or "-" for none (not drawn)
//   text <TAB> TEXT              one line of the report, top to bottom
//   end
//
// Bars are drawn side by side in each category, in the order of their
// series; lines over them. A tab or line end inside a text becomes a blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace books {

struct ChartSeries {
    enum class Kind { bar, line };
    Kind kind = Kind::bar;
    std::string name;                          // for the legend
    std::vector<std::optional<double>> values; // one a category; nothing: not drawn
};

struct Chart {
    std::string title;
    std::string axis_label;
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::vector<std::string> text_lines;
};

// The description of `chart`, as above.
std::string chart_description(const Chart& chart);

// Reads a description back; nothing, with `problem` saying why, when it is
// not one (an unknown item, a series with a value count other than the
// categories', a figure that is not a number, no "end").
std::optional<Chart> read_chart_description(std::string_view text, std::string& problem);

}  // namespace books
