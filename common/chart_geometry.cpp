#include "common/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace books {

namespace {

// The least round step (1, 2, 2.5 or 5 times a power of ten) of at least `raw`.
double round_step(double raw) {
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-12)) return m * power;
    return 10 * power;
}

}  // namespace

ChartScale chart_scale(double least, double most, int ticks) {
    least = std::min(least, 0.0);
    most = std::max(most, 0.0);
    if (most - least <= 0) return {};  // nothing but zeros: 0 to 1
    ticks = std::max(ticks, 1);
    ChartScale s;
    s.step = round_step((most - least) / ticks);
    // The range in whole steps, widened a step at a time while rounding
    // the ends outward makes more steps than asked for.
    for (;;) {
        s.low = std::floor(least / s.step + 1e-9) * s.step;
        s.high = std::ceil(most / s.step - 1e-9) * s.step;
        if ((s.high - s.low) / s.step <= ticks + 1e-9) return s;
        s.step = round_step(s.step * 1.0001);
    }
}

double chart_y(const ChartScale& scale, const ChartArea& area, double value) {
    return area.top + (scale.high - value) / (scale.high - scale.low) * area.height;
}

ChartGeometry chart_geometry(const Chart& chart, const ChartArea& area) {
    ChartGeometry g;
    double least = 0, most = 0;
    std::size_t bar_series = 0;
    for (const ChartSeries& s : chart.series) {
        if (s.kind == ChartSeries::Kind::bar) ++bar_series;
        for (const auto& v : s.values)
            if (v) {
                least = std::min(least, *v);
                most = std::max(most, *v);
            }
    }
    g.scale = chart_scale(least, most);
    g.zero_y = chart_y(g.scale, area, 0);
    const long steps = std::lround((g.scale.high - g.scale.low) / g.scale.step);
    for (long i = 0; i <= steps; ++i) g.ticks.push_back(g.scale.low + static_cast<double>(i) * g.scale.step);

    const std::size_t n = chart.categories.size();
    const double slot = n > 0 ? area.width / static_cast<double>(n) : 0;
    for (std::size_t c = 0; c < n; ++c) g.category_x.push_back(area.left + (static_cast<double>(c) + 0.5) * slot);
    const double bar_width = bar_series > 0 ? 0.7 * slot / static_cast<double>(bar_series) : 0;

    std::size_t bar_index = 0;
    for (std::size_t si = 0; si < chart.series.size(); ++si) {
        const ChartSeries& s = chart.series[si];
        if (s.kind == ChartSeries::Kind::line) {
            std::vector<std::optional<ChartPoint>> points;
            for (std::size_t c = 0; c < n; ++c) {
                const auto v = c < s.values.size() ? s.values[c] : std::nullopt;
                if (v) points.push_back(ChartPoint{g.category_x[c], chart_y(g.scale, area, *v)});
                else points.push_back(std::nullopt);
            }
            g.lines.push_back(std::move(points));
            continue;
        }
        for (std::size_t c = 0; c < n && c < s.values.size(); ++c) {
            if (!s.values[c]) continue;
            const double y = chart_y(g.scale, area, *s.values[c]);
            ChartBar b;
            b.series = si;
            b.category = c;
            b.width = bar_width;
            b.x = area.left + static_cast<double>(c) * slot + 0.15 * slot + static_cast<double>(bar_index) * bar_width;
            b.top = std::min(y, g.zero_y);
            b.bottom = std::max(y, g.zero_y);
            g.bars.push_back(b);
        }
        ++bar_index;
    }
    return g;
}

}  // namespace books
