#include "payables/vendor_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "common/fields.h"
#include "common/menu.h"
#include "common/number_text.h"
#include "common/scrolling_list.h"
#include "payables/account_browse.h"
#include "payables/payables_files.h"

namespace books::payables {

namespace {

constexpr int record_size = static_cast<int>(VendorRecord::size);
constexpr int add_mode_fields = 8;
constexpr int code_field = 3, account_field = 6, auto_amount_field = 7, due_day_field = 8;
// The code a new vendor holds until one is entered: it sorts after every
// code that can be typed.
constexpr std::string_view unset_code = "~~~~~~~~~~";
constexpr const char* go_back = "press <Esc> to go back.";

enum class Kind { text31, code, account, amount, day };

// Each field: its label and row (zero-based), the column of its value, the
// first prompt line, and the cursor column of its entry (one row below the
// value's zero-based row). An amount is shown over the cells of its entry
// field of 11 digits: twelve columns and the sign, so 123456789.01 fits and
// no digit of the entry stays beside the amount. A name or address line
// and an amount name the member they edit; the code, the account and the
// day are the vendor's one member of their kind.
struct Field {
    const char* label;
    int row;
    int value_column;
    int entry_column;
    Kind kind;
    const char* prompt;
    CountedText<31> VendorRecord::*text = nullptr;
    Real48 VendorRecord::*amount = nullptr;
};
using V = VendorRecord;
constexpr auto fields = std::to_array<Field>({
    {"Vendor Name 1", 4, 21, 22, Kind::text31, "Enter the first line of the Vendor name or", &V::name_1},
    {"Vendor Name 2", 5, 21, 22, Kind::text31, "Enter the second line of the Vendor name or", &V::name_2},
    {"Vendor Code", 6, 21, 22, Kind::code, "Enter the Vendor code or"},
    {"Street Address", 7, 21, 22, Kind::text31, "Enter the street address or", &V::street},
    {"City State & Zip", 8, 21, 22, Kind::text31, "Enter the city, state & zip or", &V::city},
    {"Default Acct No.", 11, 32, 33, Kind::account, ""},
    {"Auto Invoice Amt", 12, 23, 24, Kind::amount, "Enter the auto invoice amount or", nullptr, &V::auto_amount},
    {"Auto Invoice Date", 13, 33, 34, Kind::day, "Enter the day of the month this payment is due"},
    {"YTD Invoices", 14, 23, 24, Kind::amount, "Enter the year to date invoices or", nullptr, &V::ytd_invoices},
    {"YTD Checks Written", 15, 23, 24, Kind::amount, "Enter the year to date checks or", nullptr, &V::ytd_checks},
});
constexpr int field_count = static_cast<int>(fields.size());
const Field& field(int n) { return fields[static_cast<std::size_t>(n - 1)]; }

// Every line and amount names its member, and no other field names one.
constexpr bool members_match_kinds() {
    for (const Field& f : fields)
        if ((f.text != nullptr) != (f.kind == Kind::text31) || (f.amount != nullptr) != (f.kind == Kind::amount))
            return false;
    return true;
}
static_assert(members_match_kinds());
static_assert(fields[code_field - 1].kind == Kind::code && fields[account_field - 1].kind == Kind::account &&
              fields[auto_amount_field - 1].kind == Kind::amount && fields[due_day_field - 1].kind == Kind::day);

CountedText<31>& text_of(VendorRecord& v, int n) { return v.*field(n).text; }
Real48& amount_of(VendorRecord& v, int n) { return v.*field(n).amount; }

// A stored text shown over the whole width of its field.
// A code as the look-ups compare it: without trailing blanks, but never
// shorter than one character.
std::string_view code_key(std::string_view code) {
    std::string_view key = code.substr(0, code.find_last_not_of(' ') + 1);
    return key.empty() ? code.substr(0, 1) : key;
}

bool begins_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Name line 1 without its first blank, cut to ten characters, upper case:
// ACME SUPPLY suggests ACMESUPPLY.
std::string suggested_code(const VendorRecord& v) {
    std::string name = v.name_1.str();
    if (const auto blank = name.find(' '); blank != std::string::npos) name.erase(blank, 1);
    return upper_case(as_typed(name, 10));
}

std::string money_text(double v) { return format_amount_signed(v, SignRule::payables); }
constexpr int amount_digits = 11;
std::string field_amount_text(double v) { return format_amount_signed(v, SignRule::payables, amount_digits + 1); }

class VendorEditor {
public:
    explicit VendorEditor(Payables& p) : p_(p), ui_(p.ui) {}
    void run();

private:
    VendorRecord& vendor(long slot) { return p_.vendors[static_cast<std::size_t>(slot)]; }
    long count() const { return p_.vendor_count(); }
    bool has_shown_vendor() const { return position_ >= 1 && position_ <= count(); }

    void draw_screen();
    void show(long slot);
    void show_value(long slot, int n);
    void show_legend();
    void prompt_lines(std::string_view first, std::string_view second);

    void add_mode();
    bool field_sequence(long slot);
    bool edit_field(long slot, int n);
    bool text_entry(long slot, int n);
    bool code_entry(long slot);
    bool account_entry(long slot);
    bool amount_entry(long slot, int n);
    bool clashes(std::string_view candidate, long editing) const;

    void change_mode();
    void draw_pointer(int n);
    void remove();
    void goto_vendor();
    void totals();
    void zero_all();
    void follow(const CountedText<10>& code);

    Payables& p_;
    Ui& ui_;
    long position_ = 0;
    int pointer_row_ = -1;
};

void VendorEditor::draw_screen() {
    ui_.use_text_colours();
    ui_.clear_screen();
    ui_.hide_cursor();
    const std::string rule = make_run(78, cp437::guillemet_right);
    ui_.put_text(0, 2, ui_.settings.frame_attr, rule);
    ui_.put_text(0, 19, ui_.settings.frame_attr, rule);
    ui_.put_text(41, 3, ui_.settings.frame_attr, std::string(1, static_cast<char>(31)));
    for (const Field& f : fields) ui_.put_prompt(2, f.row, f.label);
}

// Slot 0, the blank template, stands for "no vendor".
void VendorEditor::show(long slot) {
    ui_.put_normal(25, 1,
                   "Vendor no " + std::to_string(position_) + " of " + std::to_string(count()) + make_run(6, ' '));
    for (int n = 1; n <= field_count; ++n) show_value(slot, n);
}

void VendorEditor::show_value(long slot, int n) {
    VendorRecord& v = vendor(slot);
    const Field& f = field(n);
    std::string text;
    switch (f.kind) {
    case Kind::text31: text = as_typed(text_of(v, n).view(), 31); break;
    case Kind::code: text = v.code == unset_code ? make_run(10, ' ') : as_typed(v.code.view(), 10); break;
    case Kind::account: text = as_typed(v.default_account.view(), 3); break;
    case Kind::amount: text = field_amount_text(amount_of(v, n)); break;
    case Kind::day: text = as_typed(v.auto_due_day.view(), 2); break;
    }
    ui_.put_normal(f.value_column, f.row, text);
}

void VendorEditor::prompt_lines(std::string_view first, std::string_view second) {
    ui_.clear_prompt_area();
    show_prompt_lines(ui_, 20, {std::string(first), std::string(second)});
}

void VendorEditor::show_legend() {
    ui_.clear_prompt_area();
    show_prompt_lines(ui_, 20,
                      {std::string("<") + cp437::arrow_up +
                           "> Scroll up      <C> Change      <Home> Goto top      <End> Goto bottom",
                       std::string("<") + cp437::arrow_down +
                           "> Scroll down    <Del> Delete    <+> Resume adding    <T> Total",
                       "<G> Goto Vendor    <Z> Zero YTD Balances   <Esc> Return to menu"});
}

void VendorEditor::run() {
    draw_screen();
    position_ = count();
    add_mode();
    show_legend();
    for (;;) {
        const char key = ui_.read_key();
        switch (key) {
        case key_esc: return;
        case '8':
            if (position_ > 1) show(--position_);
            break;
        case '2':
            if (position_ < count()) show(++position_);
            break;
        case '7':
            if (count() > 0) show(position_ = 1);
            break;
        case '1':
            if (count() > 0) show(position_ = count());
            break;
        case '+': add_mode(); break;
        case '.': remove(); break;
        case 'C': case 'c':
            if (has_shown_vendor()) change_mode();
            break;
        case 'G': case 'g': goto_vendor(); break;
        case 'T': case 't': totals(); break;
        case 'Z': case 'z': zero_all(); break;
        default: break;
        }
        switch (key) {
        case '+': case '.': case 'C': case 'c': case 'G': case 'g': case 'T': case 't': case 'Z': case 'z':
            show_legend();
            break;
        default: break;
        }
    }
}

// After a sort the vendor with this code becomes the current vendor again.
void VendorEditor::follow(const CountedText<10>& code) {
    for (long i = 1; i <= count(); ++i)
        if (vendor(i).code == code) p_.current_vendor = i;
}

void VendorEditor::add_mode() {
    while (!refuse_new_record(ui_, count(), record_size, vendor_limit)) {
        const long before = p_.current_vendor;
        p_.vendors.push_back(p_.vendors[0]);
        position_ = count();
        p_.current_vendor = position_;
        show(position_);
        vendor(position_).code = unset_code;
        bool typed = false;
        UndoOnUnwind drop([&] {  // a vendor cut off while typed (no code yet, unsorted) goes
            if (!typed) p_.vendors.pop_back();
        });
        typed = field_sequence(position_);
        if (!typed) {
            // A new vendor left on its first field is not kept.
            p_.vendors.pop_back();
            p_.current_vendor = before;
            position_ = count();
            break;
        }
        if (count() >= 2) {
            const CountedText<10> code = vendor(position_).code;
            sort_vendors(p_);
            follow(code);
        }
    }
    position_ = std::min(position_, count());
    show(position_);
}

// Fields 1 to 8 in turn; Esc goes back one field. True when the sequence
// ran past the last field, false when Esc left the first.
bool VendorEditor::field_sequence(long slot) {
    int n = 1;
    bool forward = true;
    while (n >= 1 && n <= add_mode_fields) {
        const bool no_account = vendor(slot).default_account == "   ";
        // Without a default account the auto invoice fields are passed over
        // in the direction of travel.
        const bool back = (n == auto_amount_field || n == due_day_field) && no_account ? !forward : edit_field(slot, n);
        forward = !back;
        n += back ? -1 : 1;
    }
    return n > add_mode_fields;
}

// One field's prompt and entry; true when it ended with Esc.
bool VendorEditor::edit_field(long slot, int n) {
    switch (field(n).kind) {
    case Kind::code: return code_entry(slot);
    case Kind::account: return account_entry(slot);
    case Kind::amount: return amount_entry(slot, n);
    case Kind::text31: case Kind::day: return text_entry(slot, n);
    }
    return true;
}

// A typed text replaces the field; an empty entry or Esc keeps it, shown again.
bool VendorEditor::text_entry(long slot, int n) {
    const Field& f = field(n);
    const bool day = f.kind == Kind::day;
    prompt_lines(f.prompt, n == 1 ? "press <Esc> to go to the command mode." : go_back);
    const TextEntry e = text_field(ui_, day ? 2 : 31, f.row + 1, f.entry_column);
    if (!e.text.empty()) {
        if (day) vendor(slot).auto_due_day = e.text;
        else text_of(vendor(slot), n) = e.text;
    }
    show_value(slot, n);
    return e.key == key_esc;
}

// Typed amounts are stored; nothing typed or Esc keeps the amount.
bool VendorEditor::amount_entry(long slot, int n) {
    const Field& f = field(n);
    prompt_lines(f.prompt, go_back);
    const MoneyEntry m = money_field(ui_, amount_digits, f.row + 1, f.entry_column);
    if (m.key != 0 && m.key != key_esc) amount_of(vendor(slot), n) = m.amount;
    show_value(slot, n);
    return m.key == key_esc;
}

// A code clashes with another vendor's when either, without trailing
// blanks, begins the other: that keeps every code look-up unambiguous.
bool VendorEditor::clashes(std::string_view candidate, long editing) const {
    const std::string_view key = code_key(candidate);
    for (long i = 1; i <= count(); ++i) {
        if (i == editing) continue;
        const std::string_view other = p_.vendors[static_cast<std::size_t>(i)].code.view();
        const std::string_view other_key = other.substr(0, other.find_last_not_of(' ') + 1);
        if (begins_with(other, key) || (!other_key.empty() && begins_with(candidate, other_key))) return true;
    }
    return false;
}

bool VendorEditor::code_entry(long slot) {
    const Field& f = field(code_field);
    prompt_lines(f.prompt, go_back);
    for (;;) {
        const TextEntry e = text_field(ui_, 10, f.row + 1, f.entry_column);
        if (e.key == key_esc) {
            show_value(slot, code_field);
            return true;
        }
        const std::string candidate = e.text.empty() ? suggested_code(vendor(slot)) : upper_case(e.text);
        if (clashes(candidate, slot)) {
            ui_.clear_prompt_area();
            ui_.beep();
            ui_.put_prompt(3, 20, "Sorry, that Vendor code has already been used.");
            continue;
        }
        vendor(slot).code = candidate;
        show_value(slot, code_field);
        return false;
    }
}

// The default expense account: a regular account of the chart, "999" to
// browse the chart, or nothing for none. Esc keeps the account.
bool VendorEditor::account_entry(long slot) {
    const Field& f = field(account_field);
    CountedText<3>& account = vendor(slot).default_account;
    for (;;) {
        prompt_lines("Enter the default expense code or 999 to search codes or", "press <Esc> to reenter the amount.");
        const TextEntry e = text_field(ui_, 3, f.row + 1, f.entry_column);
        if (e.key == key_esc) break;
        const std::string entry = e.text.empty() ? "   " : e.text;
        if (entry == "999") {
            const BrowseResult r =
                browse_accounts(p_, browse_expense_code_prompt, {f.value_column, f.row}, {37, f.row});
            if (r.key == key_esc) break;
            account = r.number;
            show_value(slot, account_field);
            return false;
        }
        if (entry == "   " || (entry > "000" && find_account(p_, entry))) {
            account = entry;
            show_value(slot, account_field);
            return false;
        }
    }
    show_value(slot, account_field);
    return true;
}

void VendorEditor::draw_pointer(int n) {
    if (pointer_row_ >= 0) ui_.put_normal(20, pointer_row_, " ");
    pointer_row_ = n == 0 ? -1 : field(n).row;
    if (n != 0) ui_.put_text(20, pointer_row_, ui_.settings.frame_attr, std::string(1, cp437::arrow_right));
}

void VendorEditor::change_mode() {
    int selected = 0;
    for (;;) {
        p_.current_vendor = position_;
        prompt_lines(std::string("Use the up and down arrows to move the ") + cp437::arrow_right + " then <C> to change.",
                     "or press <Esc> to exit.");
        selected = std::min(selected + 1, field_count);
        char key = 0;
        for (;;) {
            if (key == '8' && selected > 1) --selected;
            if (key == '2' && selected < field_count) ++selected;
            draw_pointer(selected);
            key = ui_.read_key();
            if (key == key_esc || key == 'C' || key == 'c') break;
        }
        if (key == key_esc) break;
        const CountedText<10> old_code = vendor(position_).code;
        (void)edit_field(position_, selected);
        const CountedText<10> new_code = vendor(position_).code;
        if (!(new_code == old_code)) {
            // The vendor's invoices follow it to its new code.
            sort_vendors(p_);
            follow(new_code);
            for (std::size_t i = 1; i < p_.invoices.size(); ++i)
                if (p_.invoices[i].vendor_code == old_code) p_.invoices[i].vendor_code = new_code;
            break;
        }
    }
    draw_pointer(0);
    show(position_);
}

void VendorEditor::remove() {
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Are you sure you want to delete this Vendor?");
    if (!ui_.read_yes() || !has_shown_vendor()) return;
    p_.vendors.erase(p_.vendors.begin() + position_);
    // The current vendor keeps pointing at the same vendor where it can.
    if (p_.current_vendor > position_) --p_.current_vendor;
    p_.current_vendor = std::max(1L, std::min(p_.current_vendor, count()));
    position_ = std::min(position_, count());
    show(position_);
}

void VendorEditor::goto_vendor() {
    if (choose_vendor(p_, 21, 40, position_)) show(position_);
}

void VendorEditor::totals() {
    double invoices = 0, checks = 0;
    if (has_shown_vendor()) {
        const CountedText<10>& code = vendor(position_).code;
        for (std::size_t i = 1; i < p_.invoices.size(); ++i) {
            const InvoiceRecord& r = p_.invoices[i];
            if (!(r.vendor_code == code) || r.this_period == 0) continue;
            invoices += r.amount;
            if (r.is_paid()) checks += r.amount;
        }
    }
    ui_.clear_prompt_area();
    show_prompt_lines(ui_, 20,
                      {"Total for this period:", "Invoices: " + money_text(invoices), "Checks:   " + money_text(checks)});
    ui_.put_prompt(3, 24, "Press any key to continue.");
    (void)ui_.read_key();
}

void VendorEditor::zero_all() {
    prompt_lines("This selection will set the YTD Invoices and YTD Checks to zero",
                 "for all vendors.  Do you want to proceed? (Y/N)");
    if (!ui_.read_yes()) return;
    ui_.discard_waiting_keys();
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Are you REALLY sure?");
    if (!ui_.read_yes()) return;
    for (long i = 1; i <= count(); ++i) {
        vendor(i).ytd_invoices = 0.0;
        vendor(i).ytd_checks = 0.0;
    }
    show(position_);
}

}  // namespace

void vendor_editor(Payables& p) { VendorEditor(p).run(); }

bool choose_vendor(Payables& p, int row, int column, long& slot) {
    Ui& ui = p.ui;
    if (p.menu_choice == PayablesEntry::vendors || p.menu_choice == PayablesEntry::invoices) {
        ui.clear_prompt_area();
        show_prompt_lines(ui, 20, {"Enter the Vendor code.", "or press <Esc> to go to the command mode."});
    }
    const auto code_at = [&](long i) { return p.vendors[static_cast<std::size_t>(i)].code.view(); };
    for (;;) {
        const TextEntry e = text_field(ui, 10, row, column);
        if (e.key == key_esc) return false;
        // With no current vendor to fall back on, an empty entry looks for
        // the blank template's code, which no vendor has.
        const long current = p.current_vendor >= 1 && p.current_vendor <= p.vendor_count() ? p.current_vendor : 0;
        const std::string key = e.text.empty() ? std::string(code_at(current)) : upper_case(e.text);
        ui.clear_prompt_area();
        const VendorFound f = find_vendor(p, key);
        if (!f.found) {
            ui.put_prompt(3, 20, "Code not found - try again.");
            ui.beep();
            continue;
        }
        const std::string_view k = code_key(key);
        const auto matches = [&](long i) { return i >= 1 && i <= p.vendor_count() && begins_with(code_at(i), k); };
        if (matches(f.slot - 1) || matches(f.slot + 1)) {
            ui.put_prompt(3, 20, "Duplicate codes found - try again.");
            ui.beep();
            long first = f.slot;
            while (matches(first - 1)) --first;
            constexpr int per_row = 5, rows = 4;
            for (int shown = 0; shown < per_row * rows && matches(first + shown); ++shown)
                ui.put_prompt(4 + 15 * (shown % per_row), 21 + shown / per_row, code_at(first + shown));
            continue;
        }
        p.current_vendor = f.slot;
        slot = f.slot;
        return true;
    }
}

void sort_vendors(Payables& p) {
    p.ui.put_prompt(3, 20, "  Sorting Vendors...");
    std::stable_sort(p.vendors.begin() + 1, p.vendors.end(),
                     [](const VendorRecord& a, const VendorRecord& b) { return a.code < b.code; });
}

}  // namespace books::payables
