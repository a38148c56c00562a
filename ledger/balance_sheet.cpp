#include "ledger/balance_sheet.h"

#include <array>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "ledger/income_statement.h"
#include "ledger/report_date.h"
#include "ledger/report_parts.h"
#include "ledger/statement_end.h"

namespace books::ledger {

namespace {

// Levels with a meaning here: 1 amount, 2 and 3 subtotals, 4 grand total,
// 5 earnings; 9 breaks the page.
constexpr int top_level = 5;
constexpr int grand_total = 4;
constexpr int earnings = 5;

void heading(Ledger& l, int& line_count) {
    ReportState& r = l.report;
    if (r.without_headings) return;
    r.line(right_aligned(l.company_name, 57));
    r.line(right_aligned(l.params.balance_title_1, 43));
    r.line(l.params.balance_title_2 + l.report_date);
    r.line();
    r.line();
    r.line();
    line_count = 6;
}

}  // namespace

bool write_balance_sheet(Ledger& l) {
    ReportState& r = l.report;
    int line_count = 0;
    heading(l, line_count);
    std::array<Real48, top_level + 1> sums{};
    auto sum = [&](int k) -> Real48& { return sums[static_cast<std::size_t>(k)]; };
    int print_level = 1;  // that of the last line printed
    const long end = find_sales_base(l).first_profit_and_loss;

    for (long i = 1; i < end; ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        const int previous = print_level;
        const char level_mark = level_char(a);
        int level = digit_value(level_mark);
        if (level >= 6 && level <= 8) level = 1;  // no figure of their own: plain amounts
        if (level == 9) {
            if (end_page(r, line_count)) return false;
            heading(l, line_count);
            level = 1;
        }
        const bool grand = level == grand_total;
        Real48 value = a.ytd_balance;
        if (level == earnings) {
            value = -static_cast<double>(sum(earnings));
            level = 2;
        }
        for (int g = level; g <= top_level; ++g) sum(g) += value;

        const bool skipped = !l.params.print_zero_accounts && std::fabs(a.ytd_balance) <= 0.003 && !a.is_title();
        if (level >= 1 && !skipped) {
            if (previous > 2) {
                r.line();
                ++line_count;
            }
            print_level = level;
            if (grand) {
                sum(3) = sum(grand_total);
                print_level = 3;
            }
            // The account's own amount shows one column left of a subtotal
            // that collected more than it.
            if (static_cast<double>(sum(print_level)) != static_cast<double>(value)) sum(print_level - 1) = value;
            const bool liability = digit_value(class_char(a)) == 2;
            std::string text = right_aligned(a.description.view(), 29) + "  ";
            for (int column = 1; column <= print_level; ++column) {
                const double amount = liability ? -static_cast<double>(sum(column)) : static_cast<double>(sum(column));
                text += std::fabs(amount) > 0.001 ? format_amount_grouped(amount, 15) : std::string(16, ' ');
            }
            r.line(text);
            ++line_count;
            if (grand) {
                r.line(right_aligned("==========", 78));
                ++line_count;
            }
        }
        if (!is_digit_char(level_mark)) {
            r.line(right_aligned(make_run(10, level_mark), 16 * previous + 30));
            ++line_count;
        }
        for (int g = 0; g <= level; ++g) sum(g) = 0.0;
        if (r.on_paper()) {
            if (pause_check(r)) return false;
        } else if (r.on_screen() && line_count > r.page_length) {
            if (pause_check(r)) return false;
            line_count = 0;
        }
    }
    return !finish_statement(r, l.params.balance_footer, line_count);
}

void print_balance_sheet(Ledger& l) {
    ask_report_date(l);
    if (!choose_destination(l.report)) return;
    if (l.report.on_paper()) l.ui.put_prompt(32, 11, "Balance Sheet");
    (void)write_balance_sheet(l);
}

}  // namespace books::ledger
