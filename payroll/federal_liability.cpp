#include "payroll/federal_liability.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "common/report_output.h"
#include "payroll/direct_printing.h"
#include "payroll/history_checks.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

namespace {

// Liability by deposit period (1-8) and month of the quarter (1-3); index 0
// of each is unused.
using LiabilityTable = std::array<std::array<Real48, 4>, 9>;

// The last day of each deposit period 1-7; later days are period 8.
constexpr std::array<int, 7> period_ends = {3, 7, 11, 15, 19, 22, 25};

// The table, its month totals and the quarter's total; returns the number of
// lines written.
int write_table(ReportState& out, const LiabilityTable& table) {
    std::array<Real48, 4> months{};
    Real48 quarter;
    out.line();
    out.line("Form 941 Liability by Paydate:");
    out.line();
    for (int period = 1; period <= 8; ++period) {
        std::string line;
        for (int month = 1; month <= 3; ++month) {
            const char letter = static_cast<char>(64 + 8 * (month - 1) + period);
            const Real48 cell = table[static_cast<std::size_t>(period)][static_cast<std::size_t>(month)];
            line += right_aligned(std::string(1, letter), 6) + right_aligned(amount9_text(cell), 12);
            months[static_cast<std::size_t>(month)] += cell;
        }
        out.line(line);
    }
    out.line();
    std::string sums;
    for (int month = 1; month <= 3; ++month) {
        sums += right_aligned(amount9_text(months[static_cast<std::size_t>(month)]), 18);
        quarter += months[static_cast<std::size_t>(month)];
    }
    out.line(sums);
    out.line(right_aligned("Total 941: ", 44) + amount9_text(quarter));
    return 3 + 8 + 2 + 1;
}

// Adds a check to the table of the quarter whose last month is
// `last_month`; a check of another month is left out, whatever its year.
void tally_liability(LiabilityTable& table, int last_month, const CheckRecord& check) {
    const int month = check.month;
    if (month < last_month - 2 || month > last_month) return;
    const auto q = static_cast<std::size_t>(month - last_month + 3);
    const auto period = static_cast<std::size_t>(deposit_period(check.day));
    table[period][q] += check.amounts[slot_federal] + 2 * check.amounts[first_deduction_slot];
}

// The liability of the checks of the history files and the period in the
// quarter (1-4); nothing when a history file cannot be read (as told).
std::optional<LiabilityTable> liability_table(Payroll& p, int quarter) {
    const auto history = read_history_periods(p);
    if (!history) return std::nullopt;
    const int last_month = 3 * quarter;
    LiabilityTable table{};
    for (const HistoryPeriod& period : *history)
        for (const CheckRecord& c : period.checks) tally_liability(table, last_month, c);
    for (std::size_t i = 1; i < p.checks.size(); ++i) tally_liability(table, last_month, p.checks[i]);
    return table;
}

}  // namespace

int deposit_period(int day) {
    for (std::size_t i = 0; i < period_ends.size(); ++i)
        if (day >= 1 && day <= period_ends[i]) return static_cast<int>(i) + 1;
    return 8;
}

bool write_federal_liability(Payroll& p) {
    const int month = p.report_month >= 1 && p.report_month <= 12 ? p.report_month : 1;
    const auto table = liability_table(p, (month - 1) / 3 + 1);
    if (!table) return false;
    (void)end_page(p.report, write_table(p.report, *table));
    return true;
}

void show_federal_liability(Payroll& p) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    ui.put_prompt(26, 12, "Enter the Quarter (1,2,3 or 4)");
    char key = 0;
    do key = ui.read_key();
    while (key < '1' || key > '4');
    ui.put_prompt(26, 12, "Calculating Tax Liability      ");
    const auto table = liability_table(p, key - '0');
    if (!table) return;

    ReportState& out = p.report;
    out.open_screen();
    (void)write_table(out, *table);
    ui.put_prompt(9, 23, "Do you want a printed copy? (Y/N)");
    if (std::toupper(static_cast<unsigned char>(ui.read_key())) == 'Y') {
        out.open_printer(payroll_print_form(p.employer));
        // The page ends after the lines written, so the next job starts at
        // the top of a form.
        (void)end_page(out, write_table(out, *table));
    }
    (void)out.close();
}

}  // namespace books::payroll
