// The offer of kept work at start-up: only the program's own folders, and a
// damaged one set aside without touching the books.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "common/kept_work.h"
#include "tests/support/harness.h"

namespace books {
namespace {

void folder(const test::TempDir& dir, const std::string& name, const std::string& about,
            const std::vector<std::string>& files) {
    std::filesystem::create_directories(dir.file("recovery/" + name));
    dir.write("recovery/" + name + "/recovery.txt", std::vector<std::uint8_t>(about.begin(), about.end()));
    for (const std::string& f : files) dir.write("recovery/" + name + "/" + f, {1, 2, 3});
}

TEST(KeptWork, OnlyTheProgramsOwnFoldersAreOfferedAndADamagedOneIsSetAside) {
    test::Harness h(ProgramKind::payroll);
    test::TempDir dir;
    h.ui.settings.data_path = dir.path();
    dir.write("WAGRA.EMP", {9});
    folder(dir, "2026-12-10-bilra", "program bilra\nfile BILRA.VND\n", {"BILRA.VND"});
    // Names a file that is not the payroll's: never written.
    folder(dir, "2026-12-11-wagra", "program wagra\nfile LEDRA.COA\n", {"LEDRA.COA"});
    h.keys.type(" ");  // the key after the message
    offer_kept_work(h.ui);
    EXPECT_EQ(h.keys.remaining(), 0u);
    EXPECT_TRUE(dir.exists("recovery/2026-12-10-bilra/BILRA.VND"));  // another program's, left alone
    EXPECT_TRUE(dir.exists("recovery/set-aside/2026-12-11-wagra/LEDRA.COA"));
    EXPECT_FALSE(dir.exists("LEDRA.COA"));
    EXPECT_EQ(dir.read("WAGRA.EMP"), std::vector<std::uint8_t>{9});
}


// The ledger's work as a run would keep it: two transactions and a chart.
UnsavedWork ledger_work(std::uint8_t fill) {
    UnsavedWork w;
    w.files = {{"LEDRA.TRN", std::vector<std::uint8_t>(86, fill)}, {"LEDRA.COA", std::vector<std::uint8_t>(64, fill)}};
    return w;
}

// The screen's rows each time a key is asked for.
struct Screens {
    explicit Screens(test::Harness& h) {
        h.keys.before_read = [this, &h] {
            std::string all;
            for (int row = 0; row < 25; ++row) all += test::screen_row(h.con, row) + "\n";
            seen.push_back(all);
        };
    }
    bool shown(const std::string& text) const {
        for (const std::string& s : seen)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> seen;
};

// Kept files are checked as their note describes them before anything
// reaches the books: a file short, empty, changed or gone is told by name
// and the folder set aside.
TEST(KeptWork, ADamagedKeptFileIsToldByNameAndNeverTakenBack) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;  // given the kept LEDRA.TRN
        std::string first, second;
    } cases[] = {
        {"short", [](const std::string& f) { std::filesystem::resize_file(f, 3); },
         "The kept work cannot be taken back: LEDRA.TRN is damaged", "(3 bytes where 86 were kept)."},
        {"empty", [](const std::string& f) { std::filesystem::resize_file(f, 0); },
         "The kept work cannot be taken back: LEDRA.TRN is damaged", "(0 bytes where 86 were kept)."},
        {"garbage of the same length",
         [](const std::string& f) {
             std::FILE* out = std::fopen(f.c_str(), "wb");
             for (int i = 0; i < 86; ++i) std::fputc(0xFF, out);
             std::fclose(out);
         },
         "The kept work cannot be taken back: LEDRA.TRN is damaged", "(its content changed since it was kept)."},
        {"gone", [](const std::string& f) { std::filesystem::remove(f); },
         "The kept work cannot be taken back: LEDRA.TRN cannot be read", "(No such file or directory)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h(ProgramKind::ledger);
        test::TempDir dir;
        h.ui.settings.data_path = dir.path();
        dir.write("LEDRA.COA", {9});
        const KeptWork kept = keep_unsaved_work(h.ui, ledger_work(1));
        ASSERT_EQ(kept.folder, dir.path() + "recovery/2026-12-12-ledra");
        c.damage(kept.folder + "/LEDRA.TRN");
        Screens screens(h);
        h.keys.type("y ");  // Y to the offer, a key after the message
        offer_kept_work(h.ui);
        EXPECT_EQ(h.keys.remaining(), 0u);
        EXPECT_TRUE(screens.shown(c.first));
        EXPECT_TRUE(screens.shown(c.second));
        EXPECT_EQ(dir.read("LEDRA.COA"), std::vector<std::uint8_t>{9});
        EXPECT_FALSE(dir.exists("LEDRA.TRN"));
        EXPECT_TRUE(dir.exists("recovery/set-aside/2026-12-12-ledra/recovery.txt"));
    }
}

// Two folders kept: the newest is offered and the older named on the same
// screen; both leave the offer, so the older can never undo the newer.
TEST(KeptWork, TheNewestFolderIsOfferedAndTheOlderOneNamed) {
    test::Harness h(ProgramKind::ledger);
    test::TempDir dir;
    h.ui.settings.data_path = dir.path();
    ASSERT_EQ(keep_unsaved_work(h.ui, ledger_work(1)).folder, dir.path() + "recovery/2026-12-12-ledra");
    ASSERT_EQ(keep_unsaved_work(h.ui, ledger_work(2)).folder, dir.path() + "recovery/2026-12-12-ledra-2");
    // The first one's note an hour older.
    const std::string older = dir.file("recovery/2026-12-12-ledra/recovery.txt");
    std::filesystem::last_write_time(older, std::filesystem::last_write_time(older) - std::chrono::hours(1));
    h.keys.type("y");
    offer_kept_work(h.ui);
    EXPECT_EQ(h.keys.remaining(), 0u);
    EXPECT_EQ(dir.read("LEDRA.TRN"), std::vector<std::uint8_t>(86, 2));
    EXPECT_TRUE(dir.exists("recovery/taken-back/2026-12-12-ledra-2/LEDRA.TRN"));
    EXPECT_TRUE(dir.exists("recovery/set-aside/2026-12-12-ledra/LEDRA.TRN"));
    EXPECT_FALSE(dir.exists("recovery/2026-12-12-ledra"));

    // The screen as offered, worked out by hand.
    test::Harness again(ProgramKind::ledger);
    test::TempDir dir2;
    again.ui.settings.data_path = dir2.path();
    (void)keep_unsaved_work(again.ui, ledger_work(1));
    (void)keep_unsaved_work(again.ui, ledger_work(2));
    const std::string older2 = dir2.file("recovery/2026-12-12-ledra/recovery.txt");
    std::filesystem::last_write_time(older2, std::filesystem::last_write_time(older2) - std::chrono::hours(1));
    again.keys.before_read = [&] {
        EXPECT_TRUE(test::rows_are(again.con, 6, R"(
|╬╬   An earlier run of ledra ended on 2026-12-12 before its work was saved.   ╬╬|
|╬╬   The work was kept in recovery/2026-12-12-ledra-2/                        ╬╬|
|╬╬   An older folder of kept work is set aside either way:                    ╬╬|
|╬╬   recovery/2026-12-12-ledra/                                               ╬╬|
|╬╬   Take that work back into the books now? (Y/N)                            ╬╬|
)"));
    };
    again.keys.type("n");
    offer_kept_work(again.ui);
    EXPECT_TRUE(dir2.exists("recovery/set-aside/2026-12-12-ledra-2/LEDRA.TRN"));
    EXPECT_TRUE(dir2.exists("recovery/set-aside/2026-12-12-ledra/LEDRA.TRN"));
}

TEST(KeptWork, AFolderWithoutItsNoteOrWithAGarbledOneIsToldAndSetAside) {
    test::Harness h(ProgramKind::ledger);
    test::TempDir dir;
    h.ui.settings.data_path = dir.path();
    dir.write("LEDRA.COA", {9});
    std::filesystem::create_directories(dir.file("recovery/2026-12-10-ledra-3"));
    dir.write("recovery/2026-12-10-ledra-3/LEDRA.COA", {1, 2, 3});
    folder(dir, "2026-12-10-ledra-4", "garbage\n", {"LEDRA.COA"});  // a note without a line of its own
    std::filesystem::create_directories(dir.file("recovery/2026-12-10-ledra-x"));  // not a name the ledger gives
    Screens screens(h);
    h.keys.type("  ");  // a key after each message
    offer_kept_work(h.ui);
    EXPECT_EQ(h.keys.remaining(), 0u);
    EXPECT_TRUE(screens.shown("A folder of kept work is damaged and cannot be taken back:"));
    EXPECT_TRUE(screens.shown("recovery/2026-12-10-ledra-3/"));
    EXPECT_TRUE(screens.shown("recovery/2026-12-10-ledra-4/"));
    EXPECT_TRUE(dir.exists("recovery/set-aside/2026-12-10-ledra-3/LEDRA.COA"));
    EXPECT_TRUE(dir.exists("recovery/set-aside/2026-12-10-ledra-4/LEDRA.COA"));
    EXPECT_TRUE(dir.exists("recovery/2026-12-10-ledra-x"));
    EXPECT_EQ(dir.read("LEDRA.COA"), std::vector<std::uint8_t>{9});
}

// A file or a link where "recovery" goes is not written through: the work
// goes to the state directory, and the offer of a folder there, however long
// its path, stays inside the frame; the books' path may hold a newline.
TEST(KeptWork, ALinkWhereTheFolderGoesAndALongStatePathInsideTheFrame) {
    for (const bool as_link : {false, true}) {
        SCOPED_TRACE(as_link ? "a link" : "a file");
        test::Harness h(ProgramKind::payroll);
        test::TempDir top, elsewhere, state;
        const std::string data = top.path() + "books\nof 2026/";
        ASSERT_TRUE(std::filesystem::create_directory(data));
        h.ui.settings.data_path = data;
        if (as_link) std::filesystem::create_directory_symlink(elsewhere.path(), data + "recovery");
        else top.write("books\nof 2026/recovery", {0});
        const std::string home = state.path() + std::string(70, 's') + "/state";
        h.platform.settings["XDG_STATE_HOME"] = home;
        UnsavedWork w;
        w.files = {{"WAGRA.EMP", std::vector<std::uint8_t>(10, 1)}};
        const KeptWork kept = keep_unsaved_work(h.ui, w);
        ASSERT_EQ(kept.error, 0);
        EXPECT_TRUE(kept.folder.starts_with(home + "/books/recovery/")) << kept.folder;
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
        for (const std::string& line : kept_work_lines(h.ui, kept, true)) EXPECT_LE(line.size(), 73u) << line;

        h.keys.before_read = [&] {
            for (int row = 2; row <= 22; ++row) {
                const std::string text = test::screen_row(h.con, row);
                EXPECT_TRUE(text.ends_with("╬╬")) << row << ": " << text;
            }
            const std::string row7 = test::screen_row(h.con, 7);
            EXPECT_NE(row7.find("The work was kept in ..."), std::string::npos) << row7;
            EXPECT_NE(row7.find("/2026-12-12-wagra/"), std::string::npos) << row7;
        };
        h.keys.type("y");
        offer_kept_work(h.ui);
        EXPECT_EQ(h.keys.remaining(), 0u);  // offered
        EXPECT_EQ(top.read("books\nof 2026/WAGRA.EMP"), std::vector<std::uint8_t>(10, 1));
    }
}

}  // namespace
}  // namespace books
