// The aging of the unpaid invoice lines: the years the stored dates take,
// the columns at their boundaries, the bills due soon, and the report and
// CSV on small books, whose total must be the invoice listing's, and its
// chart and PDF page.
#include <gtest/gtest.h>

#include "common/command_mode.h"

#include <algorithm>
#include <sstream>

#include "common/chart_geometry.h"
#include "common/day_count.h"
#include "payables/aging.h"
#include "payables/aging_report.h"
#include "payables/payables_command.h"
#include "tests/payables/payables_builders.h"
#include "tests/support/command_run.h"
#include "tests/support/harness.h"
#include "tests/support/pdf_text.h"
#include "tests/support/report_text.h"

namespace books::payables {
namespace {

std::string iso(const std::optional<Date>& d) {
    if (!d) return "none";
    std::ostringstream s;
    s << d->year << "-" << (d->month < 10 ? "0" : "") << d->month << "-" << (d->day < 10 ? "0" : "") << d->day;
    return s.str();
}

TEST(AgingDates, TheInvoiceDateFallsInTheTwelveMonthsEndingWithTheNext) {
    struct Case {
        Date as_of;
        const char* mmdd;
        const char* date;
    } cases[] = {
        {{2026, 12, 13}, "1213", "2026-12-13"},
        {{2026, 12, 13}, "1231", "2026-12-31"},  // later this month
        {{2026, 12, 13}, "0105", "2027-01-05"},  // the month after, across the year end
        {{2026, 12, 13}, "0210", "2026-02-10"},
        {{2027, 1, 5}, "1220", "2026-12-20"},
        {{2027, 1, 5}, "0210", "2027-02-10"},  // the month after
        {{2027, 1, 5}, "0310", "2026-03-10"},
        {{2026, 6, 15}, "0701", "2026-07-01"},
        {{2026, 6, 15}, "0801", "2025-08-01"},
        {{2026, 6, 15}, "055 ", "2026-05-05"},  // a due day typed as one digit
        {{2027, 3, 1}, "0229", "2027-02-28"},   // past the month's end: its last day
        {{2028, 3, 1}, "0229", "2028-02-29"},
        {{2026, 6, 15}, "    ", "none"},
        {{2026, 6, 15}, "  15", "none"},
        {{2026, 6, 15}, "1301", "none"},
        {{2026, 6, 15}, "0100", "none"},
        {{2026, 6, 15}, "0132", "none"},
        {{2026, 6, 15}, "0A12", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mmdd) + " as of " + iso(c.as_of));
        EXPECT_EQ(iso(invoice_date_of(c.mmdd, c.as_of)), c.date);
    }
}

TEST(AgingDates, TheDueDateFollowsItsInvoiceDate) {
    struct Case {
        Date as_of;
        const char* invoice_date;
        const char* due_date;
        const char* due;
    } cases[] = {
        {{2026, 12, 13}, "1201", "1231", "2026-12-31"},
        {{2026, 12, 13}, "1220", "0203", "2027-02-03"},  // counted on into the next year
        {{2027, 1, 10}, "1220", "0203", "2027-02-03"},
        {{2027, 1, 10}, "1220", "1220", "2026-12-20"},   // due on the invoice date
        {{2026, 5, 1}, "0415", "0410", "2027-04-10"},    // earlier in the year: the next year
        {{2028, 2, 1}, "0131", "0231", "2028-02-29"},
        {{2026, 12, 13}, "1201", "    ", "2026-12-01"},  // no due date: due on the invoice date
        {{2026, 12, 13}, "    ", "0110", "2027-01-10"},  // no invoice date: the due date's own year
        {{2026, 12, 13}, "    ", "0310", "2026-03-10"},
        {{2026, 12, 13}, "    ", "    ", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.invoice_date) + " due " + c.due_date + " as of " + iso(c.as_of));
        InvoiceRecord r = test::invoice("ACME", "1", 1);
        r.invoice_date = c.invoice_date;
        r.due_date = c.due_date;
        EXPECT_EQ(iso(due_date_of(r, c.as_of)), c.due);
    }
}

TEST(AgingDates, TheReportDateAsTyped) {
    const Date today{2026, 12, 13};
    struct Case {
        const char* text;
        const char* date;
    } cases[] = {
        {"12/13/2026", "2026-12-13"},
        {"12/13/2026         ", "2026-12-13"},  // padded as the field keeps it
        {"1-5-27", "2027-01-05"},               // two digits: within fifty years of today
        {"3/7/91", "1991-03-07"},
        {"2027-02-28", "2027-02-28"},
        {"11/30", "2026-11-30"},
        {"2/29/2028", "2028-02-29"},
        {"2/29/2027", "none"},
        {"13/1/2026", "none"},
        {"0/1/2026", "none"},
        {"12/13/202", "none"},
        {"NOVEMBER 30, 2026", "none"},
        {"12", "none"},
        {"", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(iso(read_aging_date(c.text, today)), c.date);
    }
}

// Lines due on the report date and 1, 30, 31, 60, 61, 90 and 91 days
// before it, as of 1/15/2027, so most of them were due last year; each its
// own vendor, so the rows show the column of each.
TEST(AgingColumns, TheBoundariesAcrossAYearEnd) {
    test::Harness h(ProgramKind::payables);
    Payables p(h.ui);
    struct Case {
        const char* due;  // also the invoice date: due on receipt
        long days_past;   // counted by hand
        AgingColumn column;
    } cases[] = {
        {"0116", -1, not_yet_due},     {"0115", 0, not_yet_due},      {"0114", 1, past_due_1_30},
        {"1231", 15, past_due_1_30},   {"1216", 30, past_due_1_30},   {"1215", 31, past_due_31_60},
        {"1116", 60, past_due_31_60},  {"1115", 61, past_due_61_90},  {"1017", 90, past_due_61_90},
        {"1016", 91, past_due_over_90}, {"0201", -17, not_yet_due},   {"0301", 320, past_due_over_90},
    };
    const Date as_of{2027, 1, 15};
    std::vector<std::string> codes;
    for (const Case& c : cases) {
        codes.push_back("D" + std::string(c.due));
        p.vendors.push_back(test::vendor(codes.back()));
        p.invoices.push_back(test::invoice_line(codes.back(), c.due, c.due, "1", "500", 1.25));
    }
    const Aging a = gather_aging(p, as_of);
    ASSERT_EQ(a.vendors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string("due ") + c.due);
        const std::optional<Date> due = due_date_of(p.invoices[i + 1], as_of);
        ASSERT_TRUE(due);
        EXPECT_EQ(days_between(*due, as_of), c.days_past);
        EXPECT_EQ(aging_column(c.days_past), c.column);
        const auto row = std::find_if(a.vendors.begin(), a.vendors.end(),
                                      [&](const AgingVendor& v) { return v.code == codes[i]; });
        ASSERT_NE(row, a.vendors.end());
        AgingColumns expected{};
        expected[c.column] = 125;
        EXPECT_EQ(row->columns, expected);
        EXPECT_EQ(row->total, 125);
    }
    EXPECT_EQ(a.total, 125 * static_cast<Cents>(std::size(cases)));
    EXPECT_EQ(a.columns, (AgingColumns{375, 375, 250, 250, 250}));
}

// Lines due 0, 7, 8, 14, 15, 30 and 31 days after the report date fall in
// the windows of 7, 14 and 30 days up to their ends; past due lines in none.
TEST(AgingColumns, TheBillsDueSoon) {
    test::Harness h(ProgramKind::payables);
    Payables p(h.ui);
    p.vendors.push_back(test::vendor("ACME"));
    const std::pair<const char*, double> lines[] = {{"0112", 64.00}, {"1228", 32.00}, {"1213", 1.00}, {"1220", 2.00},
                                                    {"1221", 4.00},  {"1227", 8.00},  {"0113", 128.00}, {"1212", 256.00}};
    for (const auto& [due, amount] : lines) p.invoices.push_back(test::invoice_line("ACME", "1201", due, due, "500", amount));
    const Aging a = gather_aging(p, {2026, 12, 13});
    EXPECT_EQ(a.due_soon, (DueSoon{300, 1500, 11100}));
    EXPECT_EQ(a.vendors.at(0).due_soon, a.due_soon);
    std::vector<std::pair<std::string, long>> listed;
    for (const DueLine& d : a.due_lines) listed.emplace_back(d.invoice_number + " " + iso(d.due), d.days);
    const std::vector<std::pair<std::string, long>> by_due_date = {
        {"1213 2026-12-13", 0}, {"1220 2026-12-20", 7}, {"1221 2026-12-21", 8},
        {"1227 2026-12-27", 14}, {"1228 2026-12-28", 15}, {"0112 2027-01-12", 30},
    };
    EXPECT_EQ(listed, by_due_date);
    EXPECT_EQ(a.columns, (AgingColumns{23900, 25600, 0, 0, 0}));
}

// An amount no bill of these books can have (a damaged record, up to 1.7E38)
// stops the aging, naming its line, instead of adding up to a wrong figure;
// the largest amount a bill can hold still counts to the cent.
TEST(AgingColumns, AnAmountOutOfRangeNamesItsLine) {
    test::Harness h(ProgramKind::payables);
    Payables p(h.ui);
    p.vendors.push_back(test::vendor("ACME"));
    p.invoices.push_back(test::invoice_line("ACME", "1201", "1213", "A-1", "500", 99999999.99));
    p.invoices.push_back(test::invoice_line("ACME", "1201", "1213", "A-2", "500", 99999999.99));
    EXPECT_EQ(gather_aging(p, {2026, 12, 13}).total, 19999999998);
    p.invoices.back().amount = -1.7e38;
    try {
        (void)gather_aging(p, {2026, 12, 13});
        ADD_FAILURE() << "a damaged amount was added up";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.code, exit_failed);
        EXPECT_EQ(e.message.rfind("BILRA.INV, line " + std::to_string(p.invoices.size() - 1) +
                                      " holds an amount too large for the aging (",
                                  0),
                  0u)
            << e.message;
    }
}

// A line with neither date cannot age: it counts as not yet due, in no
// window of the bills due soon, and the report says so under the totals.
TEST(AgingColumns, ALineWithoutDatesIsToldApart) {
    test::Harness h(ProgramKind::payables);
    Payables p(h.ui);
    p.vendors.push_back(test::vendor("ACME"));
    p.invoices.push_back(test::invoice_line("ACME", "    ", "    ", "U-1", "500", 30.00));
    p.invoices.push_back(test::invoice_line("ACME", "1213", "1213", "D-1", "500", 4.00));
    const Aging a = gather_aging(p, {2026, 12, 13});
    EXPECT_EQ(a.lines, 2);
    EXPECT_EQ(a.undated, 1);
    EXPECT_EQ(a.columns, (AgingColumns{3400, 0, 0, 0, 0}));
    EXPECT_EQ(a.due_soon, (DueSoon{400, 400, 400}));
    ASSERT_EQ(a.due_lines.size(), 1u);
    EXPECT_EQ(a.due_lines[0].invoice_number, "D-1");
    p.report_date = "12/13/2026";
    p.report.open_memory(false);
    ASSERT_TRUE(write_aging_report(p, a));
    const std::string text = p.report.take_text();
    EXPECT_NE(text.find("\n 1 LINE WITHOUT A DATE COUNTED AS NOT YET DUE\n"), std::string::npos) << text;
}

// Two vendors and a code no vendor has any more; lines open, selected for
// payment, paid, of this period and of prior ones, a credit, and a check
// field of no kind, which no total counts.
struct AgingCommandLine : ::testing::Test {
    AgingCommandLine() {
        dir.write("LEDRA.COA", test::file_of(std::vector{test::account("500", "MAPLE STREET BAKERY")}));
        dir.write("BILRA.VND",
                  test::file_of(std::vector{test::vendor("ACME", "ACME SUPPLY, INC."), test::vendor("BOLT", "BOLT & NUT")}));
        using test::invoice_line;
        dir.write("BILRA.INV",
                  test::file_of(std::vector{
                      invoice_line("ACME", "1101", "1201", "A-1", "500", 100.00),
                      invoice_line("ACME", "0901", "0915", "A-2", "500", 250.50, " pay ", "    ", false),
                      invoice_line("ACME", "1201", "1220", "A-3", "500", 1000.00),
                      invoice_line("ACME", "1101", "1115", "A-0", "500", 999.99, "1041 ", "1120"),
                      invoice_line("BOLT", "0601", "0701", "B-9", "500", 75.25, "     ", "    ", false),
                      invoice_line("BOLT", "1210", "0109", "B-10", "500", -20.00),
                      invoice_line("GONE", "1015", "1114", "G-1", "500", 40.00, "     ", "    ", false),
                      invoice_line("BOLT", "1213", "1213", "B-11", "500", 12.34, " pay "),
                      invoice_line("BOLT", "1213", "1213", "B-12", "500", 5.00, "\x1f\x1f\x1f\x1f\x1f"),
                  }));
    }
    test::CommandOutcome run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return test::run_command_line(command_program, args, platform);
    }
    test::TempDir dir;
    test::TestPlatform platform;
};

// The figures worked out by hand as of 12/13/2026: ACME's A-1 12 days past
// due, A-2 89, A-3 due in 7 days; BOLT's B-9 165 days past due, the credit
// B-10 due 1/9/2027 (27 days), B-11 due today; G-1 29 days past due.
TEST_F(AgingCommandLine, TheReportByVendorAndTheBillsDueSoon) {
    const test::CommandOutcome o = run({"--report", "aging", "--date", "12/13/2026"});
    ASSERT_EQ(o.code, 0) << o.error;
    const std::string lines =
        "AGING OF UNPAID INVOICES FOR MAPLE STREET BAKERY AS OF 12/13/2026         \n"
        " VENDOR       NOT YET       1-30      31-60      61-90    OVER 90        TOTAL\n"
        " CODE             DUE  DAYS PAST  DAYS PAST  DAYS PAST  DAYS PAST\n" +
        std::string(79, '=') + "\n"
        "\n"
        " ACME      " "  1,000.00 " "    100.00 " "      0.00 " "    250.50 " "      0.00 " "    1,350.50 \n"
        " BOLT      " "      7.66-" "      0.00 " "      0.00 " "      0.00 " "     75.25 " "       67.59 \n"
        " GONE      " "      0.00 " "     40.00 " "      0.00 " "      0.00 " "      0.00 " "       40.00 \n" +
        std::string(79, '-') + "\n"
        " TOTAL     " "    992.34 " "    140.00 " "      0.00 " "    250.50 " "     75.25 " "    1,458.09 \n"
        "\n"
        " BILLS DUE IN THE NEXT 30 DAYS\n"
        " VENDOR     INVOICE           DUE DATE  DAYS        AMOUNT\n" +
        std::string(79, '=') + "\n"
        " BOLT       B-11            12/13/2026     0         12.34  pay\n"
        " ACME       A-3             12/20/2026     7      1,000.00 \n"
        " BOLT       B-10            01/09/2027    27         20.00-\n"
        "\n"
        " DUE IN THE NEXT  7 DAYS                          1,012.34 \n"
        " DUE IN THE NEXT 14 DAYS                          1,012.34 \n"
        " DUE IN THE NEXT 30 DAYS                            992.34 \n";
    // The page filled with empty lines to its 66, as every report to a file.
    EXPECT_EQ(o.out, lines + std::string(66 - 21, '\n'));

    EXPECT_EQ(run({"--report", "aging", "--date", "12/13/2026", "--without-headings"}).out,
              " ACME      " "  1,000.00 " "    100.00 " "      0.00 " "    250.50 " "      0.00 " "    1,350.50 \n"
              " BOLT      " "      7.66-" "      0.00 " "      0.00 " "      0.00 " "     75.25 " "       67.59 \n"
              " GONE      " "      0.00 " "     40.00 " "      0.00 " "      0.00 " "      0.00 " "       40.00 \n"
              "\n"
              " BOLT       B-11            12/13/2026     0         12.34  pay\n"
              " ACME       A-3             12/20/2026     7      1,000.00 \n"
              " BOLT       B-10            01/09/2027    27         20.00-\n" + std::string(66 - 7, '\n'));
}

TEST_F(AgingCommandLine, TheAgingAsCsv) {
    EXPECT_EQ(run({"--export", "csv", "--table", "aging", "--date", "12/13/26"}).out,
              "vendor_code,vendor_name,not_yet_due,past_due_1_30,past_due_31_60,past_due_61_90,past_due_over_90,total,"
              "due_in_7_days,due_in_14_days,due_in_30_days\r\n"
              "ACME,\"ACME SUPPLY, INC.\",1000.00,100.00,0.00,250.50,0.00,1350.50,1000.00,1000.00,1000.00\r\n"
              "BOLT,BOLT & NUT,-7.66,0.00,0.00,0.00,75.25,67.59,12.34,12.34,-7.66\r\n"
              "GONE,,0.00,40.00,0.00,0.00,0.00,40.00,0.00,0.00,0.00\r\n");
    // 31 days later (12/13 to 1/13) every line has aged by 31 days.
    EXPECT_EQ(run({"--export", "csv", "--table", "aging", "--date", "2027-01-13"}).out,
              "vendor_code,vendor_name,not_yet_due,past_due_1_30,past_due_31_60,past_due_61_90,past_due_over_90,total,"
              "due_in_7_days,due_in_14_days,due_in_30_days\r\n"
              "ACME,\"ACME SUPPLY, INC.\",0.00,1000.00,100.00,0.00,250.50,1350.50,0.00,0.00,0.00\r\n"
              "BOLT,BOLT & NUT,0.00,-20.00,12.34,0.00,75.25,67.59,0.00,0.00,0.00\r\n"
              "GONE,,0.00,0.00,40.00,0.00,0.00,40.00,0.00,0.00,0.00\r\n");
}

TEST_F(AgingCommandLine, TheTotalIsTheInvoiceListingsUnpaidTotal) {
    const std::string listing = run({"--report", "invoice-listing"}).out;
    Cents unpaid = 0;
    for (const char* row : {"UNPAID INVOICES SELECTED FOR PAYMENT", "UNPAID INVOICES NOT SELECTED FOR PAYMENT"}) {
        const std::vector<long long> figures = test::amounts_in_cents(test::line_starting(listing, row));
        ASSERT_EQ(figures.size(), 2u) << row;  // this period and prior periods
        unpaid += figures[0] + figures[1];
    }
    EXPECT_EQ(unpaid, 145809);
    for (const char* date : {"12/13/2026", "6/30/2027", "1/2/2026"}) {
        const std::vector<long long> totals = test::amounts_in_cents(test::line_starting(run({"--report", "aging", "--date", date}).out, " TOTAL"));
        ASSERT_EQ(totals.size(), 6u) << date;
        EXPECT_EQ(totals.back(), unpaid) << date;
        EXPECT_EQ(totals[0] + totals[1] + totals[2] + totals[3] + totals[4], unpaid) << date;
    }
}

TEST_F(AgingCommandLine, AReportDateThatIsNoDateIsRefused) {
    for (const char* date : {"NOVEMBER 30, 2026", "2/30/2026", "13/13/2026", "12/13/2026 is a Sunday"}) {
        for (const char* table : {"", "aging"}) {
            std::vector<std::string> args = *table ? std::vector<std::string>{"--export", "csv", "--table", table}
                                                   : std::vector<std::string>{"--report", "aging"};
            args.insert(args.end(), {"--date", date});
            const test::CommandOutcome o = run(args);
            EXPECT_EQ(o.code, exit_usage) << date;
            EXPECT_EQ(o.error, std::string("not a date: ") + date + " (month, day and year, as in 12/31/2026)");
            EXPECT_EQ(o.out, "");
        }
    }
    // Without --date: today's, as the other reports take it.
    platform.date = {2026, 12, 13};
    EXPECT_EQ(run({"--export", "csv", "--table", "aging"}).out,
              run({"--export", "csv", "--table", "aging", "--date", "12/13/2026"}).out);
}

// A line at each side of every column's boundary, as of 12/13/2026: due
// today (not yet due), 1, 30, 31, 60, 61, 90 and 91 days past due; the
// chart has a bar a column of the columns' totals, each as tall as its
// figure on the scale.
TEST(AgingChart, ABarAColumnOfItsTotal) {
    test::Harness h(ProgramKind::payables);
    Payables p(h.ui);
    p.company_name = "MAPLE STREET BAKERY";
    p.vendors.push_back(test::vendor("ACME"));
    const std::pair<const char*, double> lines[] = {{"1213", 1.00},  {"1212", 2.00},  {"1113", 4.00},
                                                    {"1112", 8.00},  {"1014", 16.00}, {"1013", 32.00},
                                                    {"0914", 64.00}, {"0913", 128.00}};
    for (const auto& [due, amount] : lines) p.invoices.push_back(test::invoice_line("ACME", due, due, due, "500", amount));
    const Aging a = gather_aging(p, {2026, 12, 13});
    const Chart c = aging_chart(p, a);
    EXPECT_EQ(c.title, "MAPLE STREET BAKERY: unpaid invoices by days past due as of 12/13/2026");
    EXPECT_EQ(c.categories, (std::vector<std::string>{"Not yet due", "1-30 days", "31-60 days", "61-90 days", "Over 90 days"}));
    ASSERT_EQ(c.series.size(), 1u);
    EXPECT_EQ(c.series[0].kind, ChartSeries::Kind::bar);
    const std::vector<std::optional<double>> totals = {1.00, 6.00, 24.00, 96.00, 128.00};
    EXPECT_EQ(c.series[0].values, totals);
    for (std::size_t k = 0; k < aging_column_count; ++k) EXPECT_EQ(c.series[0].values[k], static_cast<double>(a.columns[k]) / 100) << k;

    // Drawn on a plot 100 points high: 128.00 in six steps asks for 21.33
    // a step, rounded up to 25, so the scale runs 0 to 150 and each bar
    // stands its figure's 150th part of the height above the zero line.
    const ChartGeometry g = chart_geometry(c, {0, 0, 200, 100});
    ASSERT_EQ(g.bars.size(), 5u);
    EXPECT_EQ(g.scale.high, 150);
    EXPECT_EQ(g.scale.step, 25);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(g.bars[k].category, k);
        EXPECT_NEAR(g.bars[k].bottom, 100, 1e-9) << k;
        EXPECT_NEAR(g.bars[k].bottom - g.bars[k].top, *totals[k] / 150 * 100, 1e-9) << k;
    }
}

TEST_F(AgingCommandLine, ThePdfHoldsTheReportAndTheChart) {
    const std::string file = dir.file("aging.pdf");
    const test::CommandOutcome o = run({"--report", "aging", "--date", "12/13/2026", "--output", file});
    ASSERT_EQ(o.code, 0) << o.error;
    const std::vector<std::string> lines = test::pdf_layout_lines(file);
    auto has = [&](const std::string& words) { return std::find(lines.begin(), lines.end(), words) != lines.end(); };
    // The report's lines, then the chart: its title, the axis from 0 to
    // 1,000 in steps of 200 (the not yet due 992.34 the tallest bar), the
    // columns under the bars and the legend.
    for (const char* words : {"AGING OF UNPAID INVOICES FOR MAPLE STREET BAKERY AS OF 12/13/2026",
                              "TOTAL 992.34 140.00 0.00 250.50 75.25 1,458.09",
                              "BOLT B-10 01/09/2027 27 20.00-",
                              "MAPLE STREET BAKERY: unpaid invoices by days past due as of 12/13/2026", "1,000", "800", "600",
                              "400", "200", "0",
                              "Not yet due 1-30 days 31-60 days 61-90 days Over 90 days", "Unpaid"})
        EXPECT_TRUE(has(words)) << words;
}

}  // namespace
}  // namespace books::payables
