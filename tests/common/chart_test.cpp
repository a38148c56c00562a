// Charts: the description the programs hand to books-pdf and read back, the
// geometry of what a chart draws (scale, zero line, bars, line points) and
// the page books-pdf draws, read back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "common/chart.h"
#include "common/chart_geometry.h"
#include "common/chart_pdf.h"
#include "common/helper_program.h"
#include "common/run_program.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_dir.h"

namespace books {
namespace {

Chart two_periods() {
    Chart c;
    c.title = "Figures by period";
    c.axis_label = "Dollars";
    c.categories = {"JAN", "FEB"};
    c.series = {{ChartSeries::Kind::bar, "Income", {50.0, -25.0}},
                {ChartSeries::Kind::bar, "Expenses", {10.0, std::nullopt}},
                {ChartSeries::Kind::line, "Net\tincome", {40.0, std::nullopt}}};
    c.text_lines = {"JAN  50.00", "FEB  25.00-"};
    return c;
}

TEST(ChartDescription, WrittenAsDocumentedAndReadBack) {
    const std::string text = chart_description(two_periods());
    EXPECT_EQ(text,
              "books-chart 1\n"
              "title\tFigures by period\n"
              "axis\tDollars\n"
              "category\tJAN\n"
              "category\tFEB\n"
              "series\tbar\tIncome\t50\t-25\n"
              "series\tbar\tExpenses\t10\t-\n"
              "series\tline\tNet income\t40\t-\n"  // a tab in a text becomes a blank
              "text\tJAN  50.00\n"
              "text\tFEB  25.00-\n"
              "end\n");
    std::string problem = "untouched";
    const std::optional<Chart> back = read_chart_description(text, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(chart_description(*back), text);
    EXPECT_EQ(back->series[1].values[1], std::nullopt);
    EXPECT_EQ(back->series[0].values[1], -25.0);
    // Figures that are not whole keep every digit on the way.
    Chart exact = two_periods();
    exact.series[0].values[0] = 1234567.89;
    EXPECT_EQ(read_chart_description(chart_description(exact), problem)->series[0].values[0], 1234567.89);
}

TEST(ChartDescription, WhatIsNotOneIsRefusedWithItsLine) {
    const std::string head = "books-chart 1\ncategory\tA\n";
    const struct {
        std::string text, problem;
    } cases[] = {
        {"", "line 1 of the chart: empty"},
        {"chart\nend\n", "line 1 of the chart: not a chart description (it begins \"books-chart 1\")"},
        {head + "series\tpie\tX\t1\nend\n", "line 3 of the chart: a series is a bar or a line, not pie"},
        {head + "series\tbar\tX\t1\t2\nend\n", "line 3 of the chart: the series X has 2 values for 1 categories"},
        {head + "series\tbar\tX\t1,5\nend\n", "line 3 of the chart: \"1,5\" is not a figure"},
        {head + "series\tbar\tX\tnan\nend\n", "line 3 of the chart: \"nan\" is not a figure"},
        {head + "colour\tred\nend\n", "line 3 of the chart: unknown item \"colour\""},
        {head + "text\tcut", "line 4 of the chart: no \"end\": the description was cut short"},
        {head + "end\ntext\tlate\n", "line 4 of the chart: text after \"end\""},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(read_chart_description(c.text, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

TEST(ChartGeometry, ScalesAreRoundAndHoldZero) {
    const struct {
        double least, most;
        ChartScale scale;
    } cases[] = {
        {0, 0, {0, 1, 1}},                  // nothing but zeros
        {0, 100, {0, 100, 20}},             // 100 / 6 -> a step of 20
        {-25, 50, {-40, 60, 20}},           // negative figures below the zero line
        {120, 480, {0, 500, 100}},          // all positive: the axis still starts at zero
        {-800, 2580, {-1000, 3000, 1000}},  // 563 a step -> 1000
        {-3, -1, {-3, 0, 0.5}},             // all negative: zero on top
        {0, 62.5, {0, 80, 20}},             // 10.4 a step -> 20, four of them
    };
    for (const auto& c : cases) {
        const ChartScale s = chart_scale(c.least, c.most);
        EXPECT_DOUBLE_EQ(s.low, c.scale.low) << c.least << " to " << c.most;
        EXPECT_DOUBLE_EQ(s.high, c.scale.high) << c.least << " to " << c.most;
        EXPECT_DOUBLE_EQ(s.step, c.scale.step) << c.least << " to " << c.most;
        EXPECT_LE((s.high - s.low) / s.step, 6 + 1e-9);
    }
}

TEST(ChartGeometry, BarsStandOnTheZeroLineAsHighAsTheirFigures) {
    // -40 to 60 over 100 points: one point a dollar, the zero line 60 down.
    const ChartArea area{100, 0, 200, 100};
    const ChartGeometry g = chart_geometry(two_periods(), area);
    EXPECT_DOUBLE_EQ(g.zero_y, 60);
    EXPECT_EQ(g.ticks, (std::vector<double>{-40, -20, 0, 20, 40, 60}));
    EXPECT_EQ(g.category_x, (std::vector<double>{150, 250}));
    // Two bar series share the middle 70 of each 100-point slot.
    const struct {
        std::size_t series, category;
        double x, top, bottom;
    } bars[] = {
        {0, 0, 115, 10, 60},  // 50: 50 points up from the zero line
        {0, 1, 215, 60, 85},  // -25: hangs 25 points below it
        {1, 0, 150, 50, 60},  // 10; the missing February expense draws no bar
    };
    ASSERT_EQ(g.bars.size(), std::size(bars));
    for (std::size_t i = 0; i < g.bars.size(); ++i) {
        EXPECT_EQ(g.bars[i].series, bars[i].series) << i;
        EXPECT_EQ(g.bars[i].category, bars[i].category) << i;
        EXPECT_DOUBLE_EQ(g.bars[i].x, bars[i].x) << i;
        EXPECT_DOUBLE_EQ(g.bars[i].width, 35) << i;
        EXPECT_DOUBLE_EQ(g.bars[i].top, bars[i].top) << i;
        EXPECT_DOUBLE_EQ(g.bars[i].bottom, bars[i].bottom) << i;
    }
    ASSERT_EQ(g.lines.size(), 1u);
    ASSERT_EQ(g.lines[0].size(), 2u);
    ASSERT_TRUE(g.lines[0][0]);
    EXPECT_DOUBLE_EQ(g.lines[0][0]->x, 150);
    EXPECT_DOUBLE_EQ(g.lines[0][0]->y, 20);
    EXPECT_FALSE(g.lines[0][1]);  // no figure: a gap, never a point at zero
}

TEST(ChartPdf, BooksPdfDrawsTheTextTheLegendAndTheAxis) {
    test::TempDir dir;
    const ChartPdf pdf = chart_to_pdf(two_periods());
    ASSERT_EQ(pdf.problem, "");
    const std::string file = dir.file("chart.pdf");
    std::ofstream(file, std::ios::binary) << pdf.bytes;
    const std::vector<std::string> lines = test::pdf_layout_lines(file);
    auto has = [&](const std::string& words) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
    };
    for (const char* words : {"JAN 50.00", "FEB 25.00-", "Figures by period", "Income", "Expenses", "Net income",
                              "Dollars", "-40", "60", "JAN FEB"})
        EXPECT_TRUE(has(words)) << words;
}

TEST(ChartPdf, ALongReportGoesOnOverPagesBeforeItsChart) {
    test::TempDir dir;
    Chart chart = two_periods();
    chart.text_lines.clear();
    for (int i = 1; i <= 150; ++i) chart.text_lines.push_back("VENDOR " + std::to_string(i));
    const ChartPdf pdf = chart_to_pdf(chart);
    ASSERT_EQ(pdf.problem, "");
    const std::string file = dir.file("long.pdf");
    std::ofstream(file, std::ios::binary) << pdf.bytes;
    std::vector<std::string> vendors;
    for (const std::string& line : test::pdf_layout_lines(file))
        if (line.starts_with("VENDOR ")) vendors.push_back(line);
    ASSERT_EQ(vendors.size(), 150u);  // none drawn below the page's edge
    EXPECT_EQ(vendors.front(), "VENDOR 1");
    EXPECT_EQ(vendors.back(), "VENDOR 150");
    const std::vector<std::string> lines = test::pdf_layout_lines(file);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Figures by period"), lines.end());
}

TEST(ChartPdf, BooksPdfRefusesWhatIsNotAChart) {
    const ProgramRun run = run_program({find_helper_program("books-pdf"), "--chart"}, "books-chart 1\ncategory\tA\n",
                                       "books-pdf", ErrorOutput::apart);
    EXPECT_EQ(run.problem, "line 3 of the chart: no \"end\": the description was cut short");
    EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace books
