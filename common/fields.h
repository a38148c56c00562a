// The two field editors all data entry goes through, and the standard
// two-line prompt. Positions are cursor coordinates counted from 1.
#pragma once

#include <string>
#include <string_view>

#include "common/real48.h"
#include "common/ui.h"

namespace books {

struct TextEntry {
    std::string text;  // padded with blanks to the field length when anything was typed
    char key = 0;      // Enter, "+", Esc, or the last character when the field filled up
};

struct MoneyEntry {
    Real48 amount;
    char key = 0;  // Enter, "+", "-", Esc, or 0 when nothing was typed
};

// Edit a text of at most `length` characters at (column, row).
TextEntry text_field(Ui& ui, int length, int row, int column);

// Edit an amount of at most `length` digits (cents implied; capped at 11)
// that fills from the right like a cash register.
MoneyEntry money_field(Ui& ui, int length, int row, int column);

// Clears the prompt area and shows "Enter the <what>" and
// "or Press <Esc> to <escape_action>".
void enter_prompt(Ui& ui, std::string_view what, std::string_view escape_action);

// The text without its trailing blanks.
std::string trim_right(std::string_view text);

// What a text field of `length` characters holds when `text` is typed into
// it: cut to the length and padded with blanks, as the entry fields give it
// and the records store it.
std::string as_typed(std::string_view text, std::size_t length);

// The text with the letters a to z as capitals (codes and names are looked
// up as capitals whatever was typed).
std::string upper_case(std::string_view text);

}  // namespace books
