#include "common/chart.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace books {

namespace {

constexpr std::string_view first_line = "books-chart 1";

std::string field(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

// A figure exactly enough to draw: 17 significant digits keep every double.
std::string figure(const std::optional<double>& v) {
    if (!v || !std::isfinite(*v)) return "-";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", *v);
    return buf;
}

std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t tab = line.find('\t');
        parts.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return parts;
        line.remove_prefix(tab + 1);
    }
}

bool parse_figure(std::string_view text, std::optional<double>& value) {
    if (text == "-") {
        value.reset();
        return true;
    }
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace

std::string chart_description(const Chart& chart) {
    std::string out = std::string(first_line) + "\n";
    out += "title\t" + field(chart.title) + "\n";
    out += "axis\t" + field(chart.axis_label) + "\n";
    for (const std::string& c : chart.categories) out += "category\t" + field(c) + "\n";
    for (const ChartSeries& s : chart.series) {
        out += std::string("series\t") + (s.kind == ChartSeries::Kind::bar ? "bar" : "line") + "\t" + field(s.name);
        for (const auto& v : s.values) out += "\t" + figure(v);
        out += "\n";
    }
    for (const std::string& t : chart.text_lines) out += "text\t" + field(t) + "\n";
    out += "end\n";
    return out;
}

std::optional<Chart> read_chart_description(std::string_view text, std::string& problem) {
    Chart chart;
    bool started = false, ended = false;
    int number = 0;
    auto fail = [&](const std::string& why) {
        problem = "line " + std::to_string(number) + " of the chart: " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (ended) return fail("text after \"end\"");
        if (!started) {
            if (line != first_line) return fail("not a chart description (it begins \"" + std::string(first_line) + "\")");
            started = true;
            continue;
        }
        const std::vector<std::string_view> parts = split_tabs(line);
        const std::string_view item = parts[0];
        if (item == "end" && parts.size() == 1) {
            ended = true;
        } else if ((item == "title" || item == "axis" || item == "category" || item == "text") && parts.size() == 2) {
            const std::string value(parts[1]);
            if (item == "title") chart.title = value;
            else if (item == "axis") chart.axis_label = value;
            else if (item == "category") chart.categories.push_back(value);
            else chart.text_lines.push_back(value);
        } else if (item == "series" && parts.size() >= 3) {
            ChartSeries s;
            if (parts[1] == "bar") s.kind = ChartSeries::Kind::bar;
            else if (parts[1] == "line") s.kind = ChartSeries::Kind::line;
            else return fail("a series is a bar or a line, not " + std::string(parts[1]));
            s.name = std::string(parts[2]);
            if (parts.size() - 3 != chart.categories.size())
                return fail("the series " + s.name + " has " + std::to_string(parts.size() - 3) + " values for " +
                            std::to_string(chart.categories.size()) + " categories");
            for (std::size_t i = 3; i < parts.size(); ++i) {
                std::optional<double> v;
                if (!parse_figure(parts[i], v)) return fail("\"" + std::string(parts[i]) + "\" is not a figure");
                s.values.push_back(v);
            }
            chart.series.push_back(std::move(s));
        } else {
            return fail("unknown item \"" + std::string(item) + "\"");
        }
    }
    if (!ended) {
        ++number;
        return fail(started ? "no \"end\": the description was cut short" : "empty");
    }
    problem.clear();
    return chart;
}

}  // namespace books
