// Where a chart's parts stand on the page, worked out apart from the
// drawing so that what a chart shows can be checked figure by figure: the
// value scale, the zero line, each bar's box and each line's points.
#pragma once

#include <optional>
#include <vector>

#include "common/chart.h"

namespace books {

// The value axis: from `low` to `high` in steps of `step`, a 1, 2, 2.5 or 5
// times a power of ten, so each tick is a round figure. Zero is always on
// the axis, so bars stand on it.
struct ChartScale {
    double low = 0, high = 1, step = 1;
};

// The scale for figures from `least` to `most`, in at most `ticks` steps.
ChartScale chart_scale(double least, double most, int ticks = 6);

// The plot's rectangle in page points, y growing downwards.
struct ChartArea {
    double left = 0, top = 0, width = 0, height = 0;
};

struct ChartBar {
    std::size_t series = 0, category = 0;
    double x = 0, width = 0;
    double top = 0, bottom = 0;  // a negative figure hangs below the zero line
};

struct ChartPoint {
    double x = 0, y = 0;
};

struct ChartGeometry {
    ChartScale scale;
    double zero_y = 0;                  // the zero line
    std::vector<double> ticks;          // the figures of the axis's ticks, low to high
    std::vector<double> category_x;     // each category's centre
    std::vector<ChartBar> bars;         // one a figure of a bar series
    // One list a line series (in the series' order among the lines), a
    // point a category; nothing where the series has no figure.
    std::vector<std::vector<std::optional<ChartPoint>>> lines;
};

// The y of `value` on `scale` drawn in `area`.
double chart_y(const ChartScale& scale, const ChartArea& area, double value);

// Lays `chart` out in `area`: each category an equal slot; its bars side
// by side in the middle 70% of the slot; line points at the slot's centre.
ChartGeometry chart_geometry(const Chart& chart, const ChartArea& area);

}  // namespace books
