#include "common/fields.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"

namespace books {

namespace {

bool is_entry_char(char c) { return c >= 32 && c <= 122; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

void back(Console& con, int columns) { con.go_to(con.where_x() - columns, con.where_y()); }

bool money_end_key(ProgramKind kind, char c) {
    if (c == key_enter || c == key_esc || c == '-' || c == '+') return true;
    if (kind != ProgramKind::payables) return false;
    switch (c) {
    case 0: case '*': case '/': case '=': case 'C': case 'X': case 'c': case 'x': return true;
    default: return false;
    }
}

}  // namespace

std::string trim_right(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string as_typed(std::string_view text, std::size_t length) {
    std::string s(text.substr(0, length));
    s.resize(length, ' ');
    return s;
}

std::string upper_case(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void enter_prompt(Ui& ui, std::string_view what, std::string_view escape_action) {
    ui.clear_prompt_area();
    ui.put_prompt(3, 20, std::string("Enter the ") + std::string(what));
    ui.put_prompt(3, 21, std::string("or Press <Esc> to ") + std::string(escape_action));
}

TextEntry text_field(Ui& ui, int length, int row, int column) {
    Console& con = ui.con;
    con.set_text_colour(ui.settings.colour[1]);
    ui.show_cursor();
    con.go_to(column, row);
    con.write_line(make_run(length, '_'));
    con.go_to(column, row);

    TextEntry r;
    char key = 0;
    while (static_cast<int>(r.text.size()) < length) {
        key = ui.read_key();
        if (key == key_enter || key == key_esc || key == '+') break;
        if (is_entry_char(key)) {
            con.write(std::string_view(&key, 1));
            r.text.push_back(key);
        } else if (key == key_backspace && !r.text.empty()) {
            r.text.pop_back();
            back(con, 1);
            con.write("_");
            back(con, 1);
        }
    }
    if (key == key_esc) {
        r.text.clear();
        con.go_to(column, row);
    }
    con.write(make_run(length - static_cast<int>(r.text.size()), ' '));
    if (!r.text.empty()) r.text.resize(static_cast<std::size_t>(length), ' ');
    r.key = key;
    ui.hide_cursor();
    return r;
}

MoneyEntry money_field(Ui& ui, int length, int row, int column) {
    Console& con = ui.con;
    const bool payables = ui.kind == ProgramKind::payables;
    length = std::min(length, 11);
    if (!payables) con.set_text_colour(ui.settings.colour[1]);
    ui.show_cursor();

    auto draw_empty = [&] {
        con.go_to(column, row);
        con.write(make_run(length - 2, '_') + "." + "__ ");
        back(con, 2);
    };
    draw_empty();

    // The payables program's fields share one amount with the calculator,
    // which leaves its result there for the field that was open.
    Real48 local;
    Real48& amount = payables ? ui.shared_money : local;
    amount = 0.0;
    std::string digits;
    char key = 0;
    for (;;) {
        key = ui.read_key();
        if (is_digit(key) && static_cast<int>(digits.size()) < length) {
            digits.push_back(key);
            const int count = static_cast<int>(digits.size());
            amount = text_to_real(digits) / 100.0;
            if (count == 1) {
                con.write(digits);
                back(con, 1);
            } else if (count == 2) {
                back(con, 1);
                con.write(digits);
                back(con, 1);
            } else {
                back(con, count);
                con.write(real_to_text(amount, count, 2));
                back(con, 1);
            }
        } else if (key == key_backspace) {
            if (!digits.empty()) {
                digits.clear();
                amount = 0.0;
                draw_empty();
            }
        } else if (money_end_key(ui.kind, key)) {
            break;
        }
    }

    con.go_to(column, row);
    MoneyEntry r;
    if (key == key_esc) {
        amount = 0.0;
        con.write(make_run(length + 2, ' '));
    } else {
        if (digits.empty() && !(payables && key == key_enter && !is_zero_amount(amount))) key = 0;
        con.write(real_to_text(std::fabs(amount), length + 1, 2));
        if (key == '-') {
            if (payables) {
                amount = -amount;
                if (amount < 0) con.write("-");
            } else {
                con.write("-");
                amount = -amount;
            }
        }
    }
    r.amount = amount;
    r.key = key;
    ui.hide_cursor();
    return r;
}

}  // namespace books
