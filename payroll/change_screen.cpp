/*
 * Helpers shared by the payroll change screens: labels placed from a table, ruled lines, and a
 * marker loop driven by an ItemPicker's callbacks.
 */
#include "payroll/change_screen.h"

#include <algorithm>
#include <string>

namespace books::payroll {

void put_labels(Ui& ui, std::span<const ScreenText> labels) {
    for (const ScreenText& l : labels) ui.put_prompt(l.column, l.row, l.text);
}

void draw_rule(Ui& ui, int column, int row, int length) {
    ui.put_text(column, row, ui.settings.frame_attr, make_run(length, cp437::guillemet_right));
}

void pick_items(Ui& ui, const ItemPicker& picker) {
    int item = 1;
    auto mark = [&](char c) {
        const Position at = picker.marker_at(item);
        // A blank is drawn in the normal attribute, so erasing the marker restores a plain cell.
        ui.put_text(at.column, at.row, c == ' ' ? ui.settings.normal_attr : ui.settings.frame_attr, std::string(1, c));
    };
    for (;;) {
        mark(cp437::arrow_right);
        const char key = ui.read_key();
        if (key == key_esc) break;
        if (key == 'C' || key == 'c') {
            if (!picker.change(item)) break;
            continue;
        }
        // The move callback's result is clamped to 1..count, and an unchanged item skips the
        // erase.
        const int next = std::clamp(picker.move(item, key), 1, picker.count);
        if (next == item) continue;
        mark(' ');
        item = next;
    }
    mark(' ');
}

}  // namespace books::payroll
