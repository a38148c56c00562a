#include "ledger/chart_editor.h"

#include <string>
#include <utility>
#include <vector>

#include "common/failure.h"
#include "common/fields.h"
#include "common/menu.h"
#include "common/number_text.h"
#include "common/scrolling_list.h"
#include "ledger/ledger_files.h"
#include "ledger/posting.h"

namespace books::ledger {

namespace {

constexpr int record_size = static_cast<int>(AccountRecord::size);
constexpr int window_right = 75;  // list window: cursor columns 3 to 75
constexpr int field_row = 14;     // cursor row of the current line
constexpr int line_row = ScrollingList::current_row;
constexpr const char* title_balances = " *           *   ";

// A balance in its 11 columns and sign; a wider one shows as '*', since the
// year-to-date balance stands right after the current one.
std::string signed_amount(double v) { return screen_amount_signed(v, SignRule::ledger); }

bool zero_balances(const AccountRecord& a) {
    return is_zero_amount(a.current_balance) && is_zero_amount(a.ytd_balance);
}

class ChartEditor {
public:
    explicit ChartEditor(Ledger& l)
        : l_(l), ui_(l.ui),
          list_(l.ui, window_right, [&l] { return l.account_count(); },
                [this](long slot, int row) { draw_account(slot, row); }) {}

    void run();

private:
    AccountRecord& account(long slot) { return l_.accounts[at(slot)]; }
    void draw_screen();
    void draw_account(long slot, int row);
    void show_current(long slot) {
        list_.blank_current_line();
        draw_account(slot, line_row);
    }
    void show_help();
    void adding_mode();
    bool dialogue(long slot, bool changing);
    bool number_step(long slot, bool changing);
    bool owns_transactions(long slot);
    // Transactions moved to a new number during the current change, each
    // with the number it had before, in the order they were moved.
    std::vector<std::pair<std::size_t, CountedText<3>>> renumbered_;
    void change();
    void insert();
    void remove();
    bool may_delete(const AccountRecord& a) const;
    void totals();
    void zero_all();

    Ledger& l_;
    Ui& ui_;
    ScrollingList list_;
};

void ChartEditor::draw_screen() {
    list_.open_screen(4, "Account     Prior     Account                             Balances", 4,
                      "No.  Code     %       Description                   Current       YTD", 76);
}

// The account line: number, three blanks, code, prior year percent,
// two blanks, description; then the balances or the title stars.
void ChartEditor::draw_account(long slot, int row) {
    const AccountRecord& a = account(slot);
    ui_.put_normal(3, row,
                   a.number.str() + "   " + a.code.str() + format_amount_grouped(a.prior_percent, 9) + "  " +
                       a.description.str());
    if (a.is_title()) ui_.put_normal(57, row, title_balances);
    else ui_.put_normal(50, row, signed_amount(a.current_balance) + signed_amount(a.ytd_balance));
}

void ChartEditor::show_help() {
    ui_.clear_prompt_area();
    show_prompt_lines(ui_, 20,
                      {std::string("<") + cp437::arrow_up +
                           "> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top",
                       std::string("<") + cp437::arrow_down +
                           "> Scroll down  <Del> Delete   <+> Resume adding   <End> Goto bottom",
                       "<T> Total        <Z> Zero Balances    <Esc> Return to menu"});
}

void ChartEditor::run() {
    draw_screen();
    adding_mode();
    show_help();
    for (;;) {
        const char key = ui_.read_key();
        switch (key) {
        case key_esc: sort_chart(l_); return;
        case '+': adding_mode(); break;
        case '.': remove(); break;
        case '0': insert(); break;
        case '1': list_.end(); break;
        case '2': list_.down(); break;
        case '7': list_.home(); break;
        case '8': list_.up(); break;
        case 'C': case 'c': change(); break;
        case 'T': case 't': totals(); break;
        case 'Z': case 'z': zero_all(); break;
        default: break;
        }
        switch (key) {
        case '+': case '.': case '0': case 'C': case 'c': case 'T': case 't': case 'Z': case 'z': show_help(); break;
        default: break;
        }
    }
}

// New accounts are typed on the empty line after the last one.
void ChartEditor::adding_mode() {
    list_.end();
    while (!refuse_new_record(ui_, l_.account_count(), record_size, account_limit)) {
        const AccountRecord blank = l_.accounts[0];
        l_.accounts.push_back(blank);
        const long slot = l_.account_count();
        bool typed = false;
        UndoOnUnwind drop([&] {  // an account cut off while typed goes
            if (!typed) l_.accounts.pop_back();
        });
        typed = dialogue(slot, false);
        if (!typed) {
            l_.accounts.pop_back();
            list_.redraw();
            return;
        }
        list_.current = slot + 1;  // the new account moves above the current line
        list_.redraw();
    }
}

// Step 1 of the account dialogue: a number that no other account has.
// False when the user pressed Esc.
bool ChartEditor::number_step(long slot, bool changing) {
    enter_prompt(ui_, "ACCOUNT NUMBER", "go to the command mode.");
    for (;;) {
        const TextEntry e = text_field(ui_, 3, field_row, 4);
        list_.draw_markers();
        if (e.key == key_esc) return false;
        AccountRecord& a = account(slot);
        const CountedText<3> number = e.text.empty() ? a.number : CountedText<3>(e.text);
        ui_.put_normal(3, line_row, number.str());
        bool taken = false;
        for (long i = 1; i <= l_.account_count() && !taken; ++i) taken = i != slot && account(i).number == number;
        if (taken) {
            ui_.beep();
            ui_.put_prompt(3, 23, "That account already exists.");
            continue;
        }
        if (changing && !(number == a.number) && owns_transactions(slot)) {
            // The account's transactions follow it to its new number.
            for (std::size_t i = 1; i < l_.transactions.size(); ++i) {
                if (!(l_.transactions[i].account == a.number)) continue;
                renumbered_.emplace_back(i, l_.transactions[i].account);
                l_.transactions[i].account = number;
            }
        }
        a.number = number;
        return true;
    }
}

// The transactions with an account's number post to it, except when it is
// a title account and a regular account has the same number (a placeholder
// made by the import): they post to that one, and stay with it when the
// title account is renumbered.
bool ChartEditor::owns_transactions(long slot) {
    const AccountRecord& a = account(slot);
    if (!a.is_title()) return true;
    for (long i = 1; i <= l_.account_count(); ++i)
        if (i != slot && account(i).number == a.number && !account(i).is_title()) return false;
    return true;
}

// The account dialogue, steps 1 to 5; Esc goes back one step, Esc at the
// first step cancels (false). A change takes a copy of the record before
// each step and restores it on Esc; cancelled, it puts the account and its
// transactions back as they were before the change.
bool ChartEditor::dialogue(long slot, bool changing) {
    const AccountRecord original = account(slot);
    renumbered_.clear();
    if (!changing) {
        AccountRecord& a = account(slot);
        a.prior_percent = 0.0;
        a.current_balance = 0.0;
        a.ytd_balance = 0.0;
    }
    int step = 1;
    while (step >= 1 && step <= 5) {
        const AccountRecord copy = account(slot);
        bool back = false;
        switch (step) {
        case 1: back = !number_step(slot, changing); break;
        case 2: {
            enter_prompt(ui_, "ACCOUNT CODE", "reenter the account number.");
            const TextEntry e = text_field(ui_, 2, field_row, 10);
            back = e.key == key_esc;
            if (!e.text.empty()) account(slot).code = e.text;
            else if (!back) ui_.put_normal(9, line_row, account(slot).code.str());
            break;
        }
        case 3: {
            enter_prompt(ui_, "PRIOR YEAR PERCENT", "reenter the account code.");
            const MoneyEntry m = money_field(ui_, 6, field_row, 14);
            back = m.key == key_esc;
            if (m.key != 0) {
                account(slot).prior_percent = m.amount;
            } else {  // nothing typed: the percent stays, and shows so
                const double p = account(slot).prior_percent;
                ui_.put_normal(13, line_row, real_to_text(std::abs(p), 7, 2) + (p < 0 ? "-" : " "));
            }
            break;
        }
        case 4: {
            enter_prompt(ui_, "ACCOUNT DESCRIPTION", "reenter the prior year percent.");
            const TextEntry e = text_field(ui_, 27, field_row, 24);
            back = e.key == key_esc;
            if (!e.text.empty()) account(slot).description = e.text;
            else if (!back) ui_.put_normal(23, line_row, account(slot).description.str());
            break;
        }
        case 5: {
            AccountRecord& a = account(slot);
            if (!zero_balances(a)) break;  // an account with balances stays what it is
            ui_.clear_prompt_area();
            show_prompt_lines(ui_, 20,
                              {"Enter \"*\" for a title account, \"0\" for a regular account or",
                               "press <Esc> to reenter the description."});
            const TextEntry e = text_field(ui_, 1, field_row, 59);
            back = e.key == key_esc;
            if (back) break;
            // A title account stays one unless "0" is typed.
            const bool title = a.is_title() ? e.text != "0" : e.text == "*";
            const double balance = title ? real48c::title_marker() : 0.0;
            a.current_balance = balance;
            a.ytd_balance = balance;
            show_current(slot);
            break;
        }
        default: break;
        }
        if (back && changing) account(slot) = copy;
        if (changing) show_current(slot);
        list_.draw_markers();
        step += back ? -1 : 1;
    }
    if (step > 5) return true;
    if (changing) {
        account(slot) = original;
        for (auto it = renumbered_.rbegin(); it != renumbered_.rend(); ++it)
            l_.transactions[it->first].account = it->second;
        show_current(slot);
        list_.draw_markers();
    }
    return false;
}

void ChartEditor::change() {
    if (!list_.on_record()) return;
    (void)dialogue(list_.current, true);
    list_.redraw();
}

void ChartEditor::insert() {
    if (refuse_new_record(ui_, l_.account_count(), record_size, account_limit)) return;
    const long slot = list_.current;
    const AccountRecord blank = l_.accounts[0];
    l_.accounts.insert(l_.accounts.begin() + slot, blank);
    UndoOnUnwind drop([&] { l_.accounts.erase(l_.accounts.begin() + slot); });
    list_.redraw();
    list_.blank_current_line();
    if (!dialogue(slot, false)) {
        // A cancelled new account never stays, whatever its number.
        l_.accounts.erase(l_.accounts.begin() + slot);
    }
    list_.redraw();
}

bool ChartEditor::may_delete(const AccountRecord& a) const {
    if (!zero_balances(a)) return false;
    for (std::size_t i = 1; i < l_.transactions.size(); ++i)
        if (l_.transactions[i].account == a.number) return false;
    return true;
}

void ChartEditor::remove() {
    if (!list_.on_record()) return;
    if (!may_delete(account(list_.current))) {
        ui_.clear_prompt_area();
        ui_.put_prompt(3, 20, "Sorry, you cannot delete accounts with balances.");
        ui_.beep();
        ui_.delay(1400);
        return;
    }
    l_.accounts.erase(l_.accounts.begin() + list_.current);
    list_.redraw();
}

void ChartEditor::totals() {
    double current = 0, ytd = 0;
    for (long i = 1; i <= l_.account_count(); ++i) {
        const AccountRecord& a = account(i);
        if (a.is_title()) continue;
        current += a.current_balance;
        ytd += a.ytd_balance;
    }
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, is_zero_amount(current) && is_zero_amount(ytd) ? "The ledger is in balance."
                                                                           : "The ledger is out of balance by:");
    ui_.put_normal(50, 20, signed_amount(current) + signed_amount(ytd));
    ui_.put_prompt(3, 21, "Press any key to continue.");
    (void)ui_.read_key();
}

void ChartEditor::zero_all() {
    ui_.clear_prompt_area();
    ui_.beep();
    show_prompt_lines(ui_, 20,
                      {"This selection will set all balances in the chart of accounts to zero",
                       "and clear any transactions.  Are you sure you want to do this? (y/n)"});
    ui_.discard_waiting_keys();
    if (!ui_.read_yes()) return;
    ui_.beep();
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Are you REALLY sure? (y/n)");
    ui_.discard_waiting_keys();
    if (!ui_.read_yes()) return;
    for (long i = 1; i <= l_.account_count(); ++i) {
        AccountRecord& a = account(i);
        a.prior_percent = 0.0;
        if (a.is_title()) continue;
        a.current_balance = 0.0;
        a.ytd_balance = 0.0;
    }
    l_.transactions.resize(1);
    l_.transaction_total = 0;
    list_.end();
}

}  // namespace

void chart_editor(Ledger& l) { ChartEditor(l).run(); }

}  // namespace books::ledger
