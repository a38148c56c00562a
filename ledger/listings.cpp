#include "ledger/listings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/number_text.h"
#include "ledger/report_date.h"
#include "ledger/report_parts.h"

namespace books::ledger {

namespace {

constexpr std::string_view title_balances = " *           *   ";

std::string signed_amount(double value) { return format_amount_signed(value, SignRule::ledger); }

bool ask_yes(Ui& ui, std::string_view question) {
    ui.clear_inner_area();
    ui.put_prompt(17, 11, question);
    return ui.read_yes();
}

// ---- chart of accounts ----

void chart_heading(Ledger& l, bool balances, int& line_count) {
    ReportState& r = l.report;
    if (r.without_headings) return;
    r.line(right_aligned(l.company_name, 47));
    r.line(right_aligned("CHART OF ACCOUNTS LISTING", 45));
    r.line(right_aligned("AS OF ", 26) + l.report_date);
    r.line(balances ? "ACCT CODE  DESCRIPTION                  CURRENT    YEAR TO DATE"
                    : "ACCT CODE  DESCRIPTION                  ACCT CODE  DESCRIPTION");
    r.line(std::string(79, '='));
    r.line("* = title accounts");
    r.line();
    line_count = 7;
}

// One account a line with both balances, and the totals.
bool chart_with_balances(Ledger& l) {
    ReportState& r = l.report;
    int line_count = 0;
    chart_heading(l, true, line_count);
    Real48 current_total, ytd_total;
    for (long i = 1; i <= l.account_count(); ++i) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        std::string text = std::string(a.number.view()) + right_aligned(a.code.view(), 6) + "  " +
                           std::string(a.description.view());
        if (a.is_title()) {
            text += right_aligned(title_balances, 24);
        } else {
            append_apart(text, signed_amount(a.current_balance));
            append_apart(text, signed_amount(a.ytd_balance));
            current_total += a.current_balance;
            ytd_total += a.ytd_balance;
        }
        r.line(text);
        ++line_count;
        if (r.on_paper() && pause_check(r)) return false;
        if (line_count > r.page_length) {
            if (end_page(r, line_count)) return false;
            chart_heading(l, true, line_count);
        }
    }
    r.line();
    r.line(joined_apart("TOTAL ALL ACCOUNTS" + right_aligned(signed_amount(current_total), 32), signed_amount(ytd_total)));
    line_count += 2;  // the total's two lines count, so the last page also ends at line 66
    return !end_page(r, line_count);
}

// Two accounts a line, numbers, codes and descriptions only.
bool chart_two_columns(Ledger& l) {
    ReportState& r = l.report;
    int line_count = 0;
    auto entry = [&](long i, bool right) {
        const AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        const std::string number(a.number.view());
        r.write((right ? right_aligned(number, 6) : number) + (a.is_title() ? "*" : " ") +
                right_aligned(a.code.view(), 4) + "  " + std::string(a.description.view()));
    };
    return print_two_columns(r, l.account_count(), line_count, [&] { chart_heading(l, false, line_count); }, entry,
                             true);
}

// ---- transactions ----

void transaction_heading(Ledger& l, bool descriptions, std::string_view selector, int& line_count) {
    ReportState& r = l.report;
    if (r.without_headings) return;
    r.line(right_aligned(l.company_name, 50));
    r.line(right_aligned("TRANSACTION LISTING", 42));
    r.line(right_aligned("AS OF ", 29) + l.report_date);
    r.line();
    r.line(descriptions ? "   DESCRIPTION              REF #    DATE     ACCT #      AMOUNT"
                        : "REF #   DATE    ACCT #      AMOUNT          REF #   DATE    ACCT #      AMOUNT");
    r.line(std::string(79, '='));
    line_count = 7;
    if (selector != "ALL") {
        r.line("  FOR: " + l.accounts[static_cast<std::size_t>(l.found_slot)].description.str());
        line_count = 8;
    }
    r.line();
}

bool transactions_with_descriptions(Ledger& l, std::string_view selector, Real48& total, int& line_count) {
    ReportState& r = l.report;
    transaction_heading(l, true, selector, line_count);
    for (long i = 1; i <= l.transaction_count(); ++i) {
        const TransactionRecord& t = l.transactions[static_cast<std::size_t>(i)];
        r.line(joined_apart(right_aligned(t.description.view(), 24) + right_aligned(t.reference.view(), 9) +
                                right_aligned(month_of(t), 6) + "-" + std::string(day_of(t)) +
                                right_aligned(t.account.view(), 8),
                            format_amount_grouped(t.amount, 13)));
        total += t.amount;
        ++line_count;
        if (is_zero_amount(total)) {  // a balanced entry is complete
            r.line("  " + std::string(63, '-'));
            ++line_count;
        }
        if (r.on_paper() && pause_check(r)) return false;
        if (line_count > r.page_length) {
            if (end_page(r, line_count)) return false;
            transaction_heading(l, true, selector, line_count);
        }
    }
    return true;
}

bool transactions_two_columns(Ledger& l, std::string_view selector, Real48& total, int& line_count) {
    ReportState& r = l.report;
    auto entry = [&](long i, bool right) {
        const TransactionRecord& t = l.transactions[static_cast<std::size_t>(i)];
        r.write(joined_apart(right_aligned(t.reference.view(), right ? 14 : 5) + right_aligned(month_of(t), 5) + "-" +
                                 std::string(day_of(t)) + right_aligned(t.account.view(), 7),
                             format_amount_grouped(t.amount, 14)));
        total += t.amount;
    };
    return print_two_columns(
        r, l.transaction_count(), line_count, [&] { transaction_heading(l, false, selector, line_count); }, entry,
        false);
}

// Key of a transaction for the sort: description, date, reference or account.
using SortKey = std::string_view (*)(const TransactionRecord&);

SortKey sort_key_for(char choice) {
    switch (choice) {
    case 'T': return [](const TransactionRecord& t) { return t.description.view(); };
    case 'D': return [](const TransactionRecord& t) { return t.date.view(); };
    case 'C': return [](const TransactionRecord& t) { return t.reference.view(); };
    case 'A': return [](const TransactionRecord& t) { return t.account.view(); };
    default: return nullptr;
    }
}

}  // namespace

bool write_chart_listing(Ledger& l, bool balances) {
    return balances ? chart_with_balances(l) : chart_two_columns(l);
}

void print_chart_listing(Ledger& l) {
    Ui& ui = l.ui;
    ask_report_date(l);
    const bool balances = ask_yes(ui, "Do you want account balances? (Y/N)");
    if (!choose_destination(l.report)) return;
    if (l.report.on_paper()) ui.put_prompt(32, 11, "Chart of Accounts Listing");
    (void)write_chart_listing(l, balances);
}

bool write_transaction_listing(Ledger& l, std::string_view selector, bool descriptions) {
    ReportState& r = l.report;
    Real48 total;
    int line_count = 0;
    const bool finished = descriptions ? transactions_with_descriptions(l, selector, total, line_count)
                                       : transactions_two_columns(l, selector, total, line_count);
    if (!finished) return false;
    if (!r.without_headings) {
        r.line();
        r.line(joined_apart(integer_to_text(l.transaction_count(), 4) + " TRANSACTIONS", format_amount_grouped(total, 14)) +
               " NET");
        line_count += 2;
        if (end_page(r, line_count)) return false;
    }
    return true;
}

void print_transaction_listing(Ledger& l, std::string_view selector) {
    Ui& ui = l.ui;
    ask_report_date(l);
    const bool descriptions = ask_yes(ui, "Do you want transaction descriptions? (Y/N)");
    if (!choose_destination(l.report)) return;
    if (l.report.on_paper()) ui.put_prompt(32, 11, "Transaction Listing");
    if (write_transaction_listing(l, selector, descriptions))
        l.menu_choice = next_entry(LedgerEntry::transaction_listing);
}

void sort_transactions(Ledger& l) {
    Ui& ui = l.ui;
    ui.clear_inner_area();
    ui.put_prompt(27, 8, "Choices are:");
    ui.put_prompt(27, 10, "<T> Sort by Transaction Description");
    ui.put_prompt(27, 11, "<D> Sort by Date");
    ui.put_prompt(27, 12, "<C> Sort by Check Number");
    ui.put_prompt(27, 13, "<A> Sort by Account Number");
    const char choice = static_cast<char>(std::toupper(static_cast<unsigned char>(ui.read_plain_key())));
    ui.clear_inner_area();
    ui.put_prompt(35, 12, "Sorting...");
    sort_transactions_by(l, choice);
}

void sort_transactions_by(Ledger& l, char choice) {
    const SortKey key = sort_key_for(choice);
    if (key == nullptr) return;

    // Shell sort over slots 1..n; only strictly greater keys move.
    auto& t = l.transactions;
    const long n = l.transaction_count();
    auto greater = [&](long a, long b) {
        return CountedText<1>::compare_bytes(key(t[static_cast<std::size_t>(a)]), key(t[static_cast<std::size_t>(b)])) > 0;
    };
    for (long gap = n / 2; gap > 0; gap /= 2) {
        for (long i = 1; i <= n - gap; ++i) {
            long j = i;
            for (;;) {
                if (!greater(j, j + gap)) break;
                std::swap(t[static_cast<std::size_t>(j)], t[static_cast<std::size_t>(j + gap)]);
                j -= gap;
                if (j <= 0) break;
            }
        }
    }
}

}  // namespace books::ledger
