#include "payroll/check_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/failure.h"
#include "common/fields.h"
#include "common/menu.h"
#include "common/number_text.h"
#include "payroll/change_screen.h"
#include "payroll/check_printing.h"
#include "payroll/payroll_routines.h"
#include "payroll/withholding.h"

namespace books::payroll {

namespace {

constexpr int record_size = static_cast<int>(CheckRecord::size);
constexpr char marker_up = static_cast<char>(30);  // under the slots

// Check area rows; the rules stand on the rows around it.
constexpr int area_first_row = 3, area_last_row = 18;
constexpr int slot_name_row = 13;

constexpr std::array<ScreenText, 9> area_labels = {{
    {1, 4, "Check Date"},
    {1, 5, "Name"},
    {1, 6, "Check No."},
    {1, 7, "Total Hours"},
    {1, 8, "O.T. Hours"},
    {1, 9, "Other Income"},
    {1, 10, "Non Taxable   "},
    {47, 6, "Reg Pay"},
    {47, 7, "O.T. Pay"},
}};

constexpr std::array<ScreenText, 4> employee_labels = {{
    {47, 4, "Status"},
    {64, 4, "Allow"},
    {47, 5, "Rate"},
    {64, 5, "Dept"},
}};

// The fields of a check, in the order they are typed; items 1-6 of a change.
enum Item { employee_item = 1, number_item, hours_item, overtime_item, other_item, non_taxable_item };
constexpr int last_field_item = non_taxable_item;
constexpr int item_count = 12;  // then slots 1-6

// The amount fields: what the prompt asks for and the row shown on.
struct AmountField {
    const char* what;
    int row;  // zero-based; typed one row lower in cursor coordinates
};
constexpr std::array<AmountField, 4> amount_fields = {{
    {"Total Hours", 7},
    {"Overtime Hours", 8},
    {"Other Income", 9},
    {"Non Taxable   ", 10},
}};
constexpr int amount_column = 19;

Real48& amount_of(CheckRecord& c, int item) {
    switch (item) {
    case hours_item: return c.total_hours;
    case overtime_item: return c.overtime_hours;
    case other_item: return c.other_income;
    default: return c.non_taxable;
    }
}

bool ex_employee(const EmployeeRecord& e) { return e.department == 'X' || e.department == 'x'; }

class CheckEditor {
public:
    explicit CheckEditor(Payroll& p) : p_(p), ui_(p.ui) {}
    void run();

private:
    long count() const { return p_.check_count(); }
    bool on_check() const { return current_ >= 1 && current_ <= count(); }
    CheckRecord& check() { return p_.checks[static_cast<std::size_t>(current_)]; }
    void draw_area();
    void show_header();
    void show_figures();
    void show();
    void show_employee_block();
    long next_employee(long from, int direction) const;
    char choose_employee();
    void next_number();
    char take_field(int item);
    char take_slot(int slot);
    void change();
    void change_prompt(int item);
    bool find_employee();
    void print();
    void entry_mode();
    void drop_last();
    void show_help();
    void remove();
    void totals();

    Payroll& p_;
    Ui& ui_;
    long current_ = 0;
};

void CheckEditor::draw_area() {
    for (int row = area_first_row; row <= area_last_row; ++row) ui_.put_normal(0, row, std::string(80, ' '));
    put_labels(ui_, area_labels);
    for (int k = 0; k < check_slots; ++k)
        ui_.put_prompt(9 * k + 7, slot_name_row, p_.employer.slot_names[static_cast<std::size_t>(k)]);
}

void CheckEditor::show_header() {
    ui_.put_normal(25, 1, "Check no " + std::to_string(current_) + " of " + std::to_string(count()) + "     ");
}

void CheckEditor::show_figures() {
    show_header();
    if (!on_check()) return;
    const CheckRecord& c = check();
    ui_.put_normal(21, 4, date_text(c.month, c.day, c.year));
    ui_.put_normal(21, 5, as_typed(c.employee_name.view(), 25));
    ui_.put_normal(24, 6, as_typed(c.check_number.view(), 4));
    const double amounts[] = {c.total_hours, c.overtime_hours, c.other_income, c.non_taxable};
    for (std::size_t i = 0; i < amount_fields.size(); ++i)
        ui_.put_normal(amount_column, amount_fields[i].row, amount9_text(amounts[i]));
    ui_.put_normal(59, 6, amount9_text(c.regular_pay));
    ui_.put_normal(59, 7, amount9_text(c.overtime_pay));
    for (int k = 0; k < check_slots; ++k)
        ui_.put_normal(slot_column(k), amount_row, slot_text(c.amounts[static_cast<std::size_t>(k)], k));
}

// The check area drawn afresh with the current check, if there is one.
void CheckEditor::show() {
    draw_area();
    show_figures();
}

void CheckEditor::show_employee_block() {
    if (p_.current_employee < 1 || p_.current_employee > p_.employee_count()) return;
    const EmployeeRecord& e = p_.employees[static_cast<std::size_t>(p_.current_employee)];
    put_labels(ui_, employee_labels);
    ui_.put_normal(56, 4, std::string(1, e.marital_status));
    ui_.put_normal(72, 4, std::string(1, e.allowances));
    ui_.put_normal(51, 5, amount9_text(e.pay_rate));
    ui_.put_normal(72, 5, std::string(1, e.department));
}

// One employee on from `from`, wrapping at either end and passing over
// ex-employees; 0 when every employee is one.
long CheckEditor::next_employee(long from, int direction) const {
    const long n = p_.employee_count();
    long e = from;
    for (long tries = 0; tries < n; ++tries) {
        e += direction;
        if (e > n) e = 1;
        if (e < 1) e = n;
        if (!ex_employee(p_.employees[static_cast<std::size_t>(e)])) return e;
    }
    return 0;
}

char CheckEditor::choose_employee() {
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Use the up and down arrows to find the employee name then press ENTER");
    ui_.put_prompt(3, 21, "or press <Esc> to go to the command mode.");
    long e = next_employee(p_.current_employee, 1);
    for (;;) {
        if (e == 0) {  // nobody to choose: as if Esc was pressed
            ui_.put_normal(21, 5, std::string(59, ' '));
            return key_esc;
        }
        const EmployeeRecord& shown = p_.employees[static_cast<std::size_t>(e)];
        ui_.put_normal(21, 5, as_typed(shown.name.view(), 25));
        const char key = ui_.read_key();
        if (key == '8') e = next_employee(e, -1);
        else if (key == '2') e = next_employee(e, 1);
        else if (key == key_enter || key == '+') {
            check().employee_name = shown.name;
            p_.current_employee = e;
            show_employee_block();
            return key;
        } else if (key == key_esc) {
            ui_.put_normal(21, 5, std::string(59, ' '));
            return key;
        }
    }
}

// The number after that of the check before the last one in the table,
// when that reads as a positive number and the next one still fits.
void CheckEditor::next_number() {
    const long before = count() - 1;
    if (before < 1) return;
    const auto n = text_to_integer(trim_right(p_.checks[static_cast<std::size_t>(before)].check_number.view()));
    if (!n || *n <= 0) return;
    const std::string next = std::to_string(*n + 1);
    if (next.size() <= 4) check().check_number = as_typed(next, 4);
}

// One field of the check; returns its end key.
char CheckEditor::take_field(int item) {
    if (item == employee_item) return choose_employee();
    if (item == number_item) {
        enter_prompt(ui_, "CHECK or REFERENCE NUMBER", "reenter the name.");
        const TextEntry t = text_field(ui_, 4, 7, 25);
        if (t.key == key_esc) return t.key;
        if (!t.text.empty()) check().check_number = t.text;
        else next_number();
        ui_.put_normal(24, 6, as_typed(check().check_number.view(), 4));
        return t.key;
    }
    const AmountField& f = amount_fields[static_cast<std::size_t>(item - hours_item)];
    enter_prompt(ui_, f.what, "go back.");
    const MoneyEntry m = money_field(ui_, 8, f.row + 1, amount_column + 1);
    Real48& value = amount_of(check(), item);
    if (m.key == key_esc) {
        value = 0.0;
        return m.key;
    }
    if (m.key != 0) value = m.amount;  // nothing typed keeps the value
    ui_.put_normal(amount_column, f.row, amount9_text(value));
    return m.key;
}

void CheckEditor::change_prompt(int item) {
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Use the up and down arrows to move the ");
    ui_.put_text(42, 20, ui_.settings.prompt_attr, std::string(1, item <= last_field_item ? cp437::arrow_right : marker_up));
    ui_.put_prompt(43, 20, " then <C> to change.");
    ui_.put_prompt(3, 21, "or press <Esc> to exit.");
}

// A slot typed over the computed amount; net follows, nothing else.
char CheckEditor::take_slot(int slot) {
    CheckRecord& c = check();
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Enter the amount for " + p_.employer.slot_names[static_cast<std::size_t>(slot)]);
    const MoneyEntry m = money_field(ui_, 7, 16, 9 * slot + 5);
    c.amounts[static_cast<std::size_t>(slot)] = m.amount;
    Real48 net = c.amounts[slot_gross] + c.non_taxable;
    for (std::size_t k = slot_federal; k <= last_deduction_slot; ++k) net -= c.amounts[k];
    c.amounts[slot_net] = net;
    show_figures();
    return m.key;
}

// Changes the current check item by item. Its amounts are off the totals
// while it changes and go to the employee of its name afterwards.
void CheckEditor::change() {
    const long slot = current_;
    const CheckRecord before = check();
    const bool was_posted = find_employee();
    if (was_posted) unpost_check(p_, before);
    // Cut off while it changes, the check stands and posts as before.
    UndoOnUnwind restore([&] {
        p_.checks[static_cast<std::size_t>(slot)] = before;
        current_ = slot;
        if (find_employee()) post_check(p_, before);
    });
    show_employee_block();
    auto marker_at = [](int item) {
        if (item <= number_item) return Position{20, item + 4};
        if (item <= last_field_item) return Position{19, item + 4};
        return Position{9 * item - 45, 16};
    };
    auto mark = [&](int item, bool on) {
        const Position at = marker_at(item);
        const char c = item <= last_field_item ? cp437::arrow_right : marker_up;
        ui_.put_text(at.column, at.row, on ? ui_.settings.frame_attr : ui_.settings.normal_attr,
                     std::string(1, on ? c : ' '));
    };
    int item = 1;
    change_prompt(item);
    for (;;) {
        mark(item, true);
        const char key = ui_.read_key();
        if (key == key_esc) break;
        if (key == 'C' || key == 'c') {
            p_.employer.period_reported = false;
            char end = 0;
            if (item <= last_field_item) {
                end = take_field(item);
                if (item != number_item) {
                    // Computed for the employee the check names, which is
                    // where its amounts are posted when the change ends.
                    find_check_employee(p_, check());
                    compute_check(p_, static_cast<std::size_t>(current_));
                    show_figures();
                }
            } else {
                end = take_slot(item - last_field_item);
            }
            if (end == key_esc) break;
            change_prompt(item);
            continue;
        }
        int next = item;
        if (key == '8' || key == '4') next = item > 1 ? item - 1 : 1;
        if (key == '2' || key == '6') next = item < item_count ? item + 1 : item_count;
        if (next == item) continue;
        mark(item, false);
        item = next;
        change_prompt(item);
    }
    mark(item, false);
    if (find_employee()) post_check(p_, check());
    show();
}

// Makes the current check's employee current; false when no employee has
// its name any more (the employee was deleted), so that its amounts are not
// taken from or given to the employee the search ends on.
bool CheckEditor::find_employee() {
    find_check_employee(p_, check());
    return p_.current_employee >= 1 &&
           p_.employees[static_cast<std::size_t>(p_.current_employee)].name == check().employee_name;
}

// The check's employee is made current (and shown) first when it is not.
void CheckEditor::print() {
    const bool current = p_.current_employee >= 1 && p_.current_employee <= p_.employee_count() &&
                         p_.employees[static_cast<std::size_t>(p_.current_employee)].name == check().employee_name;
    if (!current) {
        (void)find_employee();
        show_employee_block();
    }
    (void)print_check(p_, static_cast<std::size_t>(current_));
}

// The check being typed goes; the one now last is shown.
void CheckEditor::drop_last() {
    p_.checks.pop_back();
    current_ = count();
    show();
}

void CheckEditor::entry_mode() {
    for (;;) {
        draw_area();
        if (refuse_new_record(ui_, count(), record_size, check_limit)) return;
        p_.checks.push_back(p_.checks[0]);
        current_ = count();
        // A check cut off before it is computed and posted goes.
        bool posted = false;
        UndoOnUnwind drop([&] {
            if (!posted) p_.checks.pop_back();
        });
        show_header();
        // As the check will carry it, whatever way it was typed.
        ui_.put_normal(21, 4, date_text(p_.report_month, p_.report_day, p_.report_year));
        int item = employee_item;
        while (item >= employee_item && item <= last_field_item) item += take_field(item) == key_esc ? -1 : 1;
        if (item < employee_item) {
            drop_last();
            return;
        }
        compute_check(p_, static_cast<std::size_t>(current_));
        post_check(p_, check());
        posted = true;
        bool cancelled = false;
        for (bool asked = false; !asked;) {
            ui_.clear_prompt_area();
            ui_.put_prompt(3, 20, "<Return> or <+> Print this check    <X> Don`t print this check");
            ui_.put_prompt(3, 21, "<C> Change this check               <Esc> Cancel this check");
            const char key = ui_.read_key();
            switch (key) {
            case 'C': case 'c': change(); break;
            case key_enter: case '+': print(); asked = true; break;
            case 'X': case 'x': asked = true; break;
            case key_esc:
                if (find_employee()) unpost_check(p_, check());
                asked = cancelled = true;
                break;
            default: break;
            }
        }
        p_.employer.period_reported = false;
        if (cancelled) {
            drop_last();
            return;
        }
    }
}

void CheckEditor::show_help() {
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, std::string("<") + cp437::arrow_up +
                              "> Scroll up     <C> Change      <Home> Goto top      <End> Goto bottom");
    ui_.put_prompt(3, 21, std::string("<") + cp437::arrow_down + "> Scroll down   <Del> Delete    <+> Resume adding");
    ui_.put_prompt(3, 22, "<T> Total   <P> Print this Check   <Esc> To menu");
}

void CheckEditor::remove() {
    if (!on_check()) return;
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Are you sure you want to delete this check ?");
    if (!ui_.read_yes()) return;
    if (find_employee()) unpost_check(p_, check());
    p_.checks.erase(p_.checks.begin() + current_);
    p_.employer.period_reported = false;
    // The check that moved up into the place is shown; after the last check
    // the one now last, and with none left the area stays clear.
    current_ = std::min(current_, count());
    show();
}

void CheckEditor::totals() {
    std::array<double, check_slots> sums{};
    for (long i = 1; i <= count(); ++i)
        for (std::size_t k = 0; k < check_slots; ++k) sums[k] += p_.checks[static_cast<std::size_t>(i)].amounts[k];
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Tot ");
    for (int k = 0; k < check_slots; ++k)
        ui_.put_normal(slot_column(k), 21, slot_text(Real48(sums[static_cast<std::size_t>(k)]), k));
    ui_.put_prompt(3, 23, "Press any key to continue.");
    (void)ui_.read_key();
}

void CheckEditor::run() {
    if (p_.employee_count() < 1) {
        ui_.clear_inner_area();
        ui_.put_prompt(24, 13, "You must enter employees first.");
        ui_.delay(3000);
        ui_.discard_waiting_keys();
        p_.menu_choice = PayrollEntry::employees;
        return;
    }
    current_ = count();
    ui_.use_text_colours();
    ui_.clear_screen();
    ui_.hide_cursor();
    draw_rule(ui_, 0, 2, 79);
    draw_rule(ui_, 0, 19, 79);
    show();
    entry_mode();
    show_help();
    for (;;) {
        const char key = ui_.read_key();
        switch (key) {
        case key_esc:
            if (count() == 0) p_.employer.period_reported = true;
            return;
        case '+': entry_mode(); break;
        case '.': remove(); break;
        case '1': current_ = count(); show(); break;
        case '2': if (current_ < count()) { ++current_; show(); } break;
        case '7': if (count() > 0) { current_ = 1; show(); } break;
        case '8': if (current_ > 1) { --current_; show(); } break;
        case 'C': case 'c': if (on_check()) change(); break;
        case 'P': case 'p': if (on_check()) print(); break;
        case 'T': case 't': totals(); break;
        default: break;
        }
        switch (key) {
        case '+': case '.': case 'C': case 'c': case 'P': case 'p': case 'T': case 't': show_help(); break;
        default: break;
        }
    }
}

}  // namespace

void check_entry(Payroll& p) { CheckEditor(p).run(); }

}  // namespace books::payroll
