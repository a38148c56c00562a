#include "ledger/year_end.h"

#include <array>
#include <cmath>

#include "common/books_backup.h"
#include "common/fields.h"
#include "ledger/account_browse.h"
#include "ledger/closing_backup.h"
#include "ledger/income_statement.h"
#include "ledger/ledger_files.h"
#include "ledger/posting.h"

namespace books::ledger {

namespace {

int digit_at(const AccountRecord& a, std::size_t i) {
    const char c = a.code.size() > i ? a.code[i] : ' ';
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Takes the transactions in memory out of the balances, or puts them back.
void take_out_transactions(Ledger& l) {
    for (std::size_t i = 1; i < l.transactions.size(); ++i) (void)unpost(l, l.transactions[i]);
}
void put_back_transactions(Ledger& l) {
    for (std::size_t i = 1; i < l.transactions.size(); ++i) (void)post(l, l.transactions[i]);
}

// The capital account: typed, or found with the 999 browse. 0 on Esc.
long choose_capital_account(Ledger& l) {
    Ui& ui = l.ui;
    for (;;) {
        const TextEntry e = text_field(ui, 3, 16, 13);
        if (e.key == key_esc) return 0;
        if (e.text == "999" && l.account_count() > 0) {
            ui.put_prompt(9, 18, "Use the up and down arrows to find the account then press <return>");
            return browse_accounts(l, {12, 15}, {20, 15});
        }
        if (find_account(l, e.text)) return l.found_slot;
    }
}

// Prior-year percents, zeroed balances; returns the year's profit.
double close_profit_and_loss(Ledger& l) {
    std::array<Real48, 7> subtotal{};
    const SalesBase base = find_sales_base(l);
    const double sales = base.year_to_date;
    Real48 profit = 0.0;
    for (long i = base.first_profit_and_loss; i <= l.account_count(); ++i) {
        AccountRecord& a = l.accounts[static_cast<std::size_t>(i)];
        const int cls = digit_at(a, 0);
        int level = digit_at(a, 1);
        if (level > 6) level = 1;
        for (int g = level; g <= 6; ++g) subtotal[static_cast<std::size_t>(g)] += a.ytd_balance;
        double value = subtotal[static_cast<std::size_t>(level)];
        if (cls % 2 == 1) value = -value;
        for (int g = 0; g <= level; ++g) subtotal[static_cast<std::size_t>(g)] = 0.0;
        double percent = std::fabs(sales) > 0.01 ? value / sales : 0.0;
        if (std::fabs(percent) < 0.005) percent = 0.0;
        a.prior_percent = percent;
        if (!a.is_title()) {
            profit += a.ytd_balance;
            a.ytd_balance = 0.0;
            a.current_balance = 0.0;
        }
    }
    return profit;
}

}  // namespace

void close_year(Ledger& l) {
    Ui& ui = l.ui;
    ui.clear_inner_area();
    ui.put_prompt(24, 5, "Year End Closeout");
    static constexpr std::array<std::pair<int, const char*>, 5> lines = {{
        {7, "This selection will set all P & L account balances to zero,"},
        {8, "update the prior year percent to reflect the year just ended"},
        {9, "and post the profit to the capital account."},
        {12, "Enter the account number for the capital account,"},
        {13, "999 to search accounts or <Esc> to cancel."},
    }};
    for (const auto& [row, text] : lines) ui.put_prompt(9, row, text);
    ui.put_prompt(9, 10, "For " + l.company_name);

    const long capital = choose_capital_account(l);
    if (capital == 0) return;

    if (l.transaction_count() > 0) {
        ui.clear_inner_area();
        ui.beep();
        ui.put_prompt(9, 7, "There are some transactions in memory.");
        ui.put_prompt(9, 8, "If these transactions are part of the old year you must exit");
        ui.put_prompt(9, 9, "LEDRA and start a new accounting period.");
        ui.put_prompt(9, 11, "If the transactions are for the new year press C to continue.");
        const char key = ui.read_plain_key();
        if (key != 'C' && key != 'c') return;
    }
    // Nothing has changed yet: keep a copy of the books as they stand.
    std::string backup;
    if (!back_up_before_year_end(l, backup)) return;

    take_out_transactions(l);
    const double profit = close_profit_and_loss(l);
    l.accounts[static_cast<std::size_t>(capital)].ytd_balance += profit;
    put_back_transactions(l);

    ui.clear_inner_area();
    ui.put_prompt(28, 11, "All done!  Press any key.");
    show_backup_folder(ui, backup, 13);
    (void)ui.read_plain_key();
}

}  // namespace books::ledger
