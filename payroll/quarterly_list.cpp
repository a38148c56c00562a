#include "payroll/quarterly_list.h"

#include <string>

#include "common/number_text.h"
#include "common/report_output.h"
#include "payroll/payroll_routines.h"
#include "payroll/report_pause.h"

namespace books::payroll {

namespace {

constexpr int rows_per_page = 20;

double quarter_gross(const EmployeeRecord& e) { return e.quarter_to_date[slot_gross]; }

class QuarterlyList {
public:
    QuarterlyList(Payroll& p, ReportState& out) : p_(p), out_(out) {
        for (std::size_t i = 1; i < p_.employees.size(); ++i) {
            const double gross = quarter_gross(p_.employees[i]);
            if (gross <= 0) continue;
            ++paid_;
            total_ += gross;
        }
    }

    // False when Esc stopped the list.
    bool run() {
        header();
        int row = 0;
        for (std::size_t i = 1; i < p_.employees.size(); ++i) {
            const EmployeeRecord& e = p_.employees[i];
            if (quarter_gross(e) <= 0) continue;
            if (++row > rows_per_page) {
                footer();
                if (payroll_pause(out_, lines_)) return false;
                header();
                page_total_ = 0.0;
                row = 1;
            }
            const std::string ssn = left_aligned(e.ssn.view(), 9);
            out_.line(right_aligned(ssn.substr(0, 3), 6) + "-" + ssn.substr(3, 2) + "-" + ssn.substr(5, 4) +
                      right_aligned(e.name.view(), 29) + amount_text(quarter_gross(e), 18));
            if (!out_.on_screen()) out_.line();
            lines_ += 2;
            page_total_ += quarter_gross(e);
            if (stop_requested(p_.ui)) return false;
        }
        // The footer stands at the foot of the form: the last page is filled
        // with empty rows, counted like rows so the page still ends at line
        // 66 (a file without headings has no footer to place).
        if (!out_.on_screen() && !out_.without_headings)
            for (; row % rows_per_page != 0; ++row) {
                out_.line();
                out_.line();
                lines_ += 2;
            }
        footer();
        return !payroll_pause(out_, lines_);
    }

private:
    void header() {
        if (out_.without_headings) return;
        const EmployerSettings& set_up = p_.employer;
        if (p_.params.form_feed)
            for (int i = 0; i < 3; ++i) out_.line();
        out_.line(right_aligned(set_up.state_id.view(), 25) + right_aligned("XX", 14));
        out_.line();
        out_.line();
        for (const auto* text : {&set_up.name_1, &set_up.name_2, &set_up.address_1, &set_up.address_2})
            out_.line(right_aligned(text->view(), 30));
        for (int i = 0; i < 5; ++i) out_.line();
        std::string dated = std::string(7, ' ') + p_.report_date;
        if (page_ == 1) {
            const long pages = (paid_ - 1) / rows_per_page + 1;  // 1 for an empty list
            dated += real_to_text(static_cast<double>(pages), 26, 0) + amount_text(total_, 19);
        }
        out_.line(dated);
        if (!out_.on_screen())
            for (int i = 0; i < 3; ++i) out_.line();
        lines_ = 15;
    }

    void footer() {
        if (!out_.on_screen() && !out_.without_headings) {
            out_.write(std::string(50, ' ') + amount_text(page_total_, 11));
            if (p_.params.form_feed) {
                out_.write(right_aligned(std::to_string(page_), 10));  // the form feed ends the line
            } else {
                out_.end_line();
                out_.line(right_aligned(std::to_string(page_), 74));
            }
        }
        ++page_;
        lines_ += 3;
    }

    Payroll& p_;
    ReportState& out_;
    long paid_ = 0;       // employees paid in the quarter
    Real48 total_;        // their gross wages
    Real48 page_total_;
    int page_ = 1;
    int lines_ = 0;
};

}  // namespace

bool write_quarterly_list(Payroll& p) { return QuarterlyList(p, p.report).run(); }

void print_quarterly_list(Payroll& p) {
    if (!choose_destination(p.report)) return;
    (void)write_quarterly_list(p);
    (void)p.report.close();
}

}  // namespace books::payroll
