#include "payables/invoice_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "common/fields.h"
#include "common/menu.h"
#include "common/number_text.h"
#include "common/scrolling_list.h"
#include "payables/account_browse.h"
#include "payables/auto_invoices.h"
#include "payables/invoice_dates.h"
#include "payables/invoice_sort.h"
#include "payables/payables_files.h"
#include "payables/vendor_editor.h"

namespace books::payables {

namespace {

constexpr int record_size = static_cast<int>(InvoiceRecord::size);
constexpr int window_right = 78;  // list window: cursor columns 3 to 78
constexpr int field_row = 14;     // cursor row of the current line
constexpr int line_row = ScrollingList::current_row;

enum Field { vendor = 1, invoice_date, due_date, number, account, amount, check_number, check_date };
constexpr int fields_without_check = amount, all_fields = check_date;

// Where each field of a line is shown (zero-based column on the line's
// row) and typed (cursor column), in field order.
constexpr std::array<int, 8> shown_at = {3, 16, 23, 30, 46, 50, 64, 72};
constexpr std::array<int, 8> typed_at = {4, 17, 24, 31, 47, 52, 65, 73};
int shown_column(int field) { return shown_at[static_cast<std::size_t>(field - 1)]; }
int typed_column(int field) { return typed_at[static_cast<std::size_t>(field - 1)]; }

const CountedText<5> unpaid("     ");

std::string money_text(double v) { return format_amount_signed(v, SignRule::payables); }
// A sum in the totals table: its eleven columns and the sign, or '*' when
// wider, as the prior periods' sum follows at once.
std::string sum_text(double v) { return screen_amount_signed(v, SignRule::payables); }

class InvoiceEditor {
public:
    explicit InvoiceEditor(Payables& p)
        : p_(p), ui_(p.ui),
          list_(p.ui, window_right, [&p] { return p.invoice_count(); },
                [this](long slot, int row) { draw_line(slot, row); }) {}

    void run();

private:
    InvoiceRecord& line(long slot) { return p_.invoices[static_cast<std::size_t>(slot)]; }
    long count() const { return p_.invoice_count(); }
    const VendorRecord& vendor_at(long slot) const {
        return p_.vendors[static_cast<std::size_t>(slot >= 1 && slot <= p_.vendor_count() ? slot : 0)];
    }

    void draw_screen();
    void draw_line(long slot, int row);
    void show_field(long slot, int field);
    void show_current(long slot) {
        list_.blank_current_line();
        draw_line(slot, line_row);
    }
    void show_legend();
    void prompt(std::initializer_list<std::string> lines) {
        ui_.clear_prompt_area();
        show_prompt_lines(ui_, 20, lines);
    }

    void add_mode();
    void insert();
    bool field_sequence(long slot, bool changing);
    bool edit_field(long slot, int field);
    bool account_field(InvoiceRecord& r);
    void change();
    void remove();
    void select();
    void enter_check();
    void auto_invoices();
    void find();
    void totals(bool one_vendor);
    void sort();

    Payables& p_;
    Ui& ui_;
    ScrollingList list_;
    bool enter_check_ = false;
};

void InvoiceEditor::draw_screen() {
    list_.open_screen(3, "Vendor      Invoice Due    Invoice        Account  Invoice      Check", 3,
                      "Code        Date    Date   Number         Number   Amount     Num   Date", 79);
}

void InvoiceEditor::draw_line(long slot, int row) {
    const InvoiceRecord& r = line(slot);
    const std::array<std::string, 8> cells = {
        r.vendor_code.str(), r.invoice_date.str(), r.due_date.str(),    r.number.str(),
        r.account.str(),     money_text(r.amount), r.check_field.str(), r.check_date.str(),
    };
    for (int field = vendor; field <= check_date; ++field)
        ui_.put_normal(shown_column(field), row, cells[static_cast<std::size_t>(field - 1)]);
}

void InvoiceEditor::show_field(long slot, int field) {
    const InvoiceRecord& r = line(slot);
    std::string text;
    switch (field) {
    case vendor: text = r.vendor_code.str(); break;
    case invoice_date: text = r.invoice_date.str(); break;
    case due_date: text = r.due_date.str(); break;
    case number: text = r.number.str(); break;
    case account: text = r.account.str(); break;
    case amount: text = money_text(r.amount); break;
    case check_number: text = r.check_field.str(); break;
    default: text = r.check_date.str(); break;
    }
    ui_.put_normal(shown_column(field), line_row, text);
}

void InvoiceEditor::show_legend() {
    prompt({std::string("<") + cp437::arrow_up + "> Scroll up    <Ins> Insert   <C> Change          <Home> Goto top",
            std::string("<") + cp437::arrow_down +
                "> Scroll down  <Del> Delete   <+> Resume adding   <End> Goto bottom",
            "<*> Select for Payment <F> Find Vendor <A> Auto Invoice  <E> Enter Check",
            "<S> Sort Invoices      <T> Total All   <V> Vendor Total  <Esc> To Menu"});
}

void InvoiceEditor::run() {
    draw_screen();
    add_mode();
    show_legend();
    for (;;) {
        const char key = ui_.read_key();
        switch (key) {
        case key_esc: return;
        case '*': select(); break;
        case '+': add_mode(); break;
        case '.': remove(); break;
        case '0': insert(); break;
        case '1': list_.end(); break;
        case '2': list_.down(); break;
        case '7': list_.home(); break;
        case '8': list_.up(); break;
        case 'A': case 'a': auto_invoices(); break;
        case 'C': case 'c': change(); break;
        case 'E': case 'e': enter_check(); break;
        case 'F': case 'f': find(); break;
        case 'S': case 's': sort(); break;
        case 'T': case 't': totals(false); break;
        case 'V': case 'v': totals(true); break;
        default: break;
        }
        switch (key) {
        case '+': case '0': case 'A': case 'a': case 'C': case 'c': case 'E': case 'e': case 'F': case 'f':
        case 'S': case 's': case 'T': case 't': case 'V': case 'v': show_legend(); break;
        default: break;
        }
    }
}

// New lines at the end, each a copy of the line before (its dates, number
// and account) with no amount and no check, until Esc on the vendor.
void InvoiceEditor::add_mode() {
    list_.end();
    while (!refuse_new_record(ui_, count(), record_size, invoice_limit)) {
        const long slot = count() + 1;
        InvoiceRecord r = line(slot - 1);
        r.check_field = unpaid;
        r.check_date = "    ";
        r.this_period = 1;
        p_.invoices.push_back(r);
        bool typed = false;
        UndoOnUnwind drop([&] {  // a line cut off while typed never counted: it goes
            if (!typed) p_.invoices.pop_back();
        });
        typed = field_sequence(slot, false);
        if (!typed) {
            p_.invoices.pop_back();
            list_.redraw();
            return;
        }
        count_in_vendor_totals(p_, p_.current_vendor, line(slot), 1);
        list_.current = slot + 1;
        list_.redraw();
    }
}

// A new line before the current one, a copy of the line above without its
// check. It belongs to this period unless it continues the invoice above
// (same number and date), whose period it then shares.
void InvoiceEditor::insert() {
    if (refuse_new_record(ui_, count(), record_size, invoice_limit)) return;
    const long slot = list_.current;
    InvoiceRecord r = line(slot - 1);
    r.check_field = unpaid;
    r.check_date = "    ";
    p_.invoices.insert(p_.invoices.begin() + slot, r);
    UndoOnUnwind drop([&] { p_.invoices.erase(p_.invoices.begin() + slot); });
    list_.redraw();
    list_.blank_current_line();
    if (field_sequence(slot, false)) {
        const InvoiceRecord& above = line(slot - 1);
        InvoiceRecord& added = line(slot);
        if (!(added.number == above.number) || !(added.invoice_date == above.invoice_date)) added.this_period = 1;
        count_in_vendor_totals(p_, p_.current_vendor, added, 1);
    } else {
        p_.invoices.erase(p_.invoices.begin() + slot);  // never counted
    }
    list_.redraw();
}

// The fields of a line in turn; Esc goes back one field. A new line asks
// six fields (eight for a check written by hand), a change all eight, and
// a change puts a field back as it was when it is left with Esc. True when
// the sequence ran past its last field.
bool InvoiceEditor::field_sequence(long slot, bool changing) {
    const int last = changing || enter_check_ ? all_fields : fields_without_check;
    if (!changing) line(slot).amount = 0.0;
    int field = vendor;
    while (field >= vendor && field <= last) {
        const InvoiceRecord saved = line(slot);
        const bool back = edit_field(slot, field);
        if (changing) {
            if (back) line(slot) = saved;
            show_current(slot);
        }
        list_.draw_markers();
        field += back ? -1 : 1;
    }
    return field > last;
}

// One field's prompt and entry; true when it ended with Esc.
bool InvoiceEditor::edit_field(long slot, int field) {
    InvoiceRecord& r = line(slot);
    const int column = typed_column(field);
    switch (field) {
    case vendor: {
        long chosen = p_.current_vendor;
        if (!choose_vendor(p_, field_row, column, chosen)) return true;
        r.vendor_code = vendor_at(chosen).code;
        show_field(slot, vendor);
        return false;
    }
    case invoice_date: {
        prompt({vendor_at(p_.current_vendor).name_1.str(), "Enter the invoice date",
                "or press <Esc> to reenter the vendor code"});
        const TextEntry e = text_field(ui_, 4, field_row, column);
        r.invoice_date = typed_date(r.invoice_date.view(), e.text, e.key == key_esc);
        show_field(slot, invoice_date);
        return e.key == key_esc;
    }
    case due_date: {
        prompt({"Enter the due date or the number of days", "or press <Esc> to reenter the invoice date"});
        const TextEntry e = text_field(ui_, 4, field_row, column);
        r.due_date = typed_due_date(r.due_date.view(), r.invoice_date.view(), e.text, e.key == key_esc);
        show_field(slot, due_date);
        return e.key == key_esc;
    }
    case number: {
        prompt({"Enter the invoice number or", "press <Esc> to go to reenter the due date."});
        const TextEntry e = text_field(ui_, 14, field_row, column);
        if (!e.text.empty()) r.number = e.text;
        if (e.key != key_esc) show_field(slot, number);
        return e.key == key_esc;
    }
    case account: {
        const bool back = !account_field(r);
        show_field(slot, account);
        return back;
    }
    case amount: {
        const long shown = p_.current_account <= p_.account_count() ? p_.current_account : 0;
        const AccountRecord& a = p_.accounts[static_cast<std::size_t>(shown)];
        prompt({"Enter the amount for " + a.description.str(), "press <Esc> to reenter the account number."});
        const MoneyEntry m = money_field(ui_, 9, field_row, column);
        if (m.key != 0) r.amount = m.amount;  // Esc stores zero
        if (m.key != key_esc) show_field(slot, amount);
        return m.key == key_esc;
    }
    case check_number: {
        prompt({"Enter the check number or", "press <Esc> to go to reenter the amount."});
        const TextEntry e = text_field(ui_, 5, field_row, column);
        if (!e.text.empty()) r.check_field = e.text;
        if (e.key != key_esc) show_field(slot, check_number);
        return e.key == key_esc;
    }
    default: {
        ui_.clear_prompt_area();
        show_prompt_lines(ui_, 21, {"Enter the date of the check", "or press <Esc> to reenter the check number."});
        const TextEntry e = text_field(ui_, 4, field_row, column);
        r.check_date = typed_date(r.check_date.view(), e.text, e.key == key_esc);
        show_field(slot, check_date);
        return e.key == key_esc;
    }
    }
}

// An account of the chart that takes postings: typed, the vendor's default
// on Enter, or picked with "999". False on Esc, which blanks the account.
bool InvoiceEditor::account_field(InvoiceRecord& r) {
    for (;;) {
        prompt({"Enter the account number or 999 to search accounts or",
                "<Return> for default or <Esc> to reenter the invoice number."});
        const TextEntry e = text_field(ui_, 3, field_row, typed_column(account));
        if (e.key == key_esc) break;
        if (e.text == "999") {
            const BrowseResult b =
                browse_accounts(p_, browse_account_number_prompt, {shown_column(account), line_row}, {51, line_row});
            list_.draw_markers();
            if (b.key == key_esc || b.number.empty()) break;
            r.account = b.number;
            return true;
        }
        const CountedText<3>& fallback = vendor_at(p_.current_vendor).default_account;
        if (!e.text.empty()) r.account = e.text;
        else if (!(fallback == "   ")) r.account = fallback;
        ui_.put_normal(shown_column(account), line_row, r.account.str());
        if (find_account(p_, r.account.view())) return true;
    }
    r.account = "   ";
    return false;
}

// The line's amount comes off its vendor's totals and goes, as changed, to
// the vendor it has afterwards; a cancelled change puts it back.
void InvoiceEditor::change() {
    if (!list_.on_record()) return;
    const long slot = list_.current;
    const long before = vendor_of(p_, line(slot).vendor_code);
    if (before != 0) p_.current_vendor = before;
    const InvoiceRecord original = line(slot);
    count_in_vendor_totals(p_, before, original, -1);
    // Cut off while it changes, the line stands and counts as before.
    UndoOnUnwind restore([&] {
        line(slot) = original;
        count_in_vendor_totals(p_, before, original, 1);
    });
    (void)field_sequence(slot, true);
    count_in_vendor_totals(p_, vendor_of(p_, line(slot).vendor_code), line(slot), 1);
    list_.redraw();
}

void InvoiceEditor::remove() {
    if (!list_.on_record()) return;
    const long slot = list_.current;
    const long v = vendor_of(p_, line(slot).vendor_code);
    if (v != 0) p_.current_vendor = v;
    count_in_vendor_totals(p_, v, line(slot), -1);
    p_.invoices.erase(p_.invoices.begin() + slot);
    list_.redraw();
}

// Toggles an unpaid line between selected for payment and not; a paid line
// keeps its check. Either way the next line becomes current.
void InvoiceEditor::select() {
    if (!list_.on_record()) return;
    InvoiceRecord& r = line(list_.current);
    if (r.is_unselected()) r.check_field = selected_for_payment;
    else if (r.is_selected()) r.check_field = unpaid;
    ui_.put_normal(shown_column(check_number), line_row, r.check_field.str());
    list_.down();
}

void InvoiceEditor::enter_check() {
    enter_check_ = true;
    if (list_.on_record()) insert();
    else add_mode();
    enter_check_ = false;
}

void InvoiceEditor::auto_invoices() {
    prompt({"This selection creates invoices for each Vendor with an auto bill amount,",
            "using the due date, and account number entered.", "Press escape to quit or any other key to continue."});
    if (ui_.read_key() == key_esc) return;
    const std::string month = current_month(p_);
    if (auto_invoices_made(p_, month)) {
        // A second run would bill every monthly vendor twice.
        prompt({"The automatic invoices of month " + month + " are in the books already: a second run",
                "bills every vendor with an auto bill amount twice.", "Create them again? (Y/N)"});
        ui_.beep();
        if (!ui_.read_yes()) return;
    }
    list_.end();
    std::vector<std::string> skipped;
    for (long v = 1; v <= p_.vendor_count(); ++v) {
        if (!has_auto_invoice(vendor_at(v))) continue;
        // A line without an account of the chart would post to no account.
        if (!has_auto_account(p_, vendor_at(v))) {
            skipped.push_back(trim_right(vendor_at(v).code.view()));
            continue;
        }
        if (refuse_new_record(ui_, count(), record_size, invoice_limit)) break;
        p_.invoices.push_back(auto_invoice(p_, vendor_at(v), month));
        count_in_vendor_totals(p_, v, p_.invoices.back(), 1);
        list_.current = count() + 1;
        list_.redraw();
    }
    if (skipped.empty()) return;
    std::string codes;
    for (const std::string& code : skipped) codes += (codes.empty() ? "" : ", ") + code;
    if (codes.size() > 74) codes = codes.substr(0, 71) + "...";
    prompt({"No invoice for these vendors, whose expense code is not in the chart:", codes,
            "Set their expense code in the vendor file.  Press any key to continue."});
    ui_.beep();
    (void)ui_.read_key();
}

// Stops at each line from the top whose vendor code begins with the text
// typed, until Esc; the last line examined stays current.
void InvoiceEditor::find() {
    prompt({"Enter the Vendor code to find."});
    const TextEntry e = text_field(ui_, 10, 21, 40);
    if (e.key == key_esc) return;
    const std::string text = upper_case(trim_right(e.text));
    list_.home();
    while (list_.on_record()) {
        if (line(list_.current).vendor_code.view().starts_with(text)) {
            prompt({"Press <Esc> to quit searching, or any other key to continue."});
            const char key = ui_.read_key();
            prompt({"Searching for Vendor code " + text});
            if (key == key_esc) return;
        }
        if (list_.current >= count()) return;
        list_.down();
    }
}

// The sums of all lines, or of one vendor's, by period and by payment.
void InvoiceEditor::totals(bool one_vendor) {
    CountedText<10> code;
    if (one_vendor) {
        if (list_.on_record()) {
            code = line(list_.current).vendor_code;
            if (const long v = vendor_of(p_, code); v != 0) p_.current_vendor = v;
        } else {
            code = vendor_at(p_.current_vendor).code;
        }
    }
    // [this period, prior periods] x [selected, not selected, paid]
    double sums[2][3] = {};
    for (long i = 1; i <= count(); ++i) {
        const InvoiceRecord& r = line(i);
        if (one_vendor && !(r.vendor_code == code)) continue;
        const int kind = r.is_selected() ? 0 : r.is_unselected() ? 1 : r.is_paid() ? 2 : -1;
        if (kind >= 0) sums[r.this_period == 1 ? 0 : 1][kind] += r.amount;
    }
    ui_.clear_prompt_area();
    if (one_vendor) {
        const long v = vendor_of(p_, code);
        ui_.put_normal(3, 20, "For: " + (v != 0 ? vendor_at(v).name_1.str() : code.str()));
    }
    ui_.put_normal(43, 20, "This Period   Prior Periods");
    constexpr std::array<const char*, 3> labels = {"Unpaid Invoices Selected for Payment    ",
                                                   "Unpaid Invoices Not Selected for Payment",
                                                   "Paid Invoices (Checks)                  "};
    for (int k = 0; k < 3; ++k)
        ui_.put_normal(3, 21 + k,
                       std::string(labels[static_cast<std::size_t>(k)]) + sum_text(sums[0][k]) + sum_text(sums[1][k]));
    ui_.put_normal(21, 24, "Press any key to continue.");
    (void)ui_.read_key();
}

void InvoiceEditor::sort() {
    (void)ask_and_sort_invoices(p_, SortQuestion::editor);
    list_.end();
}

}  // namespace

void invoice_editor(Payables& p) { InvoiceEditor(p).run(); }

}  // namespace books::payables
