#include "payroll/payroll_ledger.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/number_text.h"
#include "common/report_output.h"
#include "payroll/direct_printing.h"
#include "payroll/employer_taxes.h"
#include "payroll/payroll_routines.h"
#include "payroll/report_pause.h"

namespace books::payroll {

namespace {

constexpr int employer_taxes = employer_tax_count;

struct LedgerTotals {
    Totals current{}, quarter{}, year{};
    std::array<Real48, employer_taxes + 1> wages{};  // by employer tax 1-5
};

// The eight amounts of a total line: slots 0-6 of the set, then its net pay
// (gross less slots 1-6).
std::string amount_line(const Totals& t) {
    std::string s;
    double net = t[slot_gross];
    for (std::size_t k = 0; k < total_slots; ++k) {
        s += amount9_text(t[k]);
        if (k != slot_gross) net -= t[k];
    }
    return s + amount9_text(net);
}

void add(Totals& sum, const Totals& t) {
    for (std::size_t k = 0; k < total_slots; ++k) sum[k] += t[k];
}

class LedgerReport {
public:
    LedgerReport(Payroll& p, ReportState& out) : p_(p), out_(out) {
        for (std::size_t i = 1; i < p_.checks.size(); ++i) checks_by_name_[p_.checks[i].employee_name.view()].push_back(i);
    }

    // True when the report reached its end; false when Esc stopped it.
    bool run() {
        heading();
        for (std::size_t i = 1; i < p_.employees.size(); ++i)
            if (!employee_section(p_.employees[i])) return false;
        company_totals();
        liability_table();
        (void)end_page(out_, lines_);
        return true;
    }

private:
    void heading() {
        out_.line(p_.employer.code_12_cpi + p_.employer.name_1.str() + right_aligned("PAYROLL LEDGER", 30) +
                  right_aligned(p_.report_date, 40));
        out_.line();
        std::string titles = "NAME/SOC SEC#  ";
        for (const std::string& name : p_.employer.slot_names) titles += right_aligned(name, 10);
        out_.line(titles);
        out_.line(std::string(95, '='));
        out_.line();
        lines_ = 5;
    }

    bool employee_section(const EmployeeRecord& e) {
        add(totals_.current, e.current_period);
        add(totals_.quarter, e.quarter_to_date);
        add(totals_.year, e.year_to_date);
        Totals forward{};
        for (std::size_t k = 0; k < total_slots; ++k) forward[k] = e.year_to_date[k] - e.current_period[k];

        out_.line(e.name.view());
        out_.line(ssn_text(e.ssn.view()));
        out_.line("BAL FWD         " + amount_line(forward));
        lines_ += 3;
        // The checks are looked at in table order, the page ending whenever
        // one leaves it full. Only the employee's own checks add lines, so
        // of the others only the first one looked at can end a page (one
        // the lines above filled): that one is looked at, the rest skipped.
        const auto found = checks_by_name_.find(e.name.view());
        const std::vector<std::size_t> none;
        const std::vector<std::size_t>& own = found == checks_by_name_.end() ? none : found->second;
        const bool first_is_another = p_.check_count() > 0 && (own.empty() || own.front() != 1);
        for (std::size_t n = first_is_another ? 0 : 1; n <= own.size(); ++n) {
            if (n > 0) check_line(p_.checks[own[n - 1]]);
            if (stop_requested(p_.ui)) return false;
            if (lines_ > 57) page_break();
        }
        out_.line("QUARTER         " + amount_line(e.quarter_to_date));
        out_.line("YEAR TO DATE    " + amount_line(e.year_to_date));
        lines_ += 2;
        if (lines_ > 55) {
            page_break();
        } else {
            out_.line();
            ++lines_;
        }
        for (std::size_t k = 1; k <= employer_taxes; ++k)
            totals_.wages[k] += taxable_wages(p_.employer.employer_tax_limits[k], e.year_to_date[slot_gross],
                                              e.quarter_to_date[slot_gross]);
        return true;
    }

    void check_line(const CheckRecord& c) {
        std::string line = date_text(c.month, c.day, c.year) + " Ck#" + left_aligned(c.check_number.view(), 4);
        for (const Real48 x : c.amounts) line += amount9_text(x);
        out_.line(line);
        ++lines_;
    }

    void page_break() {
        (void)end_page(out_, lines_);
        heading();
    }

    void company_totals() {
        out_.line();
        out_.line("CURRENT         " + amount_line(totals_.current));
        out_.line("QUARTER         " + amount_line(totals_.quarter));
        out_.line("YEAR TO DATE    " + amount_line(totals_.year));
        lines_ += 4;
        if (lines_ > 52) {
            (void)end_page(out_, lines_);
            lines_ = 0;
        }
    }

    void liability_table() {
        out_.line();
        out_.line("Quarterly Tax Liability:");
        out_.line("Tax" + right_aligned("Limit", 13) + "      Rate     Wages    Tax Amount");
        out_.line();
        lines_ += 4;
        const EmployerSettings& set_up = p_.employer;
        for (std::size_t k = 1; k <= employer_taxes; ++k) {
            const std::string& name = set_up.employer_tax_names[k];
            if (!(name > "     ")) continue;  // a blank name: no such tax
            const double wages = totals_.wages[k];
            const double percent = set_up.employer_tax_percents[k];
            // Each figure fills its column at the largest sums; it is then
            // kept one blank from the one before.
            std::string text = joined_apart(
                name, real_to_text(set_up.employer_tax_limits[k], 16 - static_cast<int>(name.size()), 0));
            text = joined_apart(text, real_to_text(percent, 10, 2));
            text = joined_apart(text, real_to_text(wages, 11, 2));
            out_.line(joined_apart(text, real_to_text(employer_tax(wages, percent), 10, 2)));
            ++lines_;
        }
    }

    Payroll& p_;
    ReportState& out_;
    std::unordered_map<std::string_view, std::vector<std::size_t>> checks_by_name_;  // in table order
    LedgerTotals totals_;
    int lines_ = 0;
};

}  // namespace

bool write_payroll_ledger(Payroll& p) { return LedgerReport(p, p.report).run(); }

void print_payroll_ledger(Payroll& p) {
    Ui& ui = p.ui;
    if (!confirm_direct_printing(ui)) return;
    ui.put_prompt(printing_name_column, 11, "Payroll Ledger");

    p.report.open_printer(payroll_print_form(p.employer));
    const bool finished = write_payroll_ledger(p);
    // Only a whole ledger the printer took reports the period; a job kept in
    // a file instead (as the user is told) leaves it to be printed again.
    if (p.report.close() && finished) p.employer.period_reported = true;
}

}  // namespace books::payroll
