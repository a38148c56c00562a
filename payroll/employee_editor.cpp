/*
 * Keeps the employee table, where index 0 holds the blank template each new employee is copied
 * from, and the employees start at 1. The table has an adding mode that types the items in order,
 * and a command mode that browses, changes, deletes, finds, totals and enters opening balances. On
 * leaving it sorts by sort code. The fields table describes each item once, with its entry
 * position, width and member accessor, so showing and typing share that one description. A name
 * change is carried into every check that names the employee, because checks find their employee
 * only by name.
 */
#include "payroll/employee_editor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/failure.h"
#include "common/fields.h"
#include "common/menu.h"
#include "payroll/change_screen.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

// Example, "John Smith": the first blank is at index 4, so p = 6, and the surname runs from "S" to
// the next blank, "Smith". The code is "Smith" + "John ", which is "SmithJohn ". With "J. Smith",
// p is 4, past the dot and its blank, and the code is "SmithJ.".
std::string sort_code_from_name(std::string_view name_text) {
    std::string name(name_text.substr(0, 25));
    name.resize(25, ' ');
    // Positions counted from 1, as the rule is written.
    std::size_t p = 0;
    // p is a 1-based position: two past a dot (skipping the blank after it), else one past the
    // first blank. A name that fills all 25 characters with neither gives p = 1.
    if (const auto dot = name.find('.'); dot != std::string::npos) p = dot + 1 + 2;
    else if (const auto blank = name.find(' '); blank != std::string::npos) p = blank + 1 + 1;
    else p = 1;
    std::string surname;
    // A blank at p (such as a second blank after the dot) or p beyond the name gives no surname.
    if (p <= name.size() && name[p - 1] != ' ') {
        // Up to the first blank at or after p; without one there is no surname.
        if (const auto end = name.find(' ', p - 1); end != std::string::npos) surname = name.substr(p - 1, end - (p - 1));
    }
    // The surname comes first, then everything before it (first name or initial). The result is
    // padded with blanks and cut to 10.
    std::string code = surname + name.substr(0, std::min(p - 1, name.size())) + std::string(9, ' ');
    return code.substr(0, 10);
}

namespace {

constexpr int record_size = static_cast<int>(EmployeeRecord::size);

// Items count from 1 so that each one indexes fields directly. item_count is the last item, the
// department.
enum Item { name = 1, street, city, sort_code, ssn, status, allowances, rate, department, item_count = department };

// The text of one member of the employee, read and replaced as typed: a
// counted text, or one character.
struct TextMember {
    // Both pointers stay null for the rate, which has no text member.
    std::string_view (*view)(const EmployeeRecord&) = nullptr;
    void (*assign)(EmployeeRecord&, std::string_view) = nullptr;
};
template <auto member>
constexpr TextMember text_member = {
    [](const EmployeeRecord& e) {
        // A char member is viewed as one character, and t[0] takes the first typed one. take_field
        // assigns only non-empty text, so t[0] exists.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e.*member)>, char>)
            return std::string_view(&(e.*member), 1);
        else
            return (e.*member).view();
    },
    [](EmployeeRecord& e, std::string_view t) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e.*member)>, char>)
            e.*member = t[0];
        else
            e.*member = t;
    }};

// The field of each item: its entry position (cursor coordinates) and
// width, what the prompt asks for, and the member it edits (the rate,
// an amount, has an entry of its own).
struct ItemField {
    const char* what;
    int column, line, width;
    TextMember member;
};
using E = EmployeeRecord;
// Entry 0 is a placeholder. column and line are cursor coordinates, one more than the zero-based
// screen positions show_item draws at.
constexpr std::array<ItemField, item_count + 1> fields = {{
    {"", 0, 0, 0, {}},
    {"EMPLOYEE NAME", 21, 5, 25, text_member<&E::name>},
    {"STREET ADDRESS", 21, 7, 25, text_member<&E::street>},
    {"CITY STATE & ZIP", 21, 9, 25, text_member<&E::city_state_zip>},
    {"SORT BY CODE", 65, 5, 10, text_member<&E::sort_code>},
    {"SOCIAL SECURITY NUMBER", 65, 7, 9, text_member<&E::ssn>},
    {"", 57, 9, 1, text_member<&E::marital_status>},  // the status has a prompt of its own
    {"allowances, or S for special withholding, E for exempt,", 73, 9, 1, text_member<&E::allowances>},
    {"Pay Rate", 54, 11, 6, {}},
    {"Dept or X for ex-employees or", 73, 11, 1, text_member<&E::department>},
}};
// Every item but the rate edits a member of its own.
constexpr bool items_have_members() {
    // Checked at compile time: exactly the rate has no member, so the text paths can call member
    // without a null check.
    for (int i = name; i <= item_count; ++i)
        if ((fields[static_cast<std::size_t>(i)].member.view == nullptr) != (i == rate)) return false;
    return true;
}
static_assert(items_have_members());
// The rate is typed 6 wide at column 54 but shown 9 wide from column 51.
constexpr int rate_column = 51;  // the rate is shown wider than it is typed

constexpr std::array<ScreenText, 12> labels = {{
    {1, 4, "Employee Name"},
    {1, 6, "Street Address"},
    {1, 8, "City State & Zip"},
    {47, 4, "Sort By"},
    {47, 6, "Social Security"},
    {47, 8, "Status"},
    {64, 8, "Allow"},
    {47, 10, "Rate"},
    {64, 10, "Dept"},
    {0, 15, "CUR"},
    {0, 16, "QTD"},
    {0, 17, "YTD"},
}};
// Rows 15, 16 and 17 hold the current period, quarter to date and year to date, in the order of
// the CUR, QTD and YTD labels.
constexpr int totals_row = 15;  // current period, then quarter and year to date

// Each slot takes 10 columns from column 4; slot 2 is at 24, with its name at 28 on row 13.
int slot_column(int k) { return 10 * k + 4; }

class EmployeeEditor {
public:
    explicit EmployeeEditor(Payroll& p) : p_(p), ui_(p.ui) {}
    void run();

private:
    long count() const { return p_.employee_count(); }
    // The employee shown: the current one, or the blank template when there is none.
    EmployeeRecord& employee() { return p_.employees[static_cast<std::size_t>(current_)]; }
    void draw_screen();
    void show();
    void show_item(Item item);
    void show_totals_rows(int first_row, const Totals& cur, const Totals& qtd, const Totals& ytd);
    void show_help();
    void prompt(Item item);
    char take_field(Item item, bool adding);
    void adding_mode();
    void change();
    void remove();
    void find();
    void totals();
    void new_balances();
    void sort();

    Payroll& p_;
    Ui& ui_;
    long current_ = 0;
};

void EmployeeEditor::draw_screen() {
    ui_.use_text_colours();
    ui_.clear_screen();
    ui_.hide_cursor();
    draw_rule(ui_, 0, 2, 79);
    draw_rule(ui_, 0, 19, 79);
    put_labels(ui_, labels);
    for (int k = 0; k < total_slots; ++k)
        ui_.put_prompt(10 * k + 8, 13, p_.employer.slot_names[static_cast<std::size_t>(k)]);
}

void EmployeeEditor::show_item(Item item) {
    const EmployeeRecord& e = employee();
    const ItemField& f = fields[static_cast<std::size_t>(item)];
    // From cursor coordinates to zero-based screen positions.
    const int column = f.column - 1, row = f.line - 1;
    if (item == rate) ui_.put_normal(rate_column, row, amount9_text(e.pay_rate));
    else ui_.put_normal(column, row, as_typed(f.member.view(e), static_cast<std::size_t>(f.width)));
}

void EmployeeEditor::show_totals_rows(int first_row, const Totals& cur, const Totals& qtd, const Totals& ytd) {
    const Totals* rows[] = {&cur, &qtd, &ytd};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < total_slots; ++k)
            ui_.put_normal(slot_column(k), first_row + r, amount9_screen_text((*rows[r])[static_cast<std::size_t>(k)]));
}

void EmployeeEditor::show() {
    // The trailing blanks clear digits left over from a longer count shown before.
    ui_.put_normal(25, 1, "Employee no " + std::to_string(current_) + " of " + std::to_string(count()) + "    ");
    for (int i = name; i <= item_count; ++i) show_item(static_cast<Item>(i));
    const EmployeeRecord& e = employee();
    show_totals_rows(totals_row, e.current_period, e.quarter_to_date, e.year_to_date);
}

void EmployeeEditor::show_help() {
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, std::string("<") + cp437::arrow_up +
                              "> Scroll up     <C> Change      <Home> Goto top      <End> Goto bottom");
    ui_.put_prompt(3, 21, std::string("<") + cp437::arrow_down +
                              "> Scroll down   <Del> Delete    <+> Resume adding    <T> Total");
    ui_.put_prompt(3, 22, "<G> Goto Employee    <E> Enter New Balances   <Esc> Return to menu");
}

void EmployeeEditor::prompt(Item item) {
    if (item == status) {
        ui_.clear_prompt_area();
        ui_.put_prompt(3, 20, "Enter M for Married, S for Single or");
        ui_.put_prompt(3, 21, "press <Esc> to go back.");
        return;
    }
    // Only the name's Esc leaves for the command mode; every other item's Esc steps back one item.
    enter_prompt(ui_, fields[static_cast<std::size_t>(item)].what,
                 item == name ? "go to the command mode." : "go back.");
}

// Takes one item's field and returns its end key. Something typed replaces
// the value; an empty entry or Esc keeps it, and it is shown again. Esc in
// the rate while adding clears the rate; in a change it keeps it.
char EmployeeEditor::take_field(Item item, bool adding) {
    prompt(item);
    const ItemField& f = fields[static_cast<std::size_t>(item)];
    EmployeeRecord& e = employee();
    if (item == rate) {
        // A key of 0 means nothing was typed, and the rate is kept.
        const MoneyEntry m = money_field(ui_, f.width, f.line, f.column);
        if (m.key == key_esc && adding) {
            e.pay_rate = 0.0;  // the field shows as cleared
            return m.key;
        }
        if (m.key != key_esc && m.key != 0) e.pay_rate = m.amount;
        show_item(item);
        return m.key;
    }
    const TextEntry t = text_field(ui_, f.width, f.line, f.column);
    if (t.key != key_esc && !t.text.empty()) {
        // The name is saved before any assignment, so only an assignment that changed the name
        // renames checks. Other items leave it equal.
        const CountedText<25> old = e.name;
        f.member.assign(e, t.text);
        // The checks follow their employee to a new name.
        if (!(old == e.name))
            for (std::size_t i = 1; i < p_.checks.size(); ++i)
                if (p_.checks[i].employee_name == old) p_.checks[i].employee_name = e.name;
    }
    show_item(item);
    return t.key;
}

void EmployeeEditor::adding_mode() {
    // Each pass appends a copy of the template and types one employee; it stops when
    // refuse_new_record refuses another.
    while (!refuse_new_record(ui_, count(), record_size, employee_limit)) {
        p_.employees.push_back(p_.employees[0]);
        current_ = count();
        // typed turns true only once all items are in, so the guard removes an employee that was
        // cut off while being typed.
        bool typed = false;
        UndoOnUnwind drop([&] {  // an employee cut off while typed goes
            if (!typed) p_.employees.pop_back();
        });
        show();
        int step = name;
        bool forward = true;
        while (step >= name && step <= item_count) {
            // The sort code is only made when moving forward. Esc from the social security number
            // steps back onto it with forward false, so it is then typed like any other field.
            if (step == sort_code && forward) {  // made from the name without asking
                employee().sort_code = sort_code_from_name(employee().name.view());
                show_item(sort_code);
                ++step;
                continue;
            }
            forward = take_field(static_cast<Item>(step), true) != key_esc;
            step += forward ? 1 : -1;
        }
        // Esc on the name pops the unfinished employee and shows the last one, or the template
        // when none are left.
        if (step < name) {  // Esc on the name: the employee being typed goes
            p_.employees.pop_back();
            current_ = count();
            show();
            return;
        }
        // The balances copied from the template are cleared; the current period is left as copied.
        employee().quarter_to_date = Totals{};
        employee().year_to_date = Totals{};
        typed = true;
    }
}

void EmployeeEditor::change() {
    if (current_ < 1) return;
    auto change_prompt = [&] {
        ui_.clear_prompt_area();
        ui_.put_prompt(3, 20, std::string("Use the up and down arrows to move the ") + cp437::arrow_right +
                                  " then <C> to change.");
        ui_.put_prompt(3, 21, "or press <Esc> to exit.");
    };
    change_prompt();
    pick_items(ui_, ItemPicker{
                        .count = item_count,
                        .marker_at =
                            [](int item) {
                                const ItemField& f = fields[static_cast<std::size_t>(item)];
                                // The marker sits two columns left of the field's entry position,
                                // on its display row.
                                return Position{f.column - 2, f.line - 1};
                            },
                        .move = [](int item, char key) { return key == '8' ? item - 1 : key == '2' ? item + 1 : item; },
                        .change =
                            [&](int item) {
                                (void)take_field(static_cast<Item>(item), false);
                                change_prompt();
                                return true;
                            },
                    });
    show();
}

void EmployeeEditor::remove() {
    if (current_ < 1) return;
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Are you sure you want to delete this employee ?");
    if (!ui_.read_yes()) return;
    // Checks that name the deleted employee are left as they are.
    p_.employees.erase(p_.employees.begin() + current_);
    // The employee that moved up into the place is shown. After the last one it is the new last,
    // and with none left it is the template at index 0.
    current_ = std::min(current_, count());
    show();
}

void EmployeeEditor::find() {
    ui_.clear_prompt_area();
    ui_.put_prompt(1, 20, "Enter all or part of the employee`s name.");
    const TextEntry t = text_field(ui_, 25, 21, 45);
    if (t.key == key_esc) return;
    // The search ignores case and looks for the entry anywhere in the padded name. An empty entry
    // matches every employee in turn.
    const std::string wanted = upper_case(trim_right(t.text));
    long found = 0;
    for (long i = 1; i <= count(); ++i) {
        if (upper_case(as_typed(p_.employees[static_cast<std::size_t>(i)].name.view(), 25)).find(wanted) == std::string::npos)
            continue;
        // The first match is shown at once. Each further match waits for a key, and Esc stops
        // there.
        if (found > 0) {
            ui_.clear_prompt_area();
            ui_.put_prompt(3, 20, "Press <Esc> to stop or any other key for next employee found.");
            if (ui_.read_key() == key_esc) return;
        }
        current_ = i;
        show();
        ++found;
    }
    if (found == 0) {
        ui_.clear_prompt_area();
        ui_.put_prompt(3, 20, "No match found.");
        ui_.beep();
        ui_.delay(200);
    }
}

void EmployeeEditor::totals() {
    Totals cur{}, qtd{}, ytd{};
    // The sums are added up in double and stored into the Totals only once, at the end.
    std::array<double, total_slots> c{}, q{}, y{};
    for (long i = 1; i <= count(); ++i) {
        const EmployeeRecord& e = p_.employees[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < total_slots; ++k) {
            c[k] += e.current_period[k];
            q[k] += e.quarter_to_date[k];
            y[k] += e.year_to_date[k];
        }
    }
    for (std::size_t k = 0; k < total_slots; ++k) {
        cur[k] = c[k];
        qtd[k] = q[k];
        ytd[k] = y[k];
    }
    ui_.clear_prompt_area();
    ui_.put_prompt(0, 20, "Cur");
    ui_.put_prompt(0, 21, "Qtd");
    ui_.put_prompt(0, 22, "Ytd");
    // The three total rows go on prompt rows 20 to 22, under the labels just written.
    show_totals_rows(20, cur, qtd, ytd);
    ui_.put_prompt(3, 23, "Press any key to continue.");
    (void)ui_.read_key();
}

// Opening balances: the year to date, then the quarter to date, slot by
// slot; Esc on any field changes nothing.
void EmployeeEditor::new_balances() {
    if (current_ < 1) return;  // the blank template is never changed
    ui_.clear_prompt_area();
    // What is typed is held apart until the confirmation, so Esc or No leaves both totals as they
    // were.
    Totals typed[2]{};
    const char* asks[2] = {"Enter the Year to Date ", "Enter Quarter to Date "};
    for (int part = 0; part < 2; ++part) {
        for (int k = 0; k < total_slots; ++k) {
            ui_.put_prompt(3, 20 + 2 * part, asks[part] + p_.employer.slot_names[static_cast<std::size_t>(k)] + "   ");
            // Each part is typed on its own row, under the column of its slot.
            const MoneyEntry m = money_field(ui_, 8, 22 + 2 * part, slot_column(k) + 1);
            if (m.key == key_esc) {
                show();
                return;
            }
            typed[part][static_cast<std::size_t>(k)] = m.amount;
        }
    }
    ui_.put_prompt(3, 24, "Are you sure? (Y/N)");
    if (ui_.read_yes()) {
        employee().year_to_date = typed[0];
        employee().quarter_to_date = typed[1];
    }
    show();
}

// In order of sort code; employees with equal codes keep their order.
void EmployeeEditor::sort() {
    if (count() < 2) return;
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Sorting employees...");
    // The sort starts at index 1, so the template stays at index 0.
    std::stable_sort(p_.employees.begin() + 1, p_.employees.end(),
                     [](const EmployeeRecord& a, const EmployeeRecord& b) { return a.sort_code < b.sort_code; });
}

void EmployeeEditor::run() {
    // The command mode starts on the last employee and goes straight into adding.
    current_ = count();
    draw_screen();
    show();
    adding_mode();
    show_help();
    for (;;) {
        const char key = ui_.read_key();
        switch (key) {
        // Leaving always sorts first, so the table is left in sort-code order.
        case key_esc: sort(); return;
        case '+': adding_mode(); break;
        case '.': remove(); break;
        case '1': current_ = count(); show(); break;
        case '2': if (current_ < count()) { ++current_; show(); } break;
        case '7': if (count() > 0) { current_ = 1; show(); } break;
        case '8': if (current_ > 1) { --current_; show(); } break;
        case 'C': case 'c': change(); break;
        case 'E': case 'e': new_balances(); break;
        case 'G': case 'g': find(); break;
        case 'T': case 't': totals(); break;
        default: break;
        }
        // These commands overwrite the prompt area, so the help is drawn again after them.
        switch (key) {
        case '+': case '.': case 'C': case 'c': case 'E': case 'e': case 'G': case 'g': case 'T': case 't': show_help(); break;
        default: break;
        }
    }
}

}  // namespace

void employee_editor(Payroll& p) { EmployeeEditor(p).run(); }

}  // namespace books::payroll
