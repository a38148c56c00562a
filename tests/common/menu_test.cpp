#include <gtest/gtest.h>

#include <array>

#include "common/menu.h"
#include "common/menu_table.h"
#include "common/report_output.h"
#include "tests/support/harness.h"

namespace books {
namespace {

using test::Harness;

constexpr std::array<std::string_view, 3> entries = {" First ", " Second ", " Third "};
const MenuLayout layout{
    .first_entry = {23, 7}, .title = "TEST MENU", .title_at = {26, 2}, .menu_word_at = {34, 5},
    .hint_at = {14, 18}, .shows_company = true, .company_at = {20, 22}, .free_space_row = 20,
    .record_name = "transactions", .record_size = 43, .record_limit = 6000};

TEST(MainMenu, MovesWrapAndChoose) {
    struct Case {
        std::size_t start;
        const char* keys;
        std::size_t chosen;  // positions from 0
    } cases[] = {
        {0, "{Up}{Enter}", 2},       // up on the first wraps to the last
        {2, " {Enter}", 0},          // space on the last wraps to the first
        {2, "{Down}+", 0},           // "+" chooses like Enter
        {1, "{End}{Enter}", 2},
        {2, "{Home}{Enter}", 0},
        {0, "22x{Enter}", 2},        // digits on the main keyboard move too; others are ignored
        {1, "{Esc}{Enter}", 1},      // Esc is ignored here
        {8, "{Enter}", 2},           // a choice out of range starts on an entry
    };
    for (const Case& c : cases) {
        Harness h;
        h.keys.type(c.keys);
        EXPECT_EQ(main_menu(h.ui, layout, entries, c.start, false, "ACME", 0), c.chosen) << c.keys;
    }
}

TEST(MainMenu, ScreenAndHighlight) {
    Harness h;
    h.ui.estimates.startup_disk_free = 10000000;
    h.keys.type("{Down}");
    EXPECT_THROW(main_menu(h.ui, layout, entries, 0, false, "ACME HARDWARE", 17), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(h.con, 2, R"(
|╬╬                        TEST MENU                                           ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                                MENU                                        ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                      First                                                 ╬╬|
|╬╬                      Second                                                ╬╬|
|╬╬                      Third                                                 ╬╬|
)"));
    EXPECT_TRUE(test::rows_are(h.con, 18, R"(
|╬╬            Use the up and down arrows to choose then press return          ╬╬|
|╬╬                                                                            ╬╬|
|╬╬            Internal memory available for 5983 transactions                 ╬╬|
|╬╬                                                                            ╬╬|
|╬╬                  Processing ACME HARDWARE                                  ╬╬|
)"));
    EXPECT_EQ(h.con.at(23, 8).attr, 112);  // the highlight moved to the second entry
    EXPECT_EQ(h.con.at(23, 7).attr, h.ui.settings.prompt_attr);
}

TEST(MainMenu, EscLeavesWithNoEntryWhereTheProgramAsks) {
    Harness h;
    h.keys.type("{Esc}");
    EXPECT_EQ(main_menu(h.ui, layout, entries, 1, true, "", 0), std::nullopt);
    EXPECT_EQ(h.con.at(23, 8).attr, 112);  // the highlight stays
}

TEST(MainMenu, FirstDisplayFixesTheMemoryBaseline) {
    Harness h;
    h.platform.memory = 100000;
    h.ui.estimates.startup_disk_free = 50000;
    h.keys.type("{Enter}{Enter}");
    main_menu(h.ui, layout, entries, 0, false, "", 0);
    EXPECT_EQ(h.ui.estimates.memory_baseline, 100000);
    EXPECT_EQ(h.ui.estimates.disk_remaining, 50000);
    h.platform.memory = 90000;  // the run took 10000 bytes since
    main_menu(h.ui, layout, entries, 0, false, "", 0);
    EXPECT_EQ(h.ui.estimates.memory_baseline, 100000);
    EXPECT_EQ(h.ui.estimates.disk_remaining, 40000);
    EXPECT_EQ(h.ui.estimates.memory_remaining, 90000);
    EXPECT_EQ(h.con.row_text(20).substr(14, 41), "Disk space available for 925 transactions");
}

TEST(MainMenu, LargeFiguresDoNotWrap) {
    Harness h;
    h.platform.memory = INT32_MAX;
    h.ui.estimates.startup_disk_free = INT32_MAX;
    h.ui.estimates.memory_baseline = 1000;
    h.keys.type("{Enter}");
    main_menu(h.ui, layout, entries, 0, false, "", 0);
    EXPECT_EQ(h.ui.estimates.disk_remaining, INT32_MAX);
}

// A program of three entries run through its menu table: a report that
// opens its output and has the highlight go on, an editor that notes
// whether the output is still open, and the end, which asks.
enum class Item { report, editor, end };

struct Books {
    Books(Ui& program_ui, const Menu<Books, Item>& program_menu) : ui(program_ui), menu(program_menu) {}
    Ui& ui;
    const Menu<Books, Item>& menu;
    Item menu_choice = Item::editor;
    ReportState report{ui, false};
    std::string ran;  // R report, E editor (output closed) or e (still open), Q end asked, X Esc
};

void report(Books& b) {
    b.ran += 'R';
    b.report.open_memory(false);
    b.menu_choice = entry_after(b.menu, Item::report);
}
void editor(Books& b) { b.ran += b.report.is_open() ? 'e' : 'E'; }
bool end(Books& b) {
    b.ran += 'Q';
    return b.ui.read_yes();
}

constexpr auto rows_closing = std::to_array<MenuEntry<Books, Item>>({
    {.entry = Item::report, .label = " Report ", .run = report, .command = {CommandRequest::Kind::report, "report"},
     .closes_output = true, .next = Item::editor},
    {.entry = Item::editor, .label = " Editor ", .run = editor},
    {.entry = Item::end, .label = " End ", .ends = end},
});
constexpr auto rows_open = std::to_array<MenuEntry<Books, Item>>({
    {.entry = Item::report, .label = " Report ", .run = report, .next = Item::editor},
    {.entry = Item::editor, .label = " Editor ", .run = editor},
    {.entry = Item::end, .label = " End ", .ends = end},
});
static_assert(in_entry_order(rows_closing) && in_entry_order(rows_open));
// A row out of the enum's order is refused.
static_assert(!in_entry_order(std::to_array<MenuEntry<Books, Item>>({
    {.entry = Item::editor, .label = "", .run = editor},
    {.entry = Item::report, .label = "", .run = report},
})));

Menu<Books, Item> menu_of(std::span<const MenuEntry<Books, Item>> rows, void (*esc)(Books&)) {
    return {.entries = rows,
            .layout = layout,
            .company = [](Books&) { return std::string_view("ACME"); },
            .record_count = [](const Books&) { return 0L; },
            .esc = esc};
}

TEST(MenuTable, RunsTheRowsClosesTheOutputAndMovesTheHighlight) {
    const auto esc = [](Books& b) {
        b.ran += 'X';
        b.menu_choice = Item::report;
    };
    struct Case {
        std::span<const MenuEntry<Books, Item>> rows;
        void (*esc)(Books&);
        const char* keys;
        const char* ran;
    } cases[] = {
        // The report, then Enter where its row sent the highlight; the end
        // refused once, then confirmed.
        {rows_closing, nullptr, "{Up}{Enter}" "{Enter}" "{End}{Enter}n" "{Enter}y", "REQQ"},
        {rows_open, nullptr, "{Up}{Enter}" "{Enter}" "{End}{Enter}y", "ReQ"},
        // Esc runs the program's own code, where it has one, and chooses no entry.
        {rows_closing, esc, "{Esc}" "{Enter}" "{Enter}" "{End}{Enter}y", "XREQ"},
        {rows_closing, nullptr, "{Esc}{Enter}" "{End}{Enter}y", "EQ"},
    };
    for (const Case& c : cases) {
        Harness h;
        const Menu<Books, Item> menu = menu_of(c.rows, c.esc);
        Books b(h.ui, menu);
        h.keys.type(c.keys);
        run_menu(b, menu);
        EXPECT_EQ(b.ran, c.ran) << c.keys;
        EXPECT_EQ(h.keys.remaining(), 0u) << c.keys;
        EXPECT_EQ(b.menu_choice, Item::end);
    }
}

TEST(MenuTable, CommandsTheCommandLineLacksAreNamed) {
    using Kind = CommandRequest::Kind;
    const Menu<Books, Item> menu = menu_of(rows_closing, nullptr);
    const OutputName report_row{Kind::report, "report", "", "", false, ""};
    const OutputName export_row{Kind::export_data, "report", "", "", false, ""};
    const OutputName other_row{Kind::report, "reports", "", "", false, ""};
    EXPECT_TRUE(commands_missing(menu, std::vector{other_row, report_row}).empty());
    EXPECT_EQ(commands_missing(menu, std::vector{export_row, other_row}), std::vector<std::string_view>{"report"});
}

TEST(FreeSpace, ResourceAndCount) {
    struct Case {
        std::int32_t memory, disk;
        long count, limit;
        const char* text;
    } cases[] = {
        {100000, 300, 0, 6000, "Disk space available for 2 transactions"},
        {100000, 300, 5999, 6000, "Disk space available for 1 transactions"},
        {300, 100000, 0, 6000, "Internal memory available for 2 transactions"},
        {100000, 100000, 6005, 6000, "Internal memory available for 0 transactions"},
        {100, 100, 0, 6000, "Internal memory available for 0 transactions"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.ui.estimates.memory_remaining = c.memory;
        h.ui.estimates.disk_remaining = c.disk;
        show_free_space(h.ui, 20, c.count, 43, c.limit, "transactions");
        EXPECT_EQ(test::screen_row(h.con, 20).substr(14, std::string_view(c.text).size()), c.text);
    }
}

TEST(RecordCost, RoundsDownTo16AndAdds16) {
    EXPECT_EQ(record_cost(48), 64);
    EXPECT_EQ(record_cost(43), 48);
    EXPECT_EQ(record_cost(53), 64);
}

TEST(RecordLimit, RefusesAndLowersTheEstimates) {
    struct Case {
        std::int32_t memory, disk;
        long count, limit;
        bool refused;
        const char* message;
        int beeps;
    } cases[] = {
        {400000, 400000, 10, 6000, false, "", 0},
        {400000, 400000, 6000, 6000, true, "YOU ARE OUT OF MEMORY!", 1},   // full table
        {400000, 400000, 6100, 6000, true, "YOU ARE OUT OF MEMORY!", 1},   // a file larger than the table
        {400000, 243, 10, 6000, true, "YOU ARE OUT OF DISK SPACE!", 1},
        {248, 400000, 10, 6000, true, "YOU ARE OUT OF MEMORY!", 1},
        {248, 243, 10, 6000, true, "YOU ARE OUT OF MEMORY!", 2},           // disk first, then memory
    };
    for (const Case& c : cases) {
        Harness h;
        h.ui.estimates.memory_remaining = c.memory;
        h.ui.estimates.disk_remaining = c.disk;
        EXPECT_EQ(refuse_new_record(h.ui, c.count, 43, c.limit), c.refused);
        EXPECT_EQ(h.ui.estimates.memory_remaining, c.memory - 48);
        EXPECT_EQ(h.ui.estimates.disk_remaining, c.disk - 43);
        EXPECT_EQ(h.platform.beeps, c.beeps);
        EXPECT_EQ(test::screen_row(h.con, 21).substr(30, std::string_view(c.message).size()), c.message);
        if (c.refused) {
            EXPECT_EQ(h.platform.delays.back(), 2500);
        }
    }
}

}  // namespace
}  // namespace books
