#include "ledger/income_statement.h"

#include <array>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "ledger/report_date.h"
#include "ledger/report_parts.h"
#include "ledger/statement_end.h"

namespace books::ledger {

namespace {

constexpr int top_level = 6;

void heading(Ledger& l, int& line_count) {
    ReportState& r = l.report;
    if (r.without_headings) return;
    r.line(right_aligned(l.company_name, 48));
    r.line(l.params.income_title_1);
    r.line(l.params.income_title_2 + " " + l.report_date);
    r.line();
    r.line(std::string(34, ' ') + "CURRENT   CURRENT    Y-T-D     Y-T-D    PRIOR");
    r.line(std::string(34, ' ') + "AMOUNT    PERCENT    AMOUNT    PERCENT   YR %");
    r.line();
    line_count = 7;
}

// An amount and its percentage of the sales base, or blanks for either.
std::string amount_and_percent(double amount, double base) {
    if (std::fabs(amount) <= 0.001) return std::string(21, ' ');
    return joined_apart(format_amount_grouped(amount, 13),
                        std::fabs(base) > 0.001 ? format_amount_grouped(amount / base, 6) : std::string(7, ' '));
}

}  // namespace

SalesBase find_sales_base(const Ledger& l) {
    SalesBase b;
    const long n = l.account_count();
    long i = 1;
    while (i <= n && !is_profit_and_loss(l.accounts[static_cast<std::size_t>(i)])) ++i;
    b.first_profit_and_loss = i;
    Real48 current, ytd;
    for (; i <= n; ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        if (class_char(a) != '3') continue;
        current -= a.current_balance;
        ytd -= a.ytd_balance;
    }
    b.current = Real48(current / 100.0);
    b.year_to_date = Real48(ytd / 100.0);
    return b;
}

bool write_income_statement(Ledger& l) {
    ReportState& r = l.report;
    int line_count = 0;
    heading(l, line_count);
    std::array<Real48, top_level + 1> cur_sums{}, ytd_sums{};
    const SalesBase base = find_sales_base(l);

    for (long i = base.first_profit_and_loss; i <= l.account_count(); ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        const char level_mark = level_char(a);
        int level = digit_value(level_mark);
        if (!is_digit_char(level_mark)) {
            // An underline row under the current and year-to-date amounts.
            const std::string run = make_run(10, level_mark);
            r.line(right_aligned(run, 42) + right_aligned(run, 21));
            ++line_count;
        }
        if (level == 7 || level == 8) level = 1;  // no figure of their own: plain account lines
        if (level > 1) {
            r.line();
            ++line_count;
            if (level == 9) {
                if (end_page(r, line_count)) return false;
                heading(l, line_count);
                level = 1;
            }
        }
        for (int g = level; g <= top_level; ++g) {
            cur_sums[static_cast<std::size_t>(g)] += a.current_balance;
            ytd_sums[static_cast<std::size_t>(g)] += a.ytd_balance;
        }
        double cur = cur_sums[static_cast<std::size_t>(level)];
        double ytd = ytd_sums[static_cast<std::size_t>(level)];
        if (digit_value(class_char(a)) % 2 == 1) {  // sales and other income print as positive
            cur = -cur;
            ytd = -ytd;
        }
        for (int g = 0; g <= level; ++g) cur_sums[static_cast<std::size_t>(g)] = ytd_sums[static_cast<std::size_t>(g)] = 0.0;

        const bool shown = level >= 1 && (l.params.print_zero_accounts || std::fabs(ytd) > 0.001 ||
                                          std::fabs(cur) > 0.001 || a.is_title());
        if (!shown) continue;
        std::string text = joined_apart(right_aligned(a.description.view(), 29), amount_and_percent(cur, base.current));
        text = joined_apart(text, amount_and_percent(ytd, base.year_to_date));
        if (static_cast<double>(a.prior_percent) != 0.0) text = joined_apart(text, format_amount_grouped(a.prior_percent, 7));
        r.line(text);
        ++line_count;
        if (r.on_paper()) {
            if (pause_check(r)) return false;
        } else if (r.on_screen() && line_count > r.page_length) {
            if (pause_check(r)) return false;
            line_count = 0;
        }
    }
    return !finish_statement(r, l.params.income_footer, line_count);
}

void print_income_statement(Ledger& l) {
    ReportState& r = l.report;
    ask_report_date(l);
    if (!choose_destination(r)) return;
    if (r.on_paper()) l.ui.put_prompt(32, 11, "Income Statement");
    if (write_income_statement(l)) l.menu_choice = next_entry(LedgerEntry::income_statement);
}

}  // namespace books::ledger
