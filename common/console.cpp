/*
 * Implements the Console on its fixed 80x25 cell array. Window and cursor calls take one-based,
 * window-relative coordinates and store zero-based absolute ones; writes, clears, scrolls and line
 * inserts then stay inside that window and use the current attribute. Changes to cells bump
 * version_.
 */
#include "common/console.h"

#include <algorithm>

namespace books {

Console::Console() { cells_.fill(Cell{}); }

void Console::put_text(int column, int row, std::uint8_t attr, std::string_view text) {
    // Clipped to 80 characters; the position runs on into later rows and stops at the grid's end,
    // so row 24, column 70 writes only 10.
    text = text.substr(0, std::min<std::size_t>(text.size(), width));
    int pos = row * width + column;
    for (char c : text) {
        if (pos < 0 || pos >= width * height) break;
        cells_[static_cast<std::size_t>(pos++)] = Cell{static_cast<std::uint8_t>(c), attr};
    }
    ++version_;
}

void Console::window(int x1, int y1, int x2, int y2) {
    // An inverted or off-screen rectangle is ignored, leaving the old window.
    if (x1 < 1 || y1 < 1 || x2 > width || y2 > height || x1 > x2 || y1 > y2) return;
    wx1_ = x1 - 1;
    wy1_ = y1 - 1;
    wx2_ = x2 - 1;
    wy2_ = y2 - 1;
    cx_ = wx1_;
    cy_ = wy1_;
}

void Console::fill_row(int row, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) cell(x, row) = Cell{' ', attr_};
}

void Console::clear_window() {
    for (int y = wy1_; y <= wy2_; ++y) fill_row(y, wx1_, wx2_);
    cx_ = wx1_;
    cy_ = wy1_;
    ++version_;
}

void Console::clear_to_end_of_line() {
    fill_row(cy_, cx_, wx2_);
    ++version_;
}

void Console::go_to(int x, int y) {
    const int ax = wx1_ + x - 1, ay = wy1_ + y - 1;
    if (x < 1 || y < 1 || ax > wx2_ || ay > wy2_) return;
    cx_ = ax;
    cy_ = ay;
}

// Only the window's columns move; the bottom row is blanked with the current attribute.
void Console::scroll_up(int top) {
    for (int y = top; y < wy2_; ++y)
        for (int x = wx1_; x <= wx2_; ++x) cell(x, y) = cell(x, y + 1);
    fill_row(wy2_, wx1_, wx2_);
}

void Console::line_feed() {
    if (cy_ < wy2_) ++cy_;
    else scroll_up(wy1_);
}

void Console::write(std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '\a': break;
        case '\b':
            if (cx_ > wx1_) --cx_;
            break;
        case '\n': line_feed(); break;
        case '\r': cx_ = wx1_; break;
        default:
            cell(cx_, cy_) = Cell{static_cast<std::uint8_t>(c), attr_};
            // Past the right edge the cursor wraps to the left edge and feeds a line, which
            // scrolls at the bottom.
            if (++cx_ > wx2_) {
                cx_ = wx1_;
                line_feed();
            }
        }
    }
    ++version_;
}

void Console::write_line(std::string_view text) {
    write(text);
    cx_ = wx1_;
    line_feed();
    ++version_;
}

void Console::insert_line() {
    // Copies from the bottom up, so no row is overwritten before it moves.
    for (int y = wy2_; y > cy_; --y)
        for (int x = wx1_; x <= wx2_; ++x) cell(x, y) = cell(x, y - 1);
    fill_row(cy_, wx1_, wx2_);
    ++version_;
}

void Console::delete_line() {
    scroll_up(cy_);
    ++version_;
}

void Console::set_text_colour(int colour) {
    // Colours above 15 set the blink bit 0x80 plus the low nibble: 20 gives 0x84. Background bits
    // 0x70 are kept.
    std::uint8_t c = static_cast<std::uint8_t>(colour & 0x8F);
    if (colour > 15) c = static_cast<std::uint8_t>((colour & 0x0F) | 0x80);
    attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | c);
}

void Console::set_background(int colour) {
    // Colour 1 gives 0x10; foreground and blink bits stay.
    attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

std::string Console::row_text(int row) const {
    std::string s(width, ' ');
    for (int x = 0; x < width; ++x) s[static_cast<std::size_t>(x)] = static_cast<char>(at(x, row).ch);
    return s;
}

}  // namespace books
