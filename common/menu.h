// The main menu engine shared by the three programs, the free-space line and
// the running estimates of memory and disk behind it, and the record limit
// check every editor asks before adding a record.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "common/ui.h"

namespace books {

struct Position {
    int column, row;  // zero-based
};

// Where a program's menu stands on the screen and what its free-space line
// counts. The entries come from the program's menu table.
struct MenuLayout {
    Position first_entry;
    std::string_view title;
    Position title_at;
    Position menu_word_at;
    Position hint_at;
    bool shows_company;
    Position company_at;  // "Processing " and the company name
    int free_space_row;
    std::string_view record_name;
    int record_size;
    int record_limit;
};

// Draws the menu of `labels` and lets the user move the highlight from the
// entry at `choice` (0-based); returns the position of the entry chosen.
// Esc returns no entry when `esc_leaves`, and is ignored otherwise.
// `record_count` is the number of the program's main records, for the
// free-space line.
std::optional<std::size_t> main_menu(Ui& ui, const MenuLayout& layout, std::span<const std::string_view> labels,
                                     std::size_t choice, bool esc_leaves, std::string_view company, long record_count);

// "<resource> available for <n> <record_name>" at zero-based column 14.
void show_free_space(Ui& ui, int row, long count, int record_size, long limit, std::string_view record_name);

// The memory one record is assumed to take.
constexpr int record_cost(int record_size) { return record_size - record_size % 16 + 16; }

// Before a record is added to a table: lowers the estimates and refuses with
// "YOU ARE OUT OF DISK SPACE!" or "YOU ARE OUT OF MEMORY!" when a limit is
// reached. A table at or above its limit counts as out of memory.
bool refuse_new_record(Ui& ui, long count, int record_size, long limit);

}  // namespace books
