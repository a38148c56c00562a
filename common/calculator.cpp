#include "common/calculator.h"

#include <array>
#include <cmath>
#include <string>

#include "common/fields.h"
#include "common/number_text.h"

namespace books {

namespace {

// The screen cells the box may cover, kept while it is open.
constexpr int saved_left = 55, saved_right = 75, saved_top = 20, saved_bottom = 23;
constexpr int saved_width = saved_right - saved_left + 1;

constexpr double overflow_limit = 100000000.0;

class SavedCells {
public:
    explicit SavedCells(const Console& con) {
        for (int row = saved_top; row <= saved_bottom; ++row)
            for (int col = saved_left; col <= saved_right; ++col) cells_[index(col, row)] = con.at(col, row);
    }
    void restore(Console& con) const {
        for (int row = saved_top; row <= saved_bottom; ++row)
            for (int col = saved_left; col <= saved_right; ++col) {
                const Cell& c = cells_[index(col, row)];
                const char ch = static_cast<char>(c.ch);
                con.put_text(col, row, c.attr, std::string_view(&ch, 1));
            }
    }

private:
    static std::size_t index(int col, int row) {
        return static_cast<std::size_t>((row - saved_top) * saved_width + (col - saved_left));
    }
    std::array<Cell, saved_width * (saved_bottom - saved_top + 1)> cells_{};
};

void draw_box(Ui& ui) {
    const std::string line = make_run(12, static_cast<char>(196));
    const std::string side(1, static_cast<char>(186));
    ui.put_prompt(60, 20, static_cast<char>(214) + line + static_cast<char>(183));
    ui.put_prompt(60, 21, side + make_run(12, ' ') + side);
    ui.put_prompt(60, 22, side + make_run(12, ' ') + side);
    ui.put_prompt(60, 23, static_cast<char>(211) + line + static_cast<char>(189));
    ui.put_prompt(62, 21, "Calculator:");
}

bool is_multiply(char op) { return op == '*' || op == 'x' || op == 'X'; }

}  // namespace

void calculator(Ui& ui) {
    Console& con = ui.con;
    const int cursor_x = con.where_x(), cursor_y = con.where_y();
    const bool cursor_shown = con.cursor_visible();
    const std::uint8_t text_attr = con.text_attr();
    const SavedCells saved(con);
    draw_box(ui);

    Real48 accumulator = 0.0, operand = 0.0;
    char pending = 0;
    for (;;) {
        const MoneyEntry e = money_field(ui, 10, 23, 62);
        if (e.amount != 0.0) operand = std::fabs(e.amount);
        bool failed = false;
        switch (e.key) {
        case 'C': case 'c': accumulator = 0.0; break;
        case '+': accumulator += operand; break;
        case '-': accumulator -= operand; break;
        case '/': case '*': case 'x': case 'X':
            pending = e.key;
            if (is_zero_amount(accumulator)) accumulator = operand;
            break;
        case '=':
            if (pending == '/') {
                // A division by zero has no result: it shows as an overflow.
                if (operand == 0.0) failed = true;
                else accumulator = accumulator / operand;
            } else if (is_multiply(pending)) {
                accumulator = accumulator * operand;
            }
            break;
        case key_esc: accumulator = 0.0; break;
        default: break;  // Enter: the entry only became the operand
        }
        if (!failed && std::fabs(accumulator) < overflow_limit) {
            ui.put_normal(61, 22, real_to_text(std::fabs(accumulator), 11, 2) + (accumulator < 0 ? "-" : " "));
        } else {
            accumulator = 0.0;
            ui.put_normal(61, 22, " Overflow  ");
        }
        if (e.key == 0 || e.key == key_esc) break;
        ui.keys.wait_for_key();  // the result stays until the next key
    }

    ui.shared_money = accumulator;
    saved.restore(con);
    con.set_text_attr(text_attr);
    con.go_to(cursor_x, cursor_y);
    con.show_cursor(cursor_shown);
}

void install_calculator(Ui& ui) {
    ui.on_f10 = [&ui, open = false]() mutable {
        if (open) return false;
        open = true;
        struct Close {
            bool& flag;
            ~Close() { flag = false; }
        } close{open};
        calculator(ui);
        return true;
    };
}

}  // namespace books
