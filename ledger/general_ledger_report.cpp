#include "ledger/general_ledger_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "ledger/report_date.h"
#include "ledger/report_parts.h"

namespace books::ledger {

namespace {

struct Run {
    Ledger& l;
    ReportState& r;
    int page = 0;
    int line_count = 0;

    // The page number advances whenever a heading is due, shown or not.
    void heading() {
        ++page;
        if (r.without_headings) return;
        r.line(l.company_name + right_aligned("GENERAL LEDGER", 19) + right_aligned("PAGE ", 30) +
               std::to_string(page));
        r.line(l.report_date);
        r.line(std::string(33, ' ') + "CHECK/     OPENING       CURRENT       CLOSING");
        r.line("DATE  ACCT.  ACCOUNT NAME        REF NO     BALANCE       PERIOD        BALANCE");
        r.line(std::string(79, '-'));
        r.line();
        line_count = 6;
    }
};

// `text` right-aligned in `width` columns, written in pieces: the report's
// longest, so its lines are not first built as strings of their own.
void write_right(ReportState& r, std::string_view text, int width) {
    static const std::string blanks(80, ' ');
    const std::size_t pad = width > static_cast<int>(text.size()) ? static_cast<std::size_t>(width) - text.size() : 0;
    r.write(std::string_view(blanks).substr(0, std::min(pad, blanks.size())));
    r.write(text);
}

// Days after "79" are opening-balance entries.
bool opens_balance(const TransactionRecord& t) { return CountedText<1>::compare_bytes(day_of(t), "79") > 0; }

// An account number as one integer that orders as the text does: its
// bytes (a missing one as 0), then its length.
std::uint32_t number_key(const CountedText<3>& number) {
    const std::string_view n = number.view();
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < 3; ++i) key = key << 8 | (i < n.size() ? static_cast<unsigned char>(n[i]) : 0u);
    return key << 8 | static_cast<std::uint32_t>(n.size());
}

struct Keyed {
    std::uint32_t key;
    long slot;
    friend bool operator<(const Keyed& a, const Keyed& b) { return a.key < b.key; }
};

// Slots of the transactions in account-number order, table order kept
// within an account, so each account finds its own without a pass over
// the whole table.
std::vector<Keyed> transactions_by_account(const Ledger& l) {
    std::vector<Keyed> slots(static_cast<std::size_t>(l.transaction_count()));
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = {number_key(l.transactions[i + 1].account), static_cast<long>(i) + 1};
    std::stable_sort(slots.begin(), slots.end());
    return slots;
}

}  // namespace

bool write_general_ledger(Ledger& l) {
    ReportState& r = l.report;
    const std::vector<Keyed> by_account = transactions_by_account(l);
    auto trn = [&](long slot) -> const TransactionRecord& { return l.transactions[static_cast<std::size_t>(slot)]; };

    Run run{l, r};
    run.heading();
    Real48 current_total, closing_total;
    for (long i = 1; i <= l.account_count(); ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        if (!a.is_title()) {
            const auto [first, last] =
                std::equal_range(by_account.begin(), by_account.end(), Keyed{number_key(a.number), 0});
            Real48 opening = a.ytd_balance;
            for (auto it = first; it != last; ++it) opening -= trn(it->slot).amount;
            r.write("BALFWD");
            write_right(r, a.number.view(), 4);
            write_right(r, a.description.view(), 28);
            r.line(format_amount_grouped(opening, 12));
            ++run.line_count;

            Real48 current, balance = opening;
            for (auto it = first; it != last; ++it) {
                const TransactionRecord& t = trn(it->slot);
                r.write(month_of(t));
                r.write("-");
                r.write(day_of(t));
                write_right(r, t.account.view(), 5);
                write_right(r, t.description.view(), 23);
                const std::string reference = right_aligned(t.reference.view(), 5);
                if (opens_balance(t)) {
                    r.write(joined_apart(reference, format_amount_grouped(t.amount, 12)));
                } else {
                    r.write(reference);
                    write_right(r, format_amount_grouped(t.amount, 13), 26);
                    current += t.amount;
                }
                r.end_line();
                balance += t.amount;
                ++run.line_count;
                if (run.line_count > r.page_length + 1) {
                    if (end_page(r, run.line_count)) return false;
                    run.heading();
                }
                // Paused after each line printed: the account's entries are
                // found by their index, so the table is not walked per account.
                if (r.on_paper() && pause_check(r)) return false;
            }
            r.line(right_aligned(format_amount_grouped(current, 13), 64) + "*" + format_amount_grouped(balance, 13));
            current_total += current;
            closing_total += balance;
            ++run.line_count;
            if (run.line_count > r.page_length) {
                if (end_page(r, run.line_count)) return false;
                run.heading();
            }
        }
        if (r.on_paper() && pause_check(r)) return false;
    }
    r.line();
    r.line(joined_apart(joined_apart(right_aligned(format_amount_grouped(closing_total - current_total, 13), 51),
                                     format_amount_grouped(current_total, 12)),
                        format_amount_grouped(closing_total, 14)));
    run.line_count += 2;
    return !end_page(r, run.line_count);
}

void print_general_ledger(Ledger& l, bool from_summary) {
    Ui& ui = l.ui;
    ReportState& r = l.report;
    ask_report_date(l);
    if (!choose_destination(r)) return;
    if (r.on_paper()) ui.put_prompt(32, 11, "General Ledger Report");
    if (!write_general_ledger(l)) return;

    l.menu_choice = next_entry(LedgerEntry::general_ledger);
    // Printed means the printer took the job: it is handed over now, and a
    // job that was only kept in a file does not count.
    if (r.on_printer() && !from_summary && r.close()) l.gl_printed = true;
}

}  // namespace books::ledger
