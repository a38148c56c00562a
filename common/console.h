// The in-memory 80x25 text console: a grid of cells (a code-page-437 byte and
// an attribute byte each), a cursor and a window, with the operations every
// screen is drawn with. It does no I/O: the terminal backend shows it and
// tests read it cell by cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace books {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class Console {
public:
    static constexpr int width = 80;
    static constexpr int height = 25;

    Console();

    // Direct write at zero-based (column, row): at most 80 characters, running
    // on into the next row past column 79; ignores window and cursor.
    void put_text(int column, int row, std::uint8_t attr, std::string_view text);

    // Window and cursor operations count from 1; cursor positions are
    // relative to the window, as in the console's own window model.
    void window(int x1, int y1, int x2, int y2);
    void full_window() { window(1, 1, width, height); }
    void clear_window();            // current attribute; cursor to (1,1)
    void clear_to_end_of_line();    // from the cursor to the window's right edge
    void go_to(int x, int y);       // ignored when outside the window
    int where_x() const { return cx_ - wx1_ + 1; }
    int where_y() const { return cy_ - wy1_ + 1; }
    void write(std::string_view text);  // at the cursor, wrapping and scrolling in the window
    void write_line(std::string_view text = {});
    void insert_line();             // at the cursor row; lower rows move down
    void delete_line();             // at the cursor row; lower rows move up

    void set_text_colour(int colour);
    void set_background(int colour);
    std::uint8_t text_attr() const { return attr_; }
    void set_text_attr(std::uint8_t a) { attr_ = a; }

    void show_cursor(bool visible) { cursor_visible_ = visible; }
    bool cursor_visible() const { return cursor_visible_; }
    // Absolute zero-based cursor cell.
    int cursor_column() const { return cx_; }
    int cursor_row() const { return cy_; }

    const Cell& at(int column, int row) const { return cells_[static_cast<std::size_t>(row * width + column)]; }
    // One row as its 80 code-page-437 bytes.
    std::string row_text(int row) const;
    // Counts writes so the backend can skip redrawing an unchanged screen.
    std::uint64_t version() const { return version_; }

private:
    Cell& cell(int column, int row) { return cells_[static_cast<std::size_t>(row * width + column)]; }
    void fill_row(int row, int x1, int x2);
    void scroll_up(int top);   // rows top..wy2 move up one, bottom row blanked
    void line_feed();

    std::array<Cell, width * height> cells_{};
    int wx1_ = 0, wy1_ = 0, wx2_ = width - 1, wy2_ = height - 1;  // zero-based, inclusive
    int cx_ = 0, cy_ = 0;
    std::uint8_t attr_ = 0x07;
    bool cursor_visible_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace books
