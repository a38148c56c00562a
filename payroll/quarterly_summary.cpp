#include "payroll/quarterly_summary.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "common/csv.h"
#include "common/number_text.h"
#include "common/report_output.h"
#include "common/suite_files.h"
#include "payroll/history_checks.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

namespace {

// One payroll period's checks: a history file (1 the most recent) or the
// current period (0).
struct Period {
    int number;
    std::span<const CheckRecord> checks;
};

using QuarterGross = std::array<Real48, 4>;

bool dated_in(const CheckRecord& c, int year) { return c.year % 100 == year && c.month >= 1 && c.month <= 12; }
std::size_t quarter_index(int month) { return static_cast<std::size_t>((month - 1) / 3); }
int date_key(const CheckRecord& c) { return c.month * 32 + c.day; }

std::string trimmed(std::string_view s) {
    const auto end = s.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

void mark_partial(QuarterFigures& q) {
    if (q.cover == QuarterCover::whole) q.cover = QuarterCover::partial;
}

// The year's checks of a period, earliest and latest, by date.
struct Span {
    int first = 0, last = 0;  // date keys; 0 when it holds none of the year
};
Span year_span(const Period& period, int year) {
    Span s;
    for (const CheckRecord& c : period.checks)
        if (dated_in(c, year)) {
            const int key = date_key(c);
            if (s.first == 0 || key < s.first) s.first = key;
            s.last = std::max(s.last, key);
        }
    return s;
}

// Which quarters the files hold whole: periods before the oldest history
// file kept may have been rotated out, and a missing file leaves out a
// period between its neighbours.
void set_cover(QuarterlySummary& s, const std::vector<Period>& periods, int file_count) {
    const int oldest = periods.front().number;
    if (oldest == file_count && !periods.front().checks.empty()) {
        const bool reaches_back = std::any_of(periods.front().checks.begin(), periods.front().checks.end(),
                                              [&](const CheckRecord& c) { return !dated_in(c, s.year_in_century); });
        const Span kept = year_span(periods.front(), s.year_in_century);
        if (!reaches_back && kept.first != 0) {
            s.kept_from_month = kept.first / 32;
            s.kept_from_day = kept.first % 32;
            const std::size_t q0 = quarter_index(s.kept_from_month);
            for (std::size_t q = 0; q < q0; ++q) s.quarters[q].cover = QuarterCover::not_kept;
            mark_partial(s.quarters[q0]);
        }
    }
    int newest_quarter = 0;
    for (const QuarterFigures& q : s.quarters)
        if (q.checks > 0) newest_quarter = static_cast<int>(&q - s.quarters.data());
    for (int n = oldest - 1; n >= 1; --n) {
        // The first period after the missing one's place; the current period
        // is always there.
        const auto newer = std::find_if(periods.begin(), periods.end(), [&](const Period& x) { return x.number <= n; });
        if (newer->number == n) continue;
        s.missing_files.insert(s.missing_files.begin(), n);
        const Span before = year_span(*(newer - 1), s.year_in_century), after = year_span(*newer, s.year_in_century);
        const std::size_t from = before.last ? quarter_index(before.last / 32) : 0;
        const std::size_t to = after.first ? quarter_index(after.first / 32) : static_cast<std::size_t>(newest_quarter);
        for (std::size_t q = from; q <= to && q < 4; ++q) mark_partial(s.quarters[q]);
    }
}

// The wages each employer tax taxes in each quarter, as the payroll ledger
// figures them at a quarter's end: the quarter's gross against the year's
// gross up to then. That is the employee's year-to-date gross less the
// year's later checks, which holds the pay of periods no longer in the
// files; when the employee's totals fall short of the checks kept (or the
// checks are of no employee), the checks' own sum up to then.
void add_taxable_wages(QuarterlySummary& s, const EmployerSettings& e, const QuarterGross& gross,
                       std::optional<double> year_to_date) {
    for (std::size_t q = 0; q < 4; ++q) {
        if (gross[q] == 0) continue;
        double later = 0, upto = 0;
        for (std::size_t r = 0; r < 4; ++r) (r > q ? later : upto) += gross[r];
        double year_gross = year_to_date ? *year_to_date - later : upto;
        if (upto > year_gross + 0.005) year_gross = upto;
        for (std::size_t k = 1; k <= employer_tax_count; ++k)
            s.quarters[q].taxable_wages[k] += taxable_wages(e.employer_tax_limits[k], year_gross, gross[q]);
    }
}

void add_check(QuarterFigures& q, const CheckRecord& c) {
    ++q.checks;
    for (std::size_t k = 0; k < check_slots; ++k) q.amounts[k] += c.amounts[k];
    q.non_taxable += c.non_taxable;
    q.federal_deposits += c.amounts[slot_federal] + 2 * c.amounts[first_deduction_slot];
}

void add_quarter(QuarterFigures& sum, const QuarterFigures& q) {
    sum.checks += q.checks;
    for (std::size_t k = 0; k < check_slots; ++k) sum.amounts[k] += q.amounts[k];
    sum.non_taxable += q.non_taxable;
    sum.federal_deposits += q.federal_deposits;
    for (std::size_t k = 1; k <= employer_tax_count; ++k) {
        sum.taxable_wages[k] += q.taxable_wages[k];
        sum.employer_taxes[k] += q.employer_taxes[k];
    }
    sum.employer_tax_total += q.employer_tax_total;
    if (q.cover != QuarterCover::whole) sum.cover = QuarterCover::partial;
}

}  // namespace

std::optional<QuarterlySummary> gather_quarterly_summary(Payroll& p) {
    const auto history = read_history_periods(p);
    if (!history) return std::nullopt;
    std::vector<Period> periods;  // oldest first
    for (const HistoryPeriod& h : *history) periods.push_back({h.number, h.checks});
    periods.push_back({0, std::span<const CheckRecord>(p.checks).subspan(1)});

    QuarterlySummary s;
    s.year_in_century = p.report_year % 100;
    for (auto period = periods.rbegin(); period != periods.rend(); ++period)
        if (!period->checks.empty()) {
            s.year_in_century = period->checks.back().year % 100;
            break;
        }
    s.year = full_year(s.year_in_century, p.ui.platform.today().year);
    for (std::size_t k = 0; k < check_slots; ++k) s.slot_names[k] = trimmed(p.employer.slot_names[k]);
    for (std::size_t k = 1; k <= employer_tax_count; ++k)
        if (p.employer.employer_tax_names[k] > "     ") s.employer_taxes[k] = trimmed(p.employer.employer_tax_names[k]);

    std::unordered_map<std::string_view, QuarterGross> gross_by_name;
    for (const Period& period : periods)
        for (const CheckRecord& c : period.checks) {
            if (!dated_in(c, s.year_in_century)) {
                ++s.other_year_checks;
                s.other_year_gross += c.amounts[slot_gross];
                continue;
            }
            const std::size_t q = quarter_index(c.month);
            add_check(s.quarters[q], c);
            gross_by_name[c.employee_name.view()][q] += c.amounts[slot_gross];
        }
    set_cover(s, periods, p.params.history_file_count);

    // The employees in table order, as the ledger adds them up; then the
    // checks of names no employee has.
    for (std::size_t i = 1; i < p.employees.size(); ++i) {
        const auto found = gross_by_name.find(p.employees[i].name.view());
        if (found == gross_by_name.end()) continue;
        add_taxable_wages(s, p.employer, found->second, p.employees[i].year_to_date[slot_gross]);
        gross_by_name.erase(found);
    }
    for (const auto& [name, gross] : gross_by_name) add_taxable_wages(s, p.employer, gross, std::nullopt);

    for (QuarterFigures& q : s.quarters) {
        for (std::size_t k = 1; k <= employer_tax_count; ++k) {
            if (s.employer_taxes[k].empty()) continue;
            q.employer_taxes[k] = employer_tax(q.taxable_wages[k], p.employer.employer_tax_percents[k]);
            q.employer_tax_total += q.employer_taxes[k];
        }
        add_quarter(s.year_total, q);
    }
    return s;
}

namespace {

constexpr int label_width = 16, column_width = 12;
constexpr std::array<const char*, 4> ordinals = {"1st", "2nd", "3rd", "4th"};

std::string date_of(int month, int day, int year) { return trimmed(date_text(month, day, year)); }

class SummaryText {
public:
    SummaryText(const QuarterlySummary& s, ReportState& out) : s_(s), out_(out) {}

    void write(const Payroll& p) {
        if (!out_.without_headings) {
            out_.line(left_aligned(trimmed(p.employer.name_1.str()), 25) +
                      right_aligned("QUARTERLY PAYROLL SUMMARY " + std::to_string(s_.year), 51));
            out_.line(right_aligned(trimmed(p.report_date), label_width + 5 * column_width));
            out_.line();
        }
        std::string titles(label_width, ' ');
        for (const char* o : ordinals) titles += right_aligned(std::string(o) + " quarter", column_width);
        out_.line(titles + right_aligned("Year", column_width));
        std::string cover = left_aligned("In the files", label_width);
        for (const QuarterFigures* q : columns()) cover += right_aligned(cover_text(q->cover), column_width);
        out_.line(cover);
        std::string count = left_aligned("Checks", label_width);
        for (const QuarterFigures* q : columns())
            count += right_aligned(q->cover == QuarterCover::not_kept ? "-" : std::to_string(q->checks), column_width);
        out_.line(count);
        out_.line();
        row("Gross pay", [](const QuarterFigures& q) { return double(q.amounts[slot_gross]); });
        out_.line("Withheld:");
        for (std::size_t k = slot_federal; k <= last_deduction_slot; ++k)
            row("  " + s_.slot_names[k], [k](const QuarterFigures& q) { return double(q.amounts[k]); });
        row(trimmed(p.params.non_taxable_label), [](const QuarterFigures& q) { return double(q.non_taxable); });
        row("Net pay", [](const QuarterFigures& q) { return double(q.amounts[slot_net]); });
        out_.line();
        row("941 deposits", [](const QuarterFigures& q) { return double(q.federal_deposits); });
        out_.line("Employer taxes:");
        for (std::size_t k = 1; k <= employer_tax_count; ++k)
            if (!s_.employer_taxes[k].empty())
                row("  " + s_.employer_taxes[k], [k](const QuarterFigures& q) { return double(q.employer_taxes[k]); });
        row("  Total", [](const QuarterFigures& q) { return double(q.employer_tax_total); });
        out_.line();
        row("Payroll cost", [](const QuarterFigures& q) { return q.payroll_cost(); });
        notes(p.params.history_file_count);
    }

private:
    std::array<const QuarterFigures*, 5> columns() const {
        return {&s_.quarters[0], &s_.quarters[1], &s_.quarters[2], &s_.quarters[3], &s_.year_total};
    }

    static const char* cover_text(QuarterCover c) {
        return c == QuarterCover::whole ? "whole" : c == QuarterCover::partial ? "in part" : "not kept";
    }

    // A quarter the files no longer hold shows no figures, not zeros.
    template <typename Figure>
    void row(const std::string& label, Figure figure) {
        std::string line = left_aligned(label, label_width);
        for (const QuarterFigures* q : columns())
            line += q->cover == QuarterCover::not_kept ? right_aligned("-", column_width)
                                                       : real_to_text(figure(*q), column_width, 2);
        out_.line(line);
    }

    void notes(int files_kept) {
        out_.line();
        out_.line("941 deposits: the federal withholding and twice the " + s_.slot_names[first_deduction_slot] +
                  " withheld, as the 941");
        out_.line("table counts them. Employer taxes as the payroll ledger figures them.");
        if (s_.kept_from_month != 0) {
            out_.line("Checks dated before " + date_of(s_.kept_from_month, s_.kept_from_day, s_.year_in_century) +
                      " may no longer be in the history files, which keep");
            out_.line("the last " + std::to_string(files_kept) + " periods.");
        }
        for (const int n : s_.missing_files)
            out_.line(history_name(payroll_book_files.history, n).str() +
                      " is missing: the checks of its period are not counted.");
        if (s_.other_year_checks > 0) {
            out_.line(std::to_string(s_.other_year_checks) + (s_.other_year_checks == 1 ? " check" : " checks") +
                      " not dated in " + std::to_string(s_.year) + " (gross " +
                      real_to_text(s_.other_year_gross, 1, 2) + ") not counted here;");
            out_.line("the 941 table counts checks by their month, whatever the year.");
        }
    }

    const QuarterlySummary& s_;
    ReportState& out_;
};

}  // namespace

bool write_quarterly_summary(Payroll& p) {
    const auto s = gather_quarterly_summary(p);
    if (!s) return false;
    SummaryText(*s, p.report).write(p);
    p.quarterly_summary = std::make_shared<const QuarterlySummary>(*s);
    return true;
}

Chart quarterly_summary_chart(const Payroll& p, const QuarterlySummary& s) {
    Chart c;
    const std::string company = trimmed(p.employer.name_1.str());
    c.title = (company.empty() ? "" : company + ": ") + "payroll by quarter of " + std::to_string(s.year);
    c.axis_label = "Dollars";
    c.categories = {"Q1", "Q2", "Q3", "Q4"};
    struct Bar {
        const char* name;
        double (*figure)(const QuarterFigures&);
    };
    static constexpr std::array<Bar, 4> bars = {{
        {"Gross", [](const QuarterFigures& q) { return double(q.amounts[slot_gross]); }},
        {"Withholding",
         [](const QuarterFigures& q) {
             double withheld = 0;
             for (std::size_t k = slot_federal; k <= last_deduction_slot; ++k) withheld += q.amounts[k];
             return withheld;
         }},
        {"Employer taxes", [](const QuarterFigures& q) { return double(q.employer_tax_total); }},
        {"Net", [](const QuarterFigures& q) { return double(q.amounts[slot_net]); }},
    }};
    for (const Bar& bar : bars) {
        ChartSeries series{ChartSeries::Kind::bar, bar.name, {}};
        for (const QuarterFigures& q : s.quarters)
            series.values.push_back(q.cover == QuarterCover::not_kept ? std::nullopt
                                                                      : std::optional<double>(bar.figure(q)));
        c.series.push_back(std::move(series));
    }
    return c;
}

bool write_quarterly_summary_csv(Payroll& p) {
    const auto s = gather_quarterly_summary(p);
    if (!s) return false;
    std::vector<std::string> header = {"year", "quarter", "cover", "checks", "gross", "federal_withholding"};
    for (int k = 1; k <= 5; ++k) header.push_back("deduction_" + std::to_string(k));
    for (const char* name : {"non_taxable", "net", "federal_deposits"}) header.push_back(name);
    for (int k = 1; k <= employer_tax_count; ++k) header.push_back("employer_tax_" + std::to_string(k));
    header.push_back("employer_taxes");
    header.push_back("payroll_cost");
    std::string out;
    csv_record(out, header);
    for (std::size_t i = 0; i <= 4; ++i) {
        const QuarterFigures& q = i < 4 ? s->quarters[i] : s->year_total;
        const bool kept = q.cover != QuarterCover::not_kept;
        const auto amount = [&](double x) { return kept ? csv_amount(x) : std::string(); };
        std::vector<std::string> fields = {
            std::to_string(s->year), i < 4 ? std::to_string(i + 1) : "year",
            q.cover == QuarterCover::whole ? "whole" : q.cover == QuarterCover::partial ? "partial" : "not_kept",
            kept ? std::to_string(q.checks) : ""};
        for (std::size_t k = 0; k <= last_deduction_slot; ++k) fields.push_back(amount(q.amounts[k]));
        for (const double x : {double(q.non_taxable), double(q.amounts[slot_net]), double(q.federal_deposits)})
            fields.push_back(amount(x));
        for (std::size_t k = 1; k <= employer_tax_count; ++k)
            fields.push_back(s->employer_taxes[k].empty() ? "" : amount(q.employer_taxes[k]));
        fields.push_back(amount(q.employer_tax_total));
        fields.push_back(amount(q.payroll_cost()));
        csv_record(out, fields);
    }
    p.report.write(out);
    return true;
}

}  // namespace books::payroll
