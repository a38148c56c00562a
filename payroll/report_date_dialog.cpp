#include "payroll/report_date_dialog.h"

#include <algorithm>

#include "common/fields.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The first day of a quarter and the payday or so after it: the time to
// start a new quarter before the first checks.
bool reminder_due(const Payroll& p) {
    const int paydays = p.employer.paydays_per_year;
    if (paydays < 1) return false;  // no pay period length to measure by
    const int m = p.report_month;
    if (m != 1 && m != 4 && m != 7 && m != 10) return false;
    if (p.report_day > 365 / paydays + 1 || p.check_count() > 0) return false;
    double quarter_gross = 0;
    for (std::size_t i = 1; i < p.employees.size(); ++i) quarter_gross += p.employees[i].quarter_to_date[slot_gross];
    return !is_zero_amount(quarter_gross);
}

}  // namespace

DateNumbers read_date_numbers(std::string_view text) {
    std::size_t i = 0;
    auto next = [&] {
        while (i < text.size() && !is_digit(text[i])) ++i;
        long n = 0;
        for (; i < text.size() && is_digit(text[i]); ++i) n = std::min(n * 10 + (text[i] - '0'), 999999999L);
        return n;
    };
    DateNumbers d;
    d.month = next();
    d.day = next();
    d.year = next();
    return d;
}

std::string todays_report_date(Payroll& p) {
    const Date today = p.ui.platform.today();
    return date_text(today.month, today.day, today.year);
}

bool set_report_date(Payroll& p, const std::string& text) {
    const DateNumbers d = read_date_numbers(text);
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
    p.report_date = text;
    p.report_month = static_cast<int>(d.month);
    p.report_day = static_cast<int>(d.day);
    p.report_year = year_in_century(d.year);
    return true;
}

void report_date_dialog(Payroll& p) {
    Ui& ui = p.ui;
    for (;;) {
        ui.clear_inner_area();
        if (p.report_date.empty()) p.report_date = todays_report_date(p);
        ui.put_prompt(18, 10, "Input the Report Date");
        ui.put_prompt(18, 12, "or press return to enter " + p.report_date);
        const TextEntry entry = text_field(ui, static_cast<int>(report_date_length), 11, 44);
        if (set_report_date(p, entry.text.empty() ? p.report_date : entry.text)) break;
    }

    ui.put_prompt(18, 14, "Input a memo line to print on the check stubs.");
    p.memo = trim_right(text_field(ui, 40, 17, 19).text);

    if (reminder_due(p)) {
        ui.clear_inner_area();
        ui.put_prompt(22, 12, std::string("You may wish to start a new ") + (p.report_month == 1 ? "year" : "quarter") + " now.");
        ui.put_prompt(27, 23, "Press any key to continue.");
        p.menu_choice = PayrollEntry::new_quarter;
        (void)ui.read_plain_key();
    } else {
        p.menu_choice = PayrollEntry::checks;
    }
}

}  // namespace books::payroll
