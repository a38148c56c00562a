#include "common/scrolling_list.h"

#include <algorithm>
#include <string>

namespace books {

ScrollingList::ScrollingList(Ui& ui, int window_right, CountFn count, DrawFn draw_line)
    : ui_(ui), window_right_(window_right), count_(std::move(count)), draw_line_(std::move(draw_line)) {}

void ScrollingList::open_screen(int column_1, std::string_view heading_1, int column_2, std::string_view heading_2,
                                int rule_length) {
    ui_.use_text_colours();
    ui_.clear_screen();
    ui_.hide_cursor();
    ui_.put_prompt(column_1, 1, heading_1);
    ui_.put_prompt(column_2, 2, heading_2);
    draw_rules(rule_length);
}

void ScrollingList::draw_rules(int rule_length) {
    const std::string rule = make_run(rule_length, cp437::guillemet_right);
    ui_.put_text(0, rule_top, ui_.settings.frame_attr, rule);
    ui_.put_text(0, rule_bottom, ui_.settings.frame_attr, rule);
    draw_markers();
}

void ScrollingList::draw_markers() {
    ui_.put_text(0, current_row, ui_.settings.frame_attr, std::string{'=', cp437::arrow_right});
    ui_.put_text(window_right_, current_row, ui_.settings.frame_attr, std::string{cp437::arrow_left, '='});
}

void ScrollingList::clear_rows(int first, int last) {
    // The list window: cursor columns 3 to window_right, one row per line.
    Console& con = ui_.con;
    con.window(3, first + 1, window_right_, last + 1);
    con.clear_window();
    con.full_window();
}

void ScrollingList::redraw() {
    const long n = count();
    current = std::clamp(current, 1L, n + 1);
    clear_rows(first_row, last_row);
    for (int row = first_row; row <= last_row; ++row) {
        const long slot = current + (row - current_row);
        if (slot >= 1 && slot <= n) draw_line_(slot, row);
    }
}

void ScrollingList::blank_current_line() { clear_rows(current_row, current_row); }

void show_prompt_lines(Ui& ui, int first_row, std::initializer_list<std::string> lines) {
    int row = first_row;
    for (const std::string& line : lines) ui.put_prompt(3, row++, line);
}

void ScrollingList::home() {
    current = 1;
    redraw();
}

void ScrollingList::end() {
    current = count() + 1;
    redraw();
}

void ScrollingList::up() {
    if (current > 1) --current;
    redraw();
}

void ScrollingList::down() {
    if (current <= count()) ++current;
    redraw();
}

}  // namespace books
