#include <gtest/gtest.h>

#include "common/command_line.h"
#include "common/data_lock.h"
#include "common/failure.h"
#include "tests/support/harness.h"

namespace books {
namespace {

using test::Harness;
using test::TempDir;

TEST(CommandLine, ColoursMonochromeAndDataPath) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::array<int, 4> colours;
        std::string path;
    } cases[] = {
        {{}, {13, 14, 15, 1}, ""},
        {{"0", "15", "accts", "7", "1"}, {0, 15, 7, 1}, "accts/"},   // numbers and the path in any order
        {{"1", "2", "3", "4", "5"}, {1, 2, 3, 4}, ""},              // a fifth number is ignored
        {{"/", "2", "3"}, {7, 15, 7, 0}, ""},                       // monochrome wins over numbers
        {{"/m"}, {7, 15, 7, 0}, ""},
        {{"one", "two"}, {13, 14, 15, 1}, "two/"},                  // a later path replaces an earlier one
        {{"books/"}, {13, 14, 15, 1}, "books/"},                    // no second slash added
        {{dir.path().substr(0, dir.path().size() - 1)}, {13, 14, 15, 1}, dir.path()},  // an existing directory
        {{"/no/such/dir"}, {13, 14, 15, 1}, "/no/such/dir/"},       // a second "/" makes it a path
        {{std::string(40, 'a')}, {13, 14, 15, 1}, std::string(40, 'a') + "/"},  // never cut
        {{std::string(300, 'a')}, {13, 14, 15, 1}, std::string(300, 'a') + "/"},
        {{"/tmp"}, {13, 14, 15, 1}, "/tmp/"},
    };
    for (const Case& c : cases) {
        ScreenSettings s;
        read_command_line(c.args, s);
        EXPECT_EQ((std::array<int, 4>{s.colour[0], s.colour[1], s.colour[2], s.colour[3]}), c.colours)
            << testing::PrintToString(c.args);
        EXPECT_EQ(s.data_path, c.path) << testing::PrintToString(c.args);
    }
}

TEST(CommandLine, AttributesFromTheColours) {
    ScreenSettings s;
    read_command_line({}, s);
    EXPECT_EQ(s.normal_attr, 1 * 16 + 14);
    EXPECT_EQ(s.prompt_attr, 1 * 16 + 15);
    EXPECT_EQ(s.frame_attr, 1 * 16 + 13);
    read_command_line({"1", "2", "3", "20"}, s);
    EXPECT_EQ(s.normal_attr, (20 * 16 + 2) & 0xFF);  // truncated to a byte
}

TEST(Stops, ReadErrorClearsTheScreenAndStops) {
    Harness h;
    h.con.put_text(0, 0, 7, "something");
    try {
        check_read(h.ui, 5);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_NE(stop.exit_code, 0);
        EXPECT_EQ(stop.lines.at(0), "IO Error # 5 while reading from disk");
    }
    EXPECT_EQ(h.con.row_text(0), std::string(80, ' '));
    EXPECT_EQ(h.con.row_text(12).substr(20, 36), "IO Error # 5 while reading from disk");
    EXPECT_NO_THROW(check_read(h.ui, 0));
}

TEST(Stops, BadPathNamesThePath) {
    Harness h;
    try {
        stop_bad_path(h.ui, "/no/books/");
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.lines.at(1), "I cannot find the path /no/books/");
    }
    EXPECT_EQ(h.con.row_text(11).substr(11, 51), "You have passed a bad path parameter to the program");
    EXPECT_EQ(h.con.row_text(12).substr(11, 33), "I cannot find the path /no/books/");
    EXPECT_EQ(h.con.at(11, 11).attr, 0x07);
}

TEST(Stops, SaveWarningWaitsForAKeyAndAsksForARetry) {
    Harness h;
    EXPECT_TRUE(save_ok(h.ui, 0));
    h.keys.type("{F1}");
    h.con.put_text(0, 22, 7, "leftover");
    Harness waiting;
    EXPECT_THROW((void)save_ok(waiting.ui, 28), test::ScriptExhausted);  // it waits for a key
    EXPECT_FALSE(save_ok(h.ui, 28));
    EXPECT_EQ(h.platform.beeps, 1);
    EXPECT_EQ(h.keys.remaining(), 0u);  // the extended key was taken whole
    EXPECT_EQ(h.con.row_text(20), std::string(80, ' '));  // the prompt area is cleared afterwards
}

TEST(DataLock, SecondHolderIsBusyAndMissingDirectoryIsLeftToTheLoaders) {
    TempDir dir;
    DataLock first, second;
    EXPECT_EQ(first.acquire(dir.path()), DataLock::Result::locked);
    EXPECT_EQ(second.acquire(dir.path()), DataLock::Result::busy);
    first.release();
    EXPECT_EQ(second.acquire(dir.path()), DataLock::Result::locked);
    DataLock third;
    EXPECT_EQ(third.acquire(dir.path() + "missing/"), DataLock::Result::no_directory);
}

}  // namespace
}  // namespace books
