// A program's main menu as one table: each entry's label, the code it runs,
// the command-line output that writes the same report, whether the report
// output is closed when the entry returns, and where the highlight goes once
// the entry has done its work. The menu screen, the dispatch and the check
// against the command line's table all read it; each program names its
// entries with an enum whose order is the order of the rows.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/command_mode.h"
#include "common/menu.h"

namespace books {

// The command-line output that writes what an entry prints: its kind and
// its name (for an export, the format).
struct MenuCommand {
    CommandRequest::Kind kind = CommandRequest::Kind::report;
    std::string_view name;  // "" when the entry has none
};

template <typename Books, typename Entry>
struct MenuEntry {
    Entry entry;  // the row's name; the rows stand in the order of the enum
    std::string_view label;
    // The code the entry runs. The end of processing has `ends` instead,
    // which returns true when the program is to end.
    void (*run)(Books&) = nullptr;
    bool (*ends)(Books&) = nullptr;
    MenuCommand command = {};
    // The report output is closed when the entry returns: a file is made
    // complete, a print job handed to the printer.
    bool closes_output = false;
    // Where the highlight goes once the entry has done its work (its code
    // says when, through the program's next_entry); none: it stays.
    std::optional<Entry> next = std::nullopt;
};

template <typename Books, typename Entry>
struct Menu {
    std::span<const MenuEntry<Books, Entry>> entries;
    MenuLayout layout;
    // The company name on the menu (the ledger takes it afresh from the
    // chart each time) and the count of main records for the free-space line.
    std::string_view (*company)(Books&);
    long (*record_count)(const Books&);
    // What Esc in the menu runs; nullptr: Esc is ignored there.
    void (*esc)(Books&) = nullptr;
};

template <typename Entry>
constexpr std::size_t menu_position(Entry entry) {
    return static_cast<std::size_t>(entry);
}

// True when every row stands at the position of its entry, so that the
// enum names the rows (checked where each table is defined).
template <typename Books, typename Entry, std::size_t N>
constexpr bool in_entry_order(const std::array<MenuEntry<Books, Entry>, N>& rows) {
    for (std::size_t i = 0; i < N; ++i)
        if (menu_position(rows[i].entry) != i) return false;
    return true;
}

template <typename Books, typename Entry>
const MenuEntry<Books, Entry>& menu_row(const Menu<Books, Entry>& menu, Entry entry) {
    return menu.entries[menu_position(entry)];
}

// The entry the highlight goes to once `done` has done its work.
template <typename Books, typename Entry>
Entry entry_after(const Menu<Books, Entry>& menu, Entry done) {
    return menu_row(menu, done).next.value_or(done);
}

// Runs one entry and closes the report output where its row says so; true
// when the entry ends the program.
template <typename Books, typename Entry>
bool run_menu_row(Books& books, const MenuEntry<Books, Entry>& row) {
    if (row.ends != nullptr) return row.ends(books);
    row.run(books);
    if (row.closes_output) (void)books.report.close();
    return false;
}

// The main menu until an entry ends the program: the highlight starts on
// `books.menu_choice`, which holds the entry chosen while it runs and which
// its code may move.
template <typename Books, typename Entry>
void run_menu(Books& books, const Menu<Books, Entry>& menu) {
    std::vector<std::string_view> labels;
    for (const MenuEntry<Books, Entry>& row : menu.entries) labels.push_back(row.label);
    for (;;) {
        const std::optional<std::size_t> chosen =
            main_menu(books.ui, menu.layout, labels, menu_position(books.menu_choice), menu.esc != nullptr,
                      menu.company(books), menu.record_count(books));
        if (!chosen) {
            menu.esc(books);
            continue;
        }
        const MenuEntry<Books, Entry>& row = menu.entries[*chosen];
        books.menu_choice = row.entry;
        if (run_menu_row(books, row)) return;
    }
}

// The command-line outputs the menu's rows name that `outputs` lacks: none
// when the menu and the command line agree.
template <typename Books, typename Entry>
std::vector<std::string_view> commands_missing(const Menu<Books, Entry>& menu, std::span<const OutputName> outputs) {
    std::vector<std::string_view> missing;
    for (const MenuEntry<Books, Entry>& row : menu.entries) {
        if (row.command.name.empty()) continue;
        bool found = false;
        for (const OutputName& o : outputs) found = found || (o.kind == row.command.kind && o.name == row.command.name);
        if (!found) missing.push_back(row.command.name);
    }
    return missing;
}

}  // namespace books
