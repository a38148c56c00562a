#include "common/ui.h"

#include <algorithm>

namespace books {

const char* program_name(ProgramKind kind) {
    switch (kind) {
    case ProgramKind::ledger: return "ledra";
    case ProgramKind::payables: return "bilra";
    case ProgramKind::payroll: return "wagra";
    }
    return "books";
}

void ScreenSettings::compute_attributes() {
    normal_attr = static_cast<std::uint8_t>(colour[3] * 16 + colour[1]);
    prompt_attr = static_cast<std::uint8_t>(colour[3] * 16 + colour[2]);
    frame_attr = static_cast<std::uint8_t>(colour[3] * 16 + colour[0]);
}

std::string make_run(int count, char c) { return std::string(static_cast<std::size_t>(std::clamp(count, 0, 80)), c); }

void Ui::use_text_colours() {
    con.set_text_colour(settings.colour[1]);
    con.set_background(settings.colour[3]);
}

void Ui::clear_screen() {
    con.full_window();
    con.clear_window();
}

void Ui::draw_frame() {
    clear_screen();
    hide_cursor();
    const std::string bar = make_run(80, cp437::cross);
    const std::string two = make_run(2, cp437::cross);
    put_text(0, 0, settings.frame_attr, bar);
    put_text(0, 24, settings.frame_attr, bar);
    for (int row = 1; row <= 23; ++row) {
        put_text(0, row, settings.frame_attr, two);
        put_text(78, row, settings.frame_attr, two);
    }
}

void Ui::clear_inner_area() {
    con.window(3, 3, 78, 24);
    con.clear_window();
    con.full_window();
}

void Ui::clear_prompt_area() {
    con.window(1, 21, 80, 25);
    con.clear_window();
    con.full_window();
}

char Ui::read_key() {
    std::uint8_t c = keys.read_char();
    if (c == 0) {
        const std::uint8_t s = keys.read_char();
        if (s == scan::f10 && on_f10 && on_f10()) {
            c = ' ';
        } else {
            c = static_cast<std::uint8_t>(fold_scan_code(s));
        }
    }
    last_key = static_cast<char>(c);
    return last_key;
}

char Ui::read_plain_key() {
    std::uint8_t c = keys.read_char();
    if (c == 0) (void)keys.read_char();
    last_key = static_cast<char>(c);
    return last_key;
}

bool Ui::read_yes() {
    const char c = read_plain_key();
    return c == 'Y' || c == 'y';
}

void Ui::discard_waiting_keys() {
    while (keys.key_waiting()) (void)keys.read_char();
}

}  // namespace books
