#include "payables/aging_report.h"

#include <array>

#include "common/csv.h"
#include "common/fields.h"
#include "payables/invoice_dates.h"
#include "payables/report_pages.h"

namespace books::payables {

namespace {

// The vendor columns: the code in 11 (a blank first), each aging column in
// 11 (10 and the sign), the total in 13.
constexpr int code_width = 11;
constexpr int column_width = 10;
constexpr int total_width = 12;
constexpr std::array<const char*, aging_column_count> column_top = {"NOT YET", "1-30", "31-60", "61-90", "OVER 90"};
constexpr std::array<const char*, aging_column_count> column_bottom = {"DUE", "DAYS PAST", "DAYS PAST", "DAYS PAST",
                                                                       "DAYS PAST"};
constexpr int rule_width = 79;

std::string title(const Payables& p) { return "AGING OF UNPAID INVOICES FOR " + p.company_name + " AS OF " + p.report_date; }

std::string trimmed(std::string s) { return trim_right(s); }

std::vector<std::string> aging_heading(const Payables& p) {
    std::string top = left_aligned(" VENDOR", code_width), bottom = left_aligned(" CODE", code_width);
    for (std::size_t c = 0; c < aging_column_count; ++c) {
        top += right_aligned(column_top[c], column_width) + " ";
        bottom += right_aligned(column_bottom[c], column_width) + " ";
    }
    top += right_aligned("TOTAL", total_width);
    return {title(p), trimmed(top), trimmed(bottom), std::string(rule_width, '='), ""};
}

std::string figures(std::string line, const AgingColumns& columns, Cents total) {
    for (const Cents c : columns) append_apart(line, grouped_cents(c, column_width));
    append_apart(line, grouped_cents(total, total_width));
    return line;
}

// The bills due soon: vendor code, invoice number, due date with its year,
// days until due, amount, and "pay" for a line selected for payment.
std::string due_date_text(const Date& d) {
    return two_digits(d.month) + "/" + two_digits(d.day) + "/" + std::to_string(d.year);
}

std::string due_columns(std::string_view code, std::string_view number, std::string_view due, std::string_view days) {
    return " " + left_aligned(code, 10) + " " + left_aligned(number, 14) + right_aligned(due, 12) +
           right_aligned(days, 6);
}

std::string due_head() { return due_columns("VENDOR", "INVOICE", "DUE DATE", "DAYS") + right_aligned("AMOUNT", 14); }

std::string due_line(const DueLine& d) {
    std::string line = due_columns(d.vendor_code, d.invoice_number, due_date_text(d.due), std::to_string(d.days));
    append_apart(line, grouped_cents(d.amount, 14));
    if (d.selected) line += " pay";
    return line;
}

std::string due_title() { return " BILLS DUE IN THE NEXT " + std::to_string(due_soon_days.back()) + " DAYS"; }

}  // namespace

bool write_aging_report(Payables& p, const Aging& a) {
    ReportPages pages(p.report, aging_heading(p));
    const bool headings = pages.headings();
    pages.heading();
    for (const AgingVendor& v : a.vendors) {
        pages.line(figures(" " + left_aligned(v.code, 10), v.columns, v.total));
        if (pages.pause() || pages.page_test()) return false;
    }
    if (headings) {
        pages.line(std::string(rule_width, '-'));
        pages.line(figures(left_aligned(" TOTAL", code_width), a.columns, a.total));
        if (a.undated > 0)
            pages.line(" " + std::to_string(a.undated) + (a.undated == 1 ? " LINE" : " LINES") +
                       " WITHOUT A DATE COUNTED AS NOT YET DUE");
        const std::vector<std::string> due_heading = {title(p), "", due_title(), due_head(), std::string(rule_width, '=')};
        for (std::size_t i = 1; i < due_heading.size(); ++i) pages.line(due_heading[i]);
        pages.set_heading(due_heading);
        if (pages.pause() || pages.page_test()) return false;
    } else {
        pages.line();
    }
    for (const DueLine& d : a.due_lines) {
        pages.line(due_line(d));
        if (pages.pause() || pages.page_test()) return false;
    }
    if (headings) {
        pages.line();
        for (std::size_t w = 0; w < due_soon_days.size(); ++w) {
            std::string line = " DUE IN THE NEXT " + right_aligned(std::to_string(due_soon_days[w]), 2) + " DAYS";
            pages.line(left_aligned(line, 44) + grouped_cents(a.due_soon[w], 14));
        }
    }
    return !pages.end_page();
}

void write_aging_csv(Payables& p, const Aging& a) {
    std::string out;
    csv_record(out, {"vendor_code", "vendor_name", "not_yet_due", "past_due_1_30", "past_due_31_60", "past_due_61_90",
                     "past_due_over_90", "total", "due_in_7_days", "due_in_14_days", "due_in_30_days"});
    for (const AgingVendor& v : a.vendors) {
        std::vector<std::string> fields = {csv_text(v.code), csv_text(v.name)};
        for (const Cents c : v.columns) fields.push_back(csv_cents(c));
        fields.push_back(csv_cents(v.total));
        for (const Cents c : v.due_soon) fields.push_back(csv_cents(c));
        csv_record(out, fields);
    }
    p.report.write(out);
}

Chart aging_chart(const Payables& p, const Aging& aging) {
    static constexpr std::array<const char*, aging_column_count> categories = {
        "Not yet due", "1-30 days", "31-60 days", "61-90 days", "Over 90 days"};
    Chart c;
    c.title = (p.company_name.empty() ? "" : p.company_name + ": ") + "unpaid invoices by days past due as of " +
              due_date_text(aging.as_of);
    c.axis_label = "Dollars";
    ChartSeries totals{ChartSeries::Kind::bar, "Unpaid", {}};
    for (std::size_t k = 0; k < aging_column_count; ++k) {
        c.categories.push_back(categories[k]);
        totals.values.push_back(static_cast<double>(aging.columns[k]) / 100);
    }
    c.series = {totals};
    return c;
}

}  // namespace books::payables
