#include "payroll/employee_history.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "common/report_output.h"
#include "payroll/change_screen.h"
#include "payroll/history_checks.h"
#include "payroll/payroll_routines.h"
#include "payroll/report_pause.h"

namespace books::payroll {

namespace {

// The employees chosen: first to last in table order.
struct Chosen {
    long first, last;
};

constexpr std::array<ScreenText, 4> choice_texts = {{
    {17, 5, "Payroll History Report"},
    {17, 8, "Use the up and down arrows to find the employee name"},
    {17, 9, "and then press ENTER"},
    {17, 10, "or press <A> for all employees."},
}};

Chosen choose_employees(Payroll& p) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    put_labels(ui, choice_texts);
    const long count = p.employee_count();
    long shown = p.current_employee % count + 1;  // the one after the current employee
    for (;;) {
        ui.put_normal(17, 13, left_aligned(p.employees[static_cast<std::size_t>(shown)].name.view(), 25));
        switch (ui.read_key()) {
        case '8': shown = shown > 1 ? shown - 1 : count; break;
        case '2': shown = shown < count ? shown + 1 : 1; break;
        case 'A': case 'a': return {1, count};
        case key_enter: case key_esc: case '+': return {shown, shown};
        default: break;
        }
    }
}

// A check and where it was found: the index of its history period, or the
// number of periods for the current one.
using Found = std::pair<std::size_t, const CheckRecord*>;

class HistoryReport {
public:
    HistoryReport(Payroll& p, ReportState& out, const std::vector<HistoryPeriod>& history)
        : p_(p), out_(out), history_(history) {
        // Each employee's checks in report order, found in one pass.
        for (std::size_t h = 0; h < history_.size(); ++h)
            for (const CheckRecord& c : history_[h].checks) by_name_[c.employee_name.view()].push_back({h, &c});
        for (std::size_t i = 1; i < p_.checks.size(); ++i)
            by_name_[p_.checks[i].employee_name.view()].push_back({history_.size(), &p_.checks[i]});
    }

    // False when Esc stopped the report.
    bool employee(const EmployeeRecord& e) {
        checks_ = 0;
        totals_ = {};
        heading(e);
        const auto found = by_name_.find(e.name.view());
        const std::vector<Found> none;
        const std::vector<Found>& mine = found == by_name_.end() ? none : found->second;
        std::size_t next = 0;
        for (std::size_t h = 0; h <= history_.size(); ++h) {
            const bool current = h == history_.size();
            if (!current && !out_.on_screen())
                p_.ui.put_prompt(28, 15, std::to_string(history_[h].number) + " Months ago");
            for (; next < mine.size() && mine[next].first == h; ++next)
                if (!check_lines(e, *mine[next].second)) return false;
            if (!current && stop_requested(p_.ui)) return false;
        }
        if (!out_.without_headings) {
            out_.line("TOTALS FOR " + std::to_string(checks_) + " CHECKS");
            out_.line(amounts_text(totals_));
            lines_ += 2;  // counted, so the page ends at line 66
        }
        return !payroll_pause(out_, lines_);
    }

private:
    void heading(const EmployeeRecord& e) {
        lines_ = 0;
        if (out_.without_headings) return;
        out_.line(left_aligned(p_.employer.name_1.view(), 25) + "PAYROLL CHECK LISTING FOR: " + e.name.str());
        out_.line();
        out_.line("CHECK #    DATE       TOT HRS   O.T. HRS  REG PAY  O.T. PAY  OTHER PAY  " + non_taxable_title(p_));
        std::string titles = right_aligned(p_.employer.slot_names[0], 9);
        for (std::size_t k = 1; k < check_slots; ++k) titles += right_aligned(p_.employer.slot_names[k], 10);
        out_.line(titles);
        out_.line(std::string(79, '='));
        lines_ = 5;
    }

    static std::string amounts_text(const std::array<Real48, check_slots>& amounts) {
        std::string s;
        s.reserve(80);
        for (std::size_t k = 0; k < check_slots; ++k) {
            if (k > 0) s += ' ';
            append_real_text(s, amounts[k], 9, 2);
        }
        return s;
    }

    bool check_lines(const EmployeeRecord& e, const CheckRecord& c) {
        std::string first = left_aligned(c.check_number.view(), 4);
        first.reserve(80);
        first += "     ";
        first += date_text(c.month, c.day, c.year);
        first += "  ";
        for (const double x : {c.total_hours, c.overtime_hours, c.regular_pay, c.overtime_pay, c.other_income,
                               c.non_taxable}) {
            first += ' ';
            append_real_text(first, x, 9, 2);
        }
        out_.line(first);
        out_.line(amounts_text(c.amounts));
        out_.line();
        for (std::size_t k = 0; k < check_slots; ++k) totals_[k] += c.amounts[k];
        ++checks_;
        lines_ += 3;
        if (lines_ > out_.page_length) {
            if (payroll_pause(out_, lines_)) return false;
            heading(e);
        }
        return !stop_requested(p_.ui);
    }

    Payroll& p_;
    ReportState& out_;
    const std::vector<HistoryPeriod>& history_;
    std::unordered_map<std::string_view, std::vector<Found>> by_name_;
    long checks_ = 0;
    std::array<Real48, check_slots> totals_{};
    int lines_ = 0;
};

// The history of employees first to last, to the open report output;
// false when Esc stopped it.
bool write_history(Payroll& p, const std::vector<HistoryPeriod>& history, Chosen chosen) {
    HistoryReport report(p, p.report, history);
    for (long i = chosen.first; i <= chosen.last; ++i) {
        p.current_employee = i;
        if (!report.employee(p.employees[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

}  // namespace

bool write_employee_history(Payroll& p) {
    const auto history = read_history_periods(p);
    return history && write_history(p, *history, {1, p.employee_count()});
}

void print_employee_history(Payroll& p) {
    Ui& ui = p.ui;
    if (p.employee_count() < 1) {
        ui.clear_inner_area();
        ui.put_prompt(24, 13, "You must enter employees first.");
        ui.delay(3000);
        ui.discard_waiting_keys();
        return;
    }
    const Chosen chosen = choose_employees(p);
    const auto history = read_history_periods(p);
    if (!history) return;
    if (!choose_destination(p.report)) return;
    (void)write_history(p, *history, chosen);
    (void)p.report.close();
}

}  // namespace books::payroll
