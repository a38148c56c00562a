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
        dir.write("LEDRA.TRN", bytes({1}));
        dir.write("GL1.TRN", bytes({2}));
        dir.write("GL2.TRN", bytes({3}));
    };
    const auto step_on = [](const std::string& d) {
        FileStep step(d);
        step.put(d + "LEDRA.COA", bytes({9}));
        step.shift(d + "GL1.TRN", d + "GL2.TRN");
        step.shift(d + "LEDRA.TRN", d + "GL1.TRN");
        step.remove(d + "LEDRA.TRN");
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
    EXPECT_EQ(after, (test::Snapshot{{"LEDRA.COA", bytes({9})}, {"GL1.TRN", bytes({1})}, {"GL2.TRN", bytes({2})}}));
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
    dir.write("LEDRA.COA", bytes({1}));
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
        step.put(d + "LEDRA.COA", bytes({2}));
        EXPECT_THROW((void)step.commit(), test::Killed);
    }
    ASSERT_TRUE(dir.exists("LEDRA.COA.new"));
    ASSERT_TRUE(dir.exists(step_record_name));
    h.ui.settings.data_path = d;
    DataLock lock;
    take_books(h.ui, lock);
    EXPECT_FALSE(dir.exists(step_record_name));
    EXPECT_FALSE(dir.exists("LEDRA.COA.new"));
    EXPECT_EQ(dir.read("LEDRA.COA"), bytes({1}));
}


// A step record with its checksums, as a step writes one: `stages` before
// the end of the list, `finish` after it, committed or not.
std::string record_text(const std::string& stages, const std::string& finish, bool committed) {
    const auto line = [](char tag, const std::string& before) {
        char out[32];
        std::snprintf(out, sizeof out, "%c %016llx\n", tag,
                      static_cast<unsigned long long>(file_calls::fingerprint(before)));
        return std::string(out);
    };
    std::string text = "BOOKS-STEP 1\n" + stages;
    text += line('I', text);
    if (!committed) return text;
    text += finish;
    return text + line('C', text);
}

std::string path_field(const std::string& p) { return std::to_string(p.size()) + ":" + p; }

// Records planted in the data directory: only one naming the books' own
// files, their stages, the files their links name and the folders of copies
// and kept work is carried out; any other is left as it is, and nothing it
// names is touched.
TEST(FileStep, APlantedRecordNamingAnythingButTheBooksIsLeftAlone) {
    TempDir elsewhere, other;
    elsewhere.write("victim", bytes({7}));
    elsewhere.write("REAL.COA", bytes({1}));
    elsewhere.write("REAL.COA.new", bytes({2}));
    const std::string victim = elsewhere.file("victim");
    struct Case {
        const char* name;
        std::string stages, finish;
        bool committed;
        bool carried_out;
    } cases[] = {
        {"a removal elsewhere", "", "X " + path_field(victim) + "\n", true, false},
        {"a removal up and out", "", "X " + path_field("../" + victim.substr(victim.rfind('/') + 1)) + "\n", true, false},
        {"a rename onto a file elsewhere", "S " + path_field("LEDRA.COA.new") + "\n",
         "R " + path_field("LEDRA.COA.new") + " " + path_field(victim) + "\n", true, false},
        {"a stage elsewhere, never committed", "S " + path_field(victim) + "\n", "", false, false},
        {"a file that is not the books'", "", "X " + path_field("NOTES.TXT") + "\n", true, false},
        {"the lock file", "", "X " + path_field(".books.lock") + "\n", true, false},
        {"a folder out of its place", "T " + path_field("recovery/../../x.new") + "\n", "", false, false},
        {"a directory elsewhere to flush", "", "D " + path_field(other.path().substr(0, other.path().size() - 1)) + "\n",
         true, false},
        {"the books' own file", "S " + path_field("LEDRA.COA.new") + "\n",
         "R " + path_field("LEDRA.COA.new") + " " + path_field("LEDRA.COA") + "\nD 1:.\n", true, true},
        {"the file a book's link names", "",
         "R " + path_field(elsewhere.file("REAL.COA.new")) + " " + path_field(elsewhere.file("REAL.COA")) + "\n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("LEDRA.COA", bytes({1}));
        dir.write("LEDRA.COA.new", bytes({2}));
        dir.write("NOTES.TXT", bytes({3}));
        std::filesystem::create_symlink(elsewhere.file("REAL.COA"), dir.file("LEDRA.TRN"));
        const std::string text = record_text(c.stages, c.finish, c.committed);
        dir.write(step_record_name, Bytes(text.begin(), text.end()));
        const int result = finish_interrupted_step(dir.path());
        EXPECT_EQ(elsewhere.read("victim"), bytes({7}));
        EXPECT_TRUE(dir.exists("NOTES.TXT"));
        if (c.carried_out) {
            EXPECT_EQ(result, 0);
            EXPECT_FALSE(dir.exists(step_record_name));
        } else {
            EXPECT_EQ(result, foreign_step_record);
            EXPECT_EQ(dir.read(step_record_name), Bytes(text.begin(), text.end()));  // left as it is
            EXPECT_EQ(dir.read("LEDRA.COA"), bytes({1}));
            EXPECT_EQ(dir.read("LEDRA.COA.new"), bytes({2}));
        }
    }
    EXPECT_EQ(elsewhere.read("REAL.COA"), bytes({2}));  // the one carried out through the link
}

TEST(TakeBooks, APlantedRecordStopsTheStartWithAMessageAndChangesNothing) {
    test::Harness h;
    TempDir dir, elsewhere;
    elsewhere.write("victim", bytes({7}));
    const std::string text = record_text("", "X " + path_field(elsewhere.file("victim")) + "\n", true);
    dir.write(step_record_name, Bytes(text.begin(), text.end()));
    h.ui.settings.data_path = dir.path();
    DataLock lock;
    try {
        take_books(h.ui, lock);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.exit_code, 1);
        EXPECT_EQ(stop.lines, (std::vector<std::string>{
                                  "The step record " + dir.path() + ".books.step names files that are not the books' own;",
                                  "it was left as it is and nothing was changed. Look at it, remove it, then start again."}));
    }
    EXPECT_EQ(elsewhere.read("victim"), bytes({7}));
    EXPECT_TRUE(dir.exists(step_record_name));
}

// A data directory whose path holds a newline (or any byte): the record
// names its files relative to it, so the step is carried out, also through
// a link to a file whose name holds one.
TEST(FileStep, AnyByteInTheDataPathOrALinksTarget) {
    TempDir top;
    const std::string d = top.path() + "books\nof 2026/";
    ASSERT_TRUE(std::filesystem::create_directory(d));
    top.write("books\nof 2026/LEDRA.COA", bytes({1}));
    top.write("real\nchart", bytes({1}));
    std::filesystem::create_symlink(top.file("real\nchart"), d + "BILRA.VND");
    FileStep step(d);
    step.put(d + "LEDRA.COA", bytes({2}));
    step.put(d + "BILRA.VND", bytes({3}));
    step.put(d + "LEDRA.TRN", bytes({4}));
    ASSERT_EQ(step.commit(), 0);
    EXPECT_EQ(top.read("books\nof 2026/LEDRA.COA"), bytes({2}));
    EXPECT_EQ(top.read("real\nchart"), bytes({3}));
    EXPECT_EQ(top.read("books\nof 2026/LEDRA.TRN"), bytes({4}));
    EXPECT_TRUE(test::leftovers(test::snapshot(top.path())).empty());

    // Stopped after its commit, the next start finishes it all the same.
    {
        struct KillAtRename : file_calls::Hook {
            KillAtRename() { file_calls::set_hook(this); }
            ~KillAtRename() override { file_calls::set_hook(nullptr); }
            int before(file_calls::Call call, const char*) override {
                if (call == file_calls::Call::rename) throw test::Killed{};
                return 0;
            }
        } kill;
        FileStep cut(d);
        cut.put(d + "LEDRA.COA", bytes({6}));
        EXPECT_THROW((void)cut.commit(), test::Killed);
    }
    ASSERT_TRUE(std::filesystem::exists(d + step_record_name));
    ASSERT_EQ(finish_interrupted_step(d), 0);
    EXPECT_EQ(top.read("books\nof 2026/LEDRA.COA"), bytes({6}));
    EXPECT_FALSE(std::filesystem::exists(d + step_record_name));
}

// A failure after the commit (the first rename refused) leaves the step
// done: committed() says so, the retry finishes it, and so would the next
// start; nothing is undone.
TEST(FileStep, AFailurePastTheCommitLeavesTheStepDoneForTheRetryOrTheNextStart) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "the retry" : "the next start");
        TempDir dir;
        const std::string d = dir.path();
        dir.write("LEDRA.COA", bytes({1}));
        dir.write("LEDRA.TRN", bytes({1}));
        FileStep step(d);
        step.put(d + "LEDRA.COA", bytes({2}));
        step.put(d + "LEDRA.TRN", bytes({2}));
        {
            struct RefuseRename : file_calls::Hook {
                RefuseRename() { file_calls::set_hook(this); }
                ~RefuseRename() override { file_calls::set_hook(nullptr); }
                int before(file_calls::Call call, const char*) override {
                    return call == file_calls::Call::rename ? EIO : 0;
                }
            } refuse;
            EXPECT_EQ(step.commit(), EIO);
        }
        EXPECT_TRUE(step.committed());
        EXPECT_EQ(dir.read("LEDRA.COA"), bytes({1}));
        if (retry) EXPECT_EQ(step.commit(), 0);
        else EXPECT_EQ(finish_interrupted_step(d), 0);
        EXPECT_EQ(dir.read("LEDRA.COA"), bytes({2}));
        EXPECT_EQ(dir.read("LEDRA.TRN"), bytes({2}));
        EXPECT_TRUE(test::leftovers(test::snapshot(d)).empty());
    }
}

// Files and folders the programs make for themselves, planted as links:
// never written through; a link where a folder of their own goes is
// refused.
TEST(TakeBooks, LinksPlantedWhereTheProgramsMakeTheirOwnFiles) {
    TempDir elsewhere;
    {
        SCOPED_TRACE("the write test");
        test::Harness h;
        TempDir dir;
        elsewhere.write("target", bytes({1, 2, 3}));
        std::filesystem::create_symlink(elsewhere.file("target"), dir.file(".books.write-test"));
        h.ui.settings.data_path = dir.path();
        DataLock lock;
        take_books(h.ui, lock);
        EXPECT_EQ(elsewhere.read("target"), bytes({1, 2, 3}));
        EXPECT_FALSE(std::filesystem::is_symlink(dir.file(".books.write-test")));
    }
    {
        SCOPED_TRACE("the lock file");
        test::Harness h;
        TempDir dir;
        std::filesystem::create_symlink(elsewhere.file("made-by-lock"), dir.file(".books.lock"));
        h.ui.settings.data_path = dir.path();
        DataLock lock;
        try {
            take_books(h.ui, lock);
            FAIL() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.lines.at(0), "The lock file " + dir.path() + ".books.lock is a symbolic link; the books are not locked through it.");
        }
        EXPECT_FALSE(elsewhere.exists("made-by-lock"));
    }
    {
        SCOPED_TRACE("the folder of copies");
        TempDir dir;
        std::filesystem::create_directory(elsewhere.file("copies"));
        std::filesystem::create_directory_symlink(elsewhere.file("copies"), dir.file("backups"));
        EXPECT_EQ(file_calls::make_own_folder(dir.file("backups/"), 0700), ENOTDIR);
        EXPECT_EQ(file_calls::make_own_folder(dir.file("own"), 0700), 0);
        EXPECT_EQ(file_calls::make_own_folder(dir.file("own"), 0700), 0);  // there already: its own
    }
}

// The lock holds while the program runs even when the lock file is removed.
TEST(TakeBooks, ALockFileRemovedMeanwhileLetsNoSecondProgramIn) {
    TempDir dir;
    DataLock first;
    ASSERT_EQ(first.acquire(dir.path()), DataLock::Result::locked);
    ASSERT_EQ(::unlink(dir.file(".books.lock").c_str()), 0);
    DataLock second;
    EXPECT_EQ(second.acquire(dir.path()), DataLock::Result::busy);
    first.release();
    EXPECT_EQ(second.acquire(dir.path()), DataLock::Result::locked);
}
}  // namespace
}  // namespace books
