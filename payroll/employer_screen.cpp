#include "payroll/employer_screen.h"

#include <array>
#include <string>

#include "common/fields.h"
#include "common/number_text.h"
#include "payroll/change_screen.h"
#include "payroll/employer_entry.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

namespace {

constexpr int item_count = 39;
constexpr int first_table_item = 8;   // five deductions, then five employer taxes
constexpr int first_code_item = 38;   // the 10 cpi and 12 cpi printer codes
constexpr int table_line = 15;        // cursor line of the first deduction

enum class Kind { text25, text10, paydays, name, limit, percent, code };

// Where an item is typed (cursor coordinates) and what it is.
struct ItemPlace {
    int column, line;
    Kind kind;
    int index;  // name line / ID 1-2, deduction slot 2-6, employer tax 1-5, code 0-1
    bool employer_tax;
};

// The six columns of the deduction and employer-tax table, five items each.
struct TableColumn {
    int column;
    Kind kind;
    bool employer_tax;
};
constexpr std::array<TableColumn, 6> table_columns = {{
    {3, Kind::name, false},
    {16, Kind::limit, false},
    {28, Kind::percent, false},
    {43, Kind::name, true},
    {56, Kind::limit, true},
    {68, Kind::percent, true},
}};

ItemPlace place(int item) {
    if (item <= 4) return {27, 3 + item, Kind::text25, item, false};
    if (item <= 6) return {27, 3 + item, Kind::text10, item - 4, false};
    if (item == 7) return {27, 10, Kind::paydays, 0, false};
    if (item >= first_code_item) return {62, 8 + item - first_code_item, Kind::code, item - first_code_item, false};
    const int n = item - first_table_item;
    const TableColumn& c = table_columns[static_cast<std::size_t>(n / 5)];
    const int i = n % 5;
    return {c.column, table_line + i, c.kind, c.employer_tax ? i + 1 : i + first_deduction_slot, c.employer_tax};
}

int move(int item, char key) {
    switch (key) {
    case '8': return item - 1;
    case '2': return item + 1;
    case '4': return item >= first_code_item ? 6 : item - 5;
    case '6': return item <= 7 ? first_code_item : item + 5;
    case '7': return 1;
    case '1': return item_count;
    default: return item;
    }
}

constexpr std::array<ScreenText, 12> labels = {{
    {26, 0, "Employer Data"},
    {0, 3, "Name 1"},
    {0, 4, "Name 2"},
    {0, 5, "Address 1"},
    {0, 6, "Address 2"},
    {0, 7, "Federal ID"},
    {0, 8, "State ID"},
    {0, 9, "Paydays per year"},
    {52, 6, "Printer Control Codes:"},
    {50, 7, "10 Cpi"},
    {50, 8, "12 Cpi"},
    {2, 11, "Employee Taxes:                     Employer Taxes:"},
}};

std::string name5(std::string_view s) {
    std::string r(s.substr(0, 5));
    r.resize(5, ' ');
    return r;
}

class EmployerScreen {
public:
    explicit EmployerScreen(Payroll& p) : ui_(p.ui), e_(p.employer) {}
    void run();

private:
    void draw();
    bool change(int item);
    std::string& name_of(const ItemPlace& at) {
        return at.employer_tax ? e_.employer_tax_names[static_cast<std::size_t>(at.index)]
                               : e_.slot_names[static_cast<std::size_t>(at.index)];
    }
    Real48& limit_of(const ItemPlace& at) {
        return at.employer_tax ? e_.employer_tax_limits[static_cast<std::size_t>(at.index)]
                               : e_.deduction_limits[static_cast<std::size_t>(at.index)];
    }
    Real48& percent_of(const ItemPlace& at) {
        return at.employer_tax ? e_.employer_tax_percents[static_cast<std::size_t>(at.index)]
                               : e_.deduction_percents[static_cast<std::size_t>(at.index)];
    }
    void refuse_paydays();

    Ui& ui_;
    EmployerSettings& e_;
};

void EmployerScreen::draw() {
    ui_.use_text_colours();
    ui_.clear_screen();
    ui_.hide_cursor();
    draw_rule(ui_, 1, 1, 76);
    draw_rule(ui_, 1, 19, 76);
    put_labels(ui_, labels);
    const std::string values[] = {e_.name_1.str(),    e_.name_2.str(),   e_.address_1.str(),
                                  e_.address_2.str(), e_.federal_id.str(), e_.state_id.str(),
                                  std::to_string(e_.paydays_per_year)};
    for (int i = 0; i < 7; ++i) ui_.put_normal(26, 3 + i, values[i]);
    ui_.put_normal(61, 7, hex_text(e_.code_10_cpi));
    ui_.put_normal(61, 8, hex_text(e_.code_12_cpi));

    ui_.put_prompt(2, 12, "Deduction     Limit     Percent         P/R Tax       Limit     Percent");
    ui_.put_normal(2, 13, "FWH           None       Table");
    for (int i = 0; i < 5; ++i) {
        const auto slot = static_cast<std::size_t>(first_deduction_slot + i), tax = static_cast<std::size_t>(i + 1);
        ui_.put_normal(0, table_line - 1 + i,
                       "  " + name5(e_.slot_names[slot]) + real_to_text(e_.deduction_limits[slot], 14, 0) +
                           amount_text(e_.deduction_percents[slot], 11) + std::string(9, ' ') +
                           name5(e_.employer_tax_names[tax]) + real_to_text(e_.employer_tax_limits[tax], 14, 0) +
                           amount_text(e_.employer_tax_percents[tax], 11));
    }
    ui_.put_prompt(3, 20, std::string("Use the up and down arrows to move the  ") + cp437::arrow_right);
    ui_.put_prompt(3, 21, "then <C> to change or <Esc> to exit.");
}

// Paydays per year divide the pay of a year into checks: a figure below 1
// is not taken.
void EmployerScreen::refuse_paydays() {
    ui_.clear_prompt_area();
    ui_.put_prompt(3, 20, "Paydays per year must be a whole number from 1 to 999.");
    ui_.beep();
    ui_.delay(1400);
}

// Takes the item's entry; the typed value replaces the old one (an empty
// entry empties it or makes it 0). Esc keeps the old value and leaves the
// screen (false).
bool EmployerScreen::change(int item) {
    const ItemPlace at = place(item);
    auto text = [&](int width) { return text_field(ui_, width, at.line, at.column); };
    switch (at.kind) {
    case Kind::text25: {
        const TextEntry t = text(25);
        if (t.key == key_esc) return false;
        const auto which = std::array{&e_.name_1, &e_.name_2, &e_.address_1, &e_.address_2};
        *which[static_cast<std::size_t>(at.index - 1)] = t.text;
        break;
    }
    case Kind::text10: {
        const TextEntry t = text(10);
        if (t.key == key_esc) return false;
        (at.index == 1 ? e_.federal_id : e_.state_id) = t.text;
        break;
    }
    case Kind::paydays: {
        const TextEntry t = text(3);
        if (t.key == key_esc) return false;
        const std::optional<double> n = read_decimal(t.text);
        if (n && *n >= 1 && *n == static_cast<int>(*n)) e_.paydays_per_year = static_cast<int>(*n);
        else refuse_paydays();
        break;
    }
    case Kind::name: {
        const TextEntry t = text(5);
        if (t.key == key_esc) return false;
        name_of(at) = t.text;
        break;
    }
    case Kind::limit: {
        const TextEntry t = text(6);
        if (t.key == key_esc) return false;
        limit_of(at) = read_decimal(t.text).value_or(0.0);
        break;
    }
    case Kind::percent: {
        const MoneyEntry m = money_field(ui_, 4, at.line, at.column);
        if (m.key == key_esc) return false;
        percent_of(at) = m.amount;
        break;
    }
    case Kind::code: {
        const TextEntry t = text(16);
        if (t.key == key_esc) return false;
        (at.index == 0 ? e_.code_10_cpi : e_.code_12_cpi) = bytes_from_hex(t.text);
        break;
    }
    }
    draw();
    return true;
}

void EmployerScreen::run() {
    draw();
    pick_items(ui_, ItemPicker{
                        .count = item_count,
                        .marker_at =
                            [](int item) {
                                const ItemPlace at = place(item);
                                return Position{at.column - 3, at.line - 1};
                            },
                        .move = move,
                        .change = [this](int item) { return change(item); },
                    });
}

}  // namespace

void employer_screen(Payroll& p) { EmployerScreen(p).run(); }

}  // namespace books::payroll
