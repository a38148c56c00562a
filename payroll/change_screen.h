// What the payroll's data screens share: fixed texts placed from a table,
// the ruled lines of code 175, and the marker the user moves to the item
// to change.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "common/menu.h"
#include "common/ui.h"

namespace books::payroll {

struct ScreenText {
    int column, row;  // zero-based
    std::string_view text;
};

// The texts in the prompt attribute.
void put_labels(Ui& ui, std::span<const ScreenText> labels);

// `length` characters of code 175 in the frame attribute.
void draw_rule(Ui& ui, int column, int row, int length);

// The items of a change screen, numbered 1 to count.
struct ItemPicker {
    int count;
    std::function<Position(int item)> marker_at;  // zero-based cell of the marker
    std::function<int(int item, char key)> move;  // held within 1..count afterwards
    std::function<bool(int item)> change;         // "C" on the item; false leaves
};

// Shows the marker (code 16, frame attribute) at the current item and moves
// it with the keys until Esc, or until a change says to leave. The marker
// is erased when it moves and when the loop ends.
void pick_items(Ui& ui, const ItemPicker& picker);

}  // namespace books::payroll
