#include <gtest/gtest.h>

#include <array>

#include "common/menu.h"
#include "tests/support/harness.h"

namespace books {
namespace {

using test::Harness;

constexpr std::array<std::string_view, 3> entries = {" First ", " Second ", " Third "};
const MenuLayout layout{
    .entries = entries, .first_entry = {23, 7}, .title = "TEST MENU", .title_at = {26, 2},
    .menu_word_at = {34, 5}, .hint_at = {14, 18}, .shows_company = true, .company_at = {20, 22},
    .free_space_row = 20, .record_name = "transactions", .record_size = 43, .record_limit = 6000,
    .esc_returns_13 = false};

TEST(MainMenu, MovesWrapAndChoose) {
    struct Case {
        int start;
        const char* keys;
        int chosen;
    } cases[] = {
        {1, "{Up}{Enter}", 3},       // up on the first wraps to the last
        {3, " {Enter}", 1},          // space on the last wraps to the first
        {3, "{Down}+", 1},           // "+" chooses like Enter
        {2, "{End}{Enter}", 3},
        {3, "{Home}{Enter}", 1},
        {1, "22x{Enter}", 3},        // digits on the main keyboard move too; others are ignored
        {2, "{Esc}{Enter}", 2},      // Esc is ignored here
        {9, "{Enter}", 3},           // a choice out of range starts on an entry
    };
    for (const Case& c : cases) {
        Harness h;
        h.keys.type(c.keys);
        EXPECT_EQ(main_menu(h.ui, layout, c.start, "ACME", 0), c.chosen) << c.keys;
    }
}

TEST(MainMenu, ScreenAndHighlight) {
    Harness h;
    h.ui.estimates.startup_disk_free = 10000000;
    h.keys.type("{Down}");
    EXPECT_THROW(main_menu(h.ui, layout, 1, "ACME HARDWARE", 17), test::ScriptExhausted);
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

TEST(MainMenu, EscReturns13WhereTheProgramAsks) {
    Harness h;
    MenuLayout payroll = layout;
    payroll.esc_returns_13 = true;
    h.keys.type("{Esc}");
    EXPECT_EQ(main_menu(h.ui, payroll, 2, "", 0), 13);
    EXPECT_EQ(h.con.at(23, 8).attr, 112);  // the highlight stays
}

TEST(MainMenu, FirstDisplayFixesTheMemoryBaseline) {
    Harness h;
    h.platform.memory = 100000;
    h.ui.estimates.startup_disk_free = 50000;
    h.keys.type("{Enter}{Enter}");
    main_menu(h.ui, layout, 1, "", 0);
    EXPECT_EQ(h.ui.estimates.memory_baseline, 100000);
    EXPECT_EQ(h.ui.estimates.disk_remaining, 50000);
    h.platform.memory = 90000;  // the run took 10000 bytes since
    main_menu(h.ui, layout, 1, "", 0);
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
    main_menu(h.ui, layout, 1, "", 0);
    EXPECT_EQ(h.ui.estimates.disk_remaining, INT32_MAX);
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
