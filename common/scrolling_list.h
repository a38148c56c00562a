// The scrolling list of the record editors (the ledger's chart and
// transactions, the payables' invoices): the records around a fixed current
// line, nine above it and five below, with the current line marked at both
// ends.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/ui.h"

namespace books {

class ScrollingList {
public:
    // Zero-based screen rows of the list.
    static constexpr int first_row = 4, current_row = 13, last_row = 18;
    static constexpr int rule_top = 3, rule_bottom = 19;

    using CountFn = std::function<long()>;
    using DrawFn = std::function<void(long slot, int row)>;

    // `window_right`: the last cursor column of the list window (75 in the
    // chart, 65 in the ledger's transactions, 78 in the invoices); the
    // right-hand marker stands at the zero-based column `window_right`, just
    // outside the window.
    ScrollingList(Ui& ui, int window_right, CountFn count, DrawFn draw_line);

    // The current slot: 1 to count + 1, the last being the empty line after
    // the last record, where new records are typed.
    long current = 1;
    long count() const { return count_(); }
    bool on_record() const { return current >= 1 && current <= count(); }

    // The editor's screen: cleared in the text colours with the cursor
    // hidden, the two heading rows (rows 1 and 2, each from its column, in
    // the prompt attribute), the rules and the markers.
    void open_screen(int column_1, std::string_view heading_1, int column_2, std::string_view heading_2,
                     int rule_length);

    // The rules of rows 3 and 19 (`rule_length` characters 175) and the
    // markers of the current line, in the frame attribute.
    void draw_rules(int rule_length);
    // "=" and character 16 at columns 0-1, character 17 and "=" right of the
    // window. Redrawn after the fields of the current line and after the
    // account browse, whose description runs over the right-hand marker.
    void draw_markers();

    // Draws the list around the current line.
    void redraw();
    // Blanks the current line inside the window (a line opened for typing).
    void blank_current_line();

    void home();  // current := 1
    void end();   // current := the empty line after the last record
    void up();    // not above the first record
    void down();  // as far as the empty line

private:
    void clear_rows(int first, int last);

    Ui& ui_;
    int window_right_;
    CountFn count_;
    DrawFn draw_line_;
};

// Shows `lines` in the prompt attribute at column 3, one a row from
// `first_row` down: the editors' help lines, menus and messages.
void show_prompt_lines(Ui& ui, int first_row, std::initializer_list<std::string> lines);

}  // namespace books
