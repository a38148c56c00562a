// The all-or-nothing step over several files: what each change does, the
// permission bits and links it keeps, the step record a stop leaves, and
// the next start's finishing of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/data_lock.h"
#include "common/failure.h"
#include "common/file_step.h"
#include "tests/support/file_faults.h"
#include "tests/support/harness.h"

namespace books {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::TempDir;

Bytes bytes(std::initializer_list<int> b) {
    Bytes out;
    for (int v : b) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(FileStep, EachKindOfChange) {
    TempDir dir;
    const std::string d = dir.path();
    dir.write("PUT", bytes({1}));
    dir.write("APPEND", bytes({1, 2, 3, 4, 5}));  // two records of 2 and a partial one
    dir.write("H1", bytes({11}));
    dir.write("H2", bytes({12}));
    dir.write("H3", bytes({13}));
    dir.write("GONE", bytes({9}));
    dir.write("TAKEN", bytes({1, 1, 2, 2, 3, 3}));
    dir.write("ALL-TAKEN", bytes({1, 1}));
    dir.write("OLD-NAME", bytes({7}));
    FileStep step(d);
    step.put(d + "PUT", bytes({2, 2}));
    step.put(d + "NEW", bytes({3}));
    step.append(d + "APPEND", bytes({6, 6}), 2);
    step.append(d + "MADE", bytes({8, 8}), 2);
    // History up one: H3 takes H2, H2 takes H1, H1 a new content. H4 takes
    // H3, whose predecessor is there; H5 takes the missing H4, so goes.
    step.shift(d + "H3", d + "H4");
    step.shift(d + "H2", d + "H3");
    step.shift(d + "H1", d + "H2");
    step.put(d + "H1", bytes({10}));
    dir.write("H5", bytes({15}));
    step.shift(d + "H4", d + "H5");
    step.remove(d + "GONE");
    step.remove(d + "NEVER-THERE");
    step.keep_after(d + "TAKEN", 1, 2);
    step.keep_after(d + "ALL-TAKEN", 1, 2);
    step.keep_after(d + "MISSING", 1, 2);
    step.put_folder(d + "copies/one", {{"A", bytes({1})}, {"B", bytes({2})}});
    step.move(d + "OLD-NAME", d + "NEW-NAME");
    std::filesystem::create_directory(d + "copies");
    ASSERT_EQ(step.commit(), 0);

    EXPECT_EQ(dir.read("PUT"), bytes({2, 2}));
    EXPECT_EQ(dir.read("NEW"), bytes({3}));
    EXPECT_EQ(dir.read("APPEND"), bytes({1, 2, 3, 4, 6, 6}));  // the partial record cut off
    EXPECT_EQ(dir.read("MADE"), bytes({8, 8}));
    EXPECT_EQ(dir.read("H1"), bytes({10}));
    EXPECT_EQ(dir.read("H2"), bytes({11}));
    EXPECT_EQ(dir.read("H3"), bytes({12}));
    EXPECT_EQ(dir.read("H4"), bytes({13}));
    EXPECT_FALSE(dir.exists("H5"));
    EXPECT_FALSE(dir.exists("GONE"));
    EXPECT_EQ(dir.read("TAKEN"), bytes({2, 2, 3, 3}));
    EXPECT_FALSE(dir.exists("ALL-TAKEN"));
    EXPECT_FALSE(dir.exists("MISSING"));
    EXPECT_EQ(dir.read("copies/one/A"), bytes({1}));
    EXPECT_EQ(dir.read("copies/one/B"), bytes({2}));
    EXPECT_EQ(mode_of(d + "copies/one"), 0700u);
    EXPECT_EQ(dir.read("NEW-NAME"), bytes({7}));
    EXPECT_FALSE(dir.exists("OLD-NAME"));
    EXPECT_TRUE(test::leftovers(test::snapshot(d)).empty());
}

TEST(FileStep, PermissionBitsLinksAndNewFiles) {
    TempDir dir, elsewhere;
    const std::string d = dir.path();
    dir.write("KEPT", bytes({1}));
    ASSERT_EQ(::chmod((d + "KEPT").c_str(), 0640), 0);
    elsewhere.write("REAL", bytes({1}));
    std::filesystem::create_symlink(elsewhere.file("REAL"), d + "LINKED");
    std::filesystem::create_symlink(elsewhere.file("NOT-YET"), d + "DANGLING");
    const mode_t mask = ::umask(022);
    FileStep step(d);
    step.put(d + "KEPT", bytes({2}));
    step.put(d + "LINKED", bytes({2}));
    step.put(d + "DANGLING", bytes({3}));
    step.put(d + "PRIVATE", bytes({4}), NewFileAccess::owner_only);
    step.put(d + "SHARED", bytes({5}));
    const int error = step.commit();
    ::umask(mask);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(mode_of(d + "KEPT"), 0640u);
    EXPECT_TRUE(std::filesystem::is_symlink(d + "LINKED"));  // the link stays, its file changes
    EXPECT_EQ(elsewhere.read("REAL"), bytes({2}));
    EXPECT_EQ(elsewhere.read("NOT-YET"), bytes({3}));
    EXPECT_EQ(mode_of(d + "PRIVATE"), 0600u);
    EXPECT_EQ(mode_of(d + "SHARED"), 0644u);
    EXPECT_TRUE(test::leftovers(test::snapshot(elsewhere.path())).empty());
}

// File systems without second names for a file refuse the link.
struct LinksRefused : file_calls::Hook {
    LinksRefused() { file_calls::set_hook(this); }
    ~LinksRefused() override { file_calls::set_hook(nullptr); }
    int before(file_calls::Call call, const char*) override { return call == file_calls::Call::link ? EXDEV : 0; }
};

TEST(FileStep, WithoutSecondNamesAHistoryFileIsCopied) {
    TempDir dir;
    const std::string d = dir.path();
    dir.write("H1", bytes({11, 12}));
    ASSERT_EQ(::chmod((d + "H1").c_str(), 0600), 0);
    LinksRefused refused;
    FileStep step(d);
    step.shift(d + "H1", d + "H2");
    step.put(d + "H1", bytes({1}));
    ASSERT_EQ(step.commit(), 0);
    EXPECT_EQ(dir.read("H2"), bytes({11, 12}));
    EXPECT_EQ(mode_of(d + "H2"), 0600u);
    EXPECT_EQ(dir.read("H1"), bytes({1}));
}

TEST(FileStep, WhatCannotBeDoneIsRefusedBeforeTheCommit) {
    TempDir dir;
    const std::string d = dir.path();
    dir.write("A", bytes({1}));
    std::filesystem::create_directory(d + "B");  // a folder where a file should go
    FileStep step(d);
    step.put(d + "A", bytes({2}));
    step.put(d + "B", bytes({2}));
    EXPECT_EQ(step.commit(), EISDIR);
    EXPECT_EQ(dir.read("A"), bytes({1}));
    EXPECT_TRUE(test::leftovers(test::snapshot(d)).empty());

    FileStep twice(d);  // two changes of one file would not repeat alike
    twice.put(d + "A", bytes({2}));
    twice.remove(d + "A");
    EXPECT_EQ(twice.commit(), EINVAL);
    EXPECT_EQ(dir.read("A"), bytes({1}));
}

// A stop at each call of a step, then the next start: old or new, and the
// start after it finds nothing more to do.
TEST(FileStep, TheNextStartFinishesOrUndoesAndDoesItOnce) {
    const auto make = [](const TempDir& dir) {
        dir.write("T", bytes({1}));
        dir.write("G1", bytes({2}));
        dir.write("G2", bytes({3}));
    };
    const auto step_on = [](const std::string& d) {
        FileStep step(d);
        step.put(d + "C", bytes({9}));
        step.shift(d + "G1", d + "G2");
        step.shift(d + "T", d + "G1");
        step.remove(d + "T");
        return step.commit();
    };
    TempDir ref;
    make(ref);
    const test::Snapshot before = test::snapshot(ref.path());
    long calls = 0;
    {
        test::FileFaults counting;
        counting.arm();
        ASSERT_EQ(step_on(ref.path()), 0);
        calls = counting.calls();
    }
    const test::Snapshot after = test::snapshot(ref.path());
    EXPECT_EQ(after, (test::Snapshot{{"C", bytes({9})}, {"G1", bytes({1})}, {"G2", bytes({2})}}));
    int found_after = 0;
    for (long n = 1; n <= calls; ++n) {
        TempDir dir;
        make(dir);
        {
            test::FileFaults faults;
            faults.arm();
            faults.kill_at(n);
            EXPECT_THROW(step_on(dir.path()), test::Killed) << n;
        }
        ASSERT_EQ(finish_interrupted_step(dir.path()), 0) << n;
        const test::Snapshot s = test::snapshot(dir.path());
        EXPECT_TRUE(s == before || s == after) << "killed at " << n << ":" << test::differences(before, s);
        found_after += s == after ? 1 : 0;
        ASSERT_EQ(finish_interrupted_step(dir.path()), 0) << n;  // nothing twice
        EXPECT_EQ(test::snapshot(dir.path()), s) << n;
    }
    EXPECT_GT(found_after, 0);
    EXPECT_LT(found_after, calls);
}

TEST(FileStep, ATornOrForeignStepRecordIsDroppedAndTouchesNothing) {
    for (const std::string& text : {std::string("BOOKS-STEP 1\nS 3:X.n\n"), std::string("garbage"), std::string()}) {
        TempDir dir;
        dir.write("X.n", bytes({1}));  // not a stage of any complete list: stays
        dir.write(step_record_name, Bytes(text.begin(), text.end()));
        EXPECT_EQ(finish_interrupted_step(dir.path()), 0);
        EXPECT_FALSE(dir.exists(step_record_name));
        EXPECT_TRUE(dir.exists("X.n"));
    }
}

TEST(TakeBooks, TheLockAndAWritableDirectoryOrAPlainStop) {
    struct Case {
        const char* refused;  // the file whose making is refused
        int error;
        const char* message;
    } cases[] = {
        {".books.lock", EACCES, "cannot be locked (Permission denied)."},
        {".books.write-test", EROFS, "cannot be written (Read-only file system)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        test::Harness h;
        TempDir dir;
        h.ui.settings.data_path = dir.path();
        test::FileFaults faults;
        faults.refuse_paths([&](const std::string& p) { return p.ends_with(c.refused); }, c.error);
        DataLock lock;
        try {
            take_books(h.ui, lock);
            FAIL() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.exit_code, 1);
            EXPECT_NE(stop.lines.at(0).find(c.message), std::string::npos) << stop.lines.at(0);
        }
    }
}

TEST(TakeBooks, AStepAStopCutShortIsSettledFirst) {
    test::Harness h;
    TempDir dir;
    const std::string d = dir.path();
    dir.write("A", bytes({1}));
    {
        // Stopped as the stage's content is written: no commit yet.
        struct KillAtSecondWrite : file_calls::Hook {
            int writes = 0;
            KillAtSecondWrite() { file_calls::set_hook(this); }
            ~KillAtSecondWrite() override { file_calls::set_hook(nullptr); }
            int before(file_calls::Call call, const char*) override {
                if (writes >= 2) return EIO;
                if (call == file_calls::Call::write && ++writes == 2) throw test::Killed{};
                return 0;
            }
        } kill;
        FileStep step(d);
        step.put(d + "A", bytes({2}));
        EXPECT_THROW((void)step.commit(), test::Killed);
    }
    ASSERT_TRUE(dir.exists("A.new"));
    ASSERT_TRUE(dir.exists(step_record_name));
    h.ui.settings.data_path = d;
    DataLock lock;
    take_books(h.ui, lock);
    EXPECT_FALSE(dir.exists(step_record_name));
    EXPECT_FALSE(dir.exists("A.new"));
    EXPECT_EQ(dir.read("A"), bytes({1}));
}

}  // namespace
}  // namespace books
