#include "ledger/transaction_editor.h"

#include <cctype>
#include <string>
#include <utility>

#include "common/date_overwrite.h"
#include "common/failure.h"
#include "common/fields.h"
#include "common/menu.h"
#include "common/number_text.h"
#include "common/scrolling_list.h"
#include "ledger/account_browse.h"
#include "ledger/ledger_files.h"
#include "ledger/posting.h"
#include "ledger/transfer_import.h"

namespace books::ledger {

namespace {

constexpr int record_size = static_cast<int>(TransactionRecord::size);
constexpr int window_right = 65;  // list window: cursor columns 3 to 65
constexpr int field_row = 14;     // cursor row of the current line
constexpr int line_row = ScrollingList::current_row;

std::string signed_amount(double v) { return format_amount_signed(v, SignRule::ledger); }

// Amounts on the screen end where the usual 11 columns and the sign end,
// with the blank columns to their left as room for wider sums: a line's
// amount after the account number (column 48 stays blank), the totals
// after the heading of row 2 (column 63 stays blank). A sum wider still
// shows as '*' rather than run into the frame or the right-hand marker.
constexpr int line_amount_column = 49, totals_column = 64;
constexpr int line_amount_room = 52 + 11 - line_amount_column, totals_room = 67 + 11 - totals_column;
std::string line_amount(double v) { return screen_amount_signed(v, SignRule::ledger, line_amount_room); }
std::string total_text(double v) { return screen_amount_signed(v, SignRule::ledger, totals_room); }

int text_compare(std::string_view a, std::string_view b) {
    const auto c = CountedText<4>::compare_bytes(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

class TransactionEditor {
public:
    explicit TransactionEditor(Ledger& l)
        : l_(l), ui_(l.ui),
          list_(l.ui, window_right, [&l] { return l.transaction_count(); },
                [this](long slot, int row) { draw_transaction(slot, row); }) {}

    void run();

private:
    TransactionRecord& record(long slot) { return l_.transactions[at(slot)]; }
    void draw_screen();
    void draw_transaction(long slot, int row);
    void show_current(long slot) {
        list_.blank_current_line();
        draw_transaction(slot, line_row);
    }
    void show_totals();
    void show_help();
    void moved() { show_totals(); }

    void adding_mode();
    bool dialogue(long slot, bool changing);
    bool date_step(TransactionRecord& t);
    bool account_step(TransactionRecord& t);
    long browse_accounts();
    void complete_new(long slot);
    void change();
    void remove();
    void insert();
    void find();
    void account_totals();
    void read_payables();

    Ledger& l_;
    Ui& ui_;
    ScrollingList list_;
};

void TransactionEditor::draw_screen() {
    list_.open_screen(26, "Check             Account", 3,
                      "Description            Number    Date    Number       Amount", 77);
}

// The transaction line: each field at its column.
void TransactionEditor::draw_transaction(long slot, int row) {
    const TransactionRecord& t = record(slot);
    const std::pair<int, std::string> cells[] = {
        {3, t.description.str()}, {27, t.reference.str()}, {36, t.date.str()},
        {45, t.account.str()},    {line_amount_column, line_amount(t.amount)},
    };
    for (const auto& [column, text] : cells) ui_.put_normal(column, row, text);
}

// The group total (the run of neighbours with the current reference; on the
// empty line the group of the transaction above) and `transaction_total`.
void TransactionEditor::show_totals() {
    const long n = l_.transaction_count();
    const long c = std::min(list_.current, n);
    double group = 0;
    if (c >= 1) {
        const CountedText<5>& ref = record(c).reference;
        long first = c, last = c;
        while (first > 1 && record(first - 1).reference == ref) --first;
        while (last < n && record(last + 1).reference == ref) ++last;
        for (long i = first; i <= last; ++i) group += record(i).amount;
    }
    ui_.put_normal(totals_column, 1, total_text(group));
    ui_.put_normal(totals_column, 2, total_text(l_.transaction_total));
}

void TransactionEditor::show_help() {
    ui_.clear_prompt_area();
    show_prompt_lines(ui_, 20,
                      {std::string("<") + cp437::arrow_up +
                           "> Scroll up    <Ins> Insert     <Home> Goto top    <C> Change",
                       std::string("<") + cp437::arrow_down +
                           "> Scroll down  <Del> Delete     <End> Goto bottom  <+> Resume adding",
                       "<T> Total Acct   <S> Save Data    <F> Find           <Esc> To Menu"});
    if (l_.transfer_available) ui_.put_prompt(3, 23, "<R> Read BILRA transactions");
}

void TransactionEditor::run() {
    draw_screen();
    adding_mode();
    show_help();
    for (;;) {
        const char key = ui_.read_key();
        switch (key) {
        case key_esc:
            if (l_.transaction_count() == 0) l_.gl_printed = true;
            return;
        case '+': adding_mode(); break;
        case '.': remove(); break;
        case '0': insert(); break;
        case '1': list_.end(); moved(); break;
        case '2': list_.down(); moved(); break;
        case '7': list_.home(); moved(); break;
        case '8': list_.up(); moved(); break;
        case 'C': case 'c': change(); break;
        case 'F': case 'f': find(); break;
        case 'R': case 'r': read_payables(); break;
        case 'S': case 's':
            save_books(l_);
            break;
        case 'T': case 't': account_totals(); break;
        default: break;
        }
        switch (key) {
        case '+': case '0': case 'C': case 'c': case 'F': case 'f': case 'R': case 'r': case 'S': case 's':
        case 'T': case 't': show_help(); break;
        default: break;
        }
    }
}

// What a completed new or inserted transaction does: it counts in the
// total and posts to its account.
void TransactionEditor::complete_new(long slot) {
    const TransactionRecord& t = record(slot);
    l_.gl_printed = false;
    l_.transaction_total += t.amount;
    (void)post(l_, t);
}

void TransactionEditor::adding_mode() {
    list_.end();
    show_totals();
    while (!refuse_new_record(ui_, l_.transaction_count(), record_size, transaction_limit)) {
        // A copy of the previous transaction (the template in an empty table).
        const long slot = l_.transaction_count() + 1;
        const TransactionRecord previous = l_.transactions[at(slot - 1)];
        l_.transactions.push_back(previous);
        bool typed = false;
        // A line cut off while typed never counted nor posted: it goes.
        UndoOnUnwind drop([&] {
            if (!typed) l_.transactions.pop_back();
        });
        typed = dialogue(slot, false);
        if (!typed) {
            l_.transactions.pop_back();
            list_.redraw();
            show_totals();
            return;
        }
        complete_new(slot);
        list_.current = slot + 1;
        list_.redraw();
        show_totals();
    }
}

// Step 3: the date, typed over the end of the old one, until it is valid.
// False on Esc.
bool TransactionEditor::date_step(TransactionRecord& t) {
    for (;;) {
        enter_prompt(ui_, "DATE", "reenter the reference number.");
        const TextEntry e = text_field(ui_, 4, field_row, 37);
        list_.draw_markers();
        if (e.key == key_esc) return false;
        if (!e.text.empty()) t.date = overwrite_date(t.date.view(), e.text);
        ui_.put_normal(36, line_row, t.date.str());
        if (valid_date(t.date.view())) return true;
        ui_.clear_prompt_area();
        show_prompt_lines(ui_, 20,
                          {"Invalid date - must be month and date - ie. 0601 for June 1.", "Press any key to continue."});
        ui_.discard_waiting_keys();
        ui_.beep();
        (void)ui_.read_key();
    }
}

// The 999 browse over the chart (title accounts passed over), shown on the
// current line. Returns the chosen slot, or 0 for Esc, also at once when
// every account is a title account: there is nothing to choose from.
long TransactionEditor::browse_accounts() {
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Use the up and down arrows to find the account then press <return>");
    const long slot = ledger::browse_accounts(l_, {45, line_row}, {52, line_row});
    ui_.con.go_to(50, line_row + 1);
    ui_.con.clear_to_end_of_line();
    list_.draw_markers();
    return slot;
}

// Step 4: an account of the chart that takes postings. False on Esc.
bool TransactionEditor::account_step(TransactionRecord& t) {
    enter_prompt(ui_, "ACCOUNT NUMBER or 999 to search accounts", "reenter the date.");
    for (;;) {
        const TextEntry e = text_field(ui_, 3, field_row, 46);
        list_.draw_markers();
        if (e.key == key_esc) return false;
        if (e.text == "999" && l_.account_count() > 0) {
            const long slot = browse_accounts();
            if (slot == 0) {
                t.account = "   ";
                return false;
            }
            t.account = l_.accounts[at(slot)].number;
            return true;
        }
        if (!e.text.empty()) t.account = e.text;
        else ui_.put_normal(45, line_row, t.account.str());
        if (find_posting_account(l_, t.account.view())) return true;
        ui_.beep();
        ui_.clear_prompt_area();
        show_prompt_lines(ui_, 20,
                          {"No such account in the chart of accounts.",
                           "Enter an account number or 999 to search accounts or", "press <Esc> to reenter the date."});
        ui_.discard_waiting_keys();
    }
}

// The transaction dialogue, steps 1 to 5; Esc goes back one step, Esc at
// the first step cancels (false). A change takes a copy of the record
// before each step and restores it on Esc, has neither the automatic
// reference number nor the balancing amount, and when cancelled puts the
// record back as it was before the change.
bool TransactionEditor::dialogue(long slot, bool changing) {
    const TransactionRecord original = record(slot);
    if (!changing) record(slot).amount = 0.0;
    int step = 1;
    while (step >= 1 && step <= 5) {
        const TransactionRecord copy = record(slot);
        TransactionRecord& t = record(slot);
        bool back = false;
        switch (step) {
        case 1: {
            enter_prompt(ui_, "DESCRIPTION", "go to the command mode.");
            const TextEntry e = text_field(ui_, 21, field_row, 4);
            back = e.key == key_esc;
            if (!e.text.empty()) t.description = e.text;
            else if (!back) ui_.put_normal(3, line_row, t.description.str());
            break;
        }
        case 2: {
            ui_.clear_prompt_area();
            enter_prompt(ui_, "CHECK or REFERENCE NUMBER", "reenter the description");
            const TextEntry e = text_field(ui_, 5, field_row, 28);
            back = e.key == key_esc;
            if (!e.text.empty()) t.reference = e.text;
            else if (e.key == '+' && !changing) t.reference = next_reference(t.reference);
            ui_.put_normal(27, line_row, t.reference.str());
            break;
        }
        case 3: back = !date_step(t); break;
        case 4: back = !account_step(t); break;
        case 5: {
            const AccountRecord& a = l_.accounts[at(l_.found_slot)];
            enter_prompt(ui_, "AMOUNT for " + a.description.str(), "reenter the account number.");
            const MoneyEntry m = money_field(ui_, 10, field_row, 53);
            back = m.key == key_esc;
            if (m.key != 0) {
                t.amount = m.amount;
            } else if (!changing) {  // the amount that brings all transactions to zero
                t.amount = -l_.transaction_total;
                ui_.put_normal(line_amount_column, line_row, line_amount(t.amount));
            }
            break;
        }
        default: break;
        }
        if (back && changing) record(slot) = copy;
        if (changing) show_current(slot);
        list_.draw_markers();
        step += back ? -1 : 1;
    }
    if (step > 5) return true;
    if (changing) record(slot) = original;
    return false;
}

void TransactionEditor::change() {
    if (!list_.on_record()) return;
    const long slot = list_.current;
    const TransactionRecord before = record(slot);
    (void)unpost(l_, before);
    l_.transaction_total -= before.amount;
    // Cut off while it changes, the transaction counts and posts as before.
    UndoOnUnwind restore([&] {
        record(slot) = before;
        (void)post(l_, before);
        l_.transaction_total += before.amount;
    });
    show_totals();
    (void)dialogue(slot, true);
    // Completed or cancelled, the transaction counts and posts again.
    l_.gl_printed = false;
    (void)post(l_, record(slot));
    l_.transaction_total += record(slot).amount;
    list_.redraw();
    show_totals();
}

void TransactionEditor::remove() {
    if (!list_.on_record()) return;
    const long slot = list_.current;
    l_.transaction_total -= record(slot).amount;
    (void)unpost(l_, record(slot));
    l_.transactions.erase(l_.transactions.begin() + slot);
    list_.redraw();
    show_totals();
}

void TransactionEditor::insert() {
    if (refuse_new_record(ui_, l_.transaction_count(), record_size, transaction_limit)) return;
    const long slot = list_.current;
    // A copy of the transaction above (the template at the top).
    const TransactionRecord above = l_.transactions[at(slot - 1)];
    l_.transactions.insert(l_.transactions.begin() + slot, above);
    UndoOnUnwind drop([&] { l_.transactions.erase(l_.transactions.begin() + slot); });
    list_.redraw();
    list_.blank_current_line();
    if (dialogue(slot, false)) complete_new(slot);
    else l_.transactions.erase(l_.transactions.begin() + slot);  // never counted nor posted
    list_.redraw();
    show_totals();
}

void TransactionEditor::find() {
    ui_.clear_prompt_area();
    show_prompt_lines(ui_, 20,
                      {"Search for:", "<T> Transaction Description", "<D> Date", "<C> Check Number",
                       "<A> Account Number"});
    const char field = static_cast<char>(std::toupper(static_cast<unsigned char>(ui_.read_key())));
    if (field != 'T' && field != 'D' && field != 'C' && field != 'A') return;
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Enter the characters to search for");
    const std::string text = trim_right(text_field(ui_, 21, 21, 43).text);

    list_.home();
    show_totals();
    // The list is drawn only where the search stops (nothing is seen in
    // between), so a search costs one pass over the transactions.
    auto go_to = [&](long slot) {
        list_.current = slot;
        list_.redraw();
        show_totals();
    };
    const long n = l_.transaction_count();
    for (long slot = 1; slot <= n && !text.empty(); ++slot) {
        const TransactionRecord& t = record(slot);
        const std::string_view value = field == 'T' ? t.description.view()
                                       : field == 'D' ? t.date.view()
                                       : field == 'C' ? t.reference.view()
                                                      : t.account.view();
        if (value.find(text) == std::string_view::npos) continue;
        go_to(slot);
        ui_.clear_prompt_area();
        ui_.put_prompt(3, 20, "Press <Esc> to quit searching, or any other key to continue.");
        const char key = ui_.read_key();
        ui_.clear_prompt_area();
        ui_.put_prompt(3, 20, "Searching for " + text);
        if (key == key_esc) return;
    }
    if (n > 0) go_to(n);  // the last one examined
}

void TransactionEditor::account_totals() {
    const std::string own = list_.on_record() ? record(list_.current).account.str() : std::string();
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Enter the Account Number to total or press return for " + own);
    const TextEntry e = text_field(ui_, 3, 21, 64);
    const std::string number = e.text.empty() ? own : e.text;
    const bool found = find_posting_account(l_, number);
    ui_.clear_prompt_area();
    if (found) {
        const AccountRecord& a = l_.accounts[at(l_.found_slot)];
        show_prompt_lines(ui_, 20,
                          {"Account Number " + a.number.str() + "  " + a.description.str(),
                           "Current Total is:      " + signed_amount(a.current_balance),
                           "Year to Date Total is: " + signed_amount(a.ytd_balance)});
    } else {
        ui_.put_prompt(3, 20, "Account not Found");
    }
    ui_.put_prompt(3, 23, "Press any key to continue");
    (void)ui_.read_key();
}

void TransactionEditor::read_payables() {
    if (read_transfer_file(l_) == ImportResult::already_read) return;  // nothing changed: stay put
    list_.end();
    show_totals();
}

}  // namespace

CountedText<5> next_reference(const CountedText<5>& reference) {
    const std::string text = trim_right(reference.view());
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return reference;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i == text.size()) return reference;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return reference;
        value = value * 10 + (text[i] - '0');
    }
    if (negative || value <= 0) return reference;
    std::string next = std::to_string(value + 1);
    next.resize(5, ' ');
    return CountedText<5>(next);
}

bool valid_date(std::string_view date) {
    const std::string_view month = date.substr(0, std::min<std::size_t>(2, date.size()));
    const std::string_view day = date.size() > 2 ? date.substr(2, 2) : std::string_view();
    return text_compare(month, "01") >= 0 && text_compare(month, "12") <= 0 && text_compare(day, "01") >= 0 &&
           text_compare(day, "99") <= 0;
}

void transaction_editor(Ledger& l) { TransactionEditor(l).run(); }

}  // namespace books::ledger
