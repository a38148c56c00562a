#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/counted_text.h"
#include "common/file_calls.h"
#include "common/record_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_dir.h"

namespace books {
namespace {

using test::TempDir;

TEST(CountedText, KeepsStaleBytesAndComparesByLength) {
    CountedText<5> t("HELLO");
    t = "AB";
    EXPECT_EQ(t.view(), "AB");
    std::uint8_t bytes[6];
    t.store(bytes);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 1), 5), "ABLLO");  // last three old characters stay

    CountedText<5> back;
    back.load(bytes);
    EXPECT_EQ(back, t);
    std::uint8_t again[6];
    back.store(again);
    EXPECT_EQ(0, std::memcmp(bytes, again, 6));  // read and written back byte for byte

    EXPECT_EQ(CountedText<3>("TOOLONG").view(), "TOO");
    EXPECT_LT(CountedText<3>("1  "), CountedText<3>("10 "));  // blank sorts below digits
    EXPECT_LT(CountedText<3>("10"), CountedText<3>("10 "));   // a prefix sorts first
    EXPECT_NE(CountedText<3>("10"), CountedText<3>("10 "));
    EXPECT_LT(CountedText<3>("z"), CountedText<3>("\x80"));   // unsigned bytes
}

TEST(CountedText, DamagedLengthByteIsReadAsCapacity) {
    const std::uint8_t bytes[4] = {200, 'A', 'B', 'C'};
    CountedText<3> t;
    t.load(bytes);
    EXPECT_EQ(t.view(), "ABC");
}

TEST(RecordFile, ReadsWholeRecordsOnly) {
    TempDir dir;
    dir.write("F.DAT", std::vector<std::uint8_t>(100, 7));
    const RecordFileRead r = read_record_file(dir.file("F.DAT"), 43);
    EXPECT_EQ(r.status, RecordFileRead::Status::ok);
    EXPECT_EQ(r.count, 2u);
    EXPECT_EQ(r.bytes.size(), 86u);  // the last 14 bytes are never read
    EXPECT_EQ(count_records(dir.file("F.DAT"), 43), 2);
}

TEST(RecordFile, MissingFileAndMissingDirectoryAreTold) {
    TempDir dir;
    EXPECT_EQ(read_record_file(dir.file("NONE.DAT"), 10).status, RecordFileRead::Status::missing);
    EXPECT_EQ(read_record_file(dir.file("nodir/NONE.DAT"), 10).status, RecordFileRead::Status::no_directory);
    EXPECT_EQ(count_records(dir.file("NONE.DAT"), 10), -1);
}

TEST(RecordFile, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    dir.write("F.DAT", std::vector<std::uint8_t>(500, 1));
    const std::vector<std::uint8_t> fresh = {1, 2, 3};
    EXPECT_EQ(write_file_atomic(dir.file("F.DAT"), fresh), 0);
    EXPECT_EQ(dir.read("F.DAT"), fresh);
    EXPECT_FALSE(dir.exists("F.DAT.new"));
}

TEST(RecordFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::vector<std::uint8_t> old = {9, 9, 9};
    dir.write("F.DAT", old);
    ASSERT_EQ(::mkdir(dir.file("F.DAT.new").c_str(), 0700), 0);  // the temporary cannot be made
    EXPECT_NE(write_file_atomic(dir.file("F.DAT"), std::vector<std::uint8_t>{1}), 0);
    EXPECT_EQ(dir.read("F.DAT"), old);
}

// What may stand where a record file should be, and what a read makes of
// it: refused with a reason, never taken for an empty file, never waited on.
TEST(RecordFile, SomethingOtherThanAFileIsRefusedWithItsReason) {
    using S = RecordFileRead::Status;
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        S status;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, S::unreadable,
         "it is a named pipe, not a file"},
        {"a directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, S::unreadable,
         "it is a directory, not a file"},
        {"a link to itself", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); }, S::unreadable,
         "Too many levels of symbolic links"},
        {"a link to nothing (a file the next save makes)",
         [](const std::string& p) { ASSERT_EQ(::symlink((p + ".gone").c_str(), p.c_str()), 0); }, S::missing,
         "No such file or directory"},
        {"a device", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, S::unreadable,
         "it is a device, not a file"},
        {"a file of 100 bytes", [](const std::string& p) { std::ofstream(p) << std::string(100, 'x'); },
         S::ok, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir.file("F.DAT"));
        for (const RecordFileRead& r : {read_record_file(dir.file("F.DAT"), 43), look_at_record_file(dir.file("F.DAT"), 43)}) {
            EXPECT_EQ(r.status, c.status) << c.what;
            EXPECT_EQ(r.problem, c.problem) << c.what;
            EXPECT_EQ(r.count, c.status == S::ok ? 2u : 0u) << c.what;
        }
    }
}

// The step record, kept work and the tax tables are read whole: a named pipe
// or a device in their place is refused at once, never waited on or read
// without end.
TEST(RecordFile, WholeFileReadTakesOnlyARegularFile) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        int error;
        std::size_t size;
    };
    const std::vector<Case> cases = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, EINVAL, 0},
        {"a directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, EISDIR, 0},
        {"a device", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, EINVAL, 0},
        {"nothing", [](const std::string&) {}, ENOENT, 0},
        {"a file of 100 bytes", [](const std::string& p) { std::ofstream(p) << std::string(100, 'x'); }, 0, 100},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir.file("F.DAT"));
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(file_calls::read_whole_file(dir.file("F.DAT"), bytes), c.error) << c.what;
        EXPECT_EQ(bytes.size(), c.size) << c.what;
    }
}

TEST(RecordFile, OpenAndReadFailuresAreTold) {
    TempDir dir;
    dir.write("F.DAT", std::vector<std::uint8_t>(86, 1));
    {
        test::FileFaults faults;  // as a file of another owner refuses
        faults.refuse_paths([](const std::string& p) { return p.ends_with("F.DAT"); }, EACCES);
        const RecordFileRead r = read_record_file(dir.file("F.DAT"), 43);
        EXPECT_EQ(r.status, RecordFileRead::Status::unreadable);
        EXPECT_EQ(r.problem, "Permission denied");
    }
    {
        struct FailReads : file_calls::Hook {  // a disk that fails under the read
            int before(file_calls::Call call, const char*) override { return call == file_calls::Call::read ? EIO : 0; }
        } fail_reads;
        file_calls::set_hook(&fail_reads);
        const RecordFileRead r = read_record_file(dir.file("F.DAT"), 43);
        file_calls::set_hook(nullptr);
        EXPECT_EQ(r.status, RecordFileRead::Status::read_failed);
        EXPECT_EQ(r.error, EIO);
        EXPECT_TRUE(r.bytes.empty());
    }
}

// A target that is no file is written to as it is, never replaced by one;
// its failures are failures.
TEST(RecordFile, AtomicWriteOntoADeviceOrAPipeWritesToIt) {
    const std::vector<std::uint8_t> text = {'a', 'b', 'c'};
    TempDir dir;
    // Through links, so that a fault here could never replace a real device.
    ASSERT_EQ(::symlink("/dev/null", dir.file("NULL").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/full", dir.file("FULL").c_str()), 0);
    EXPECT_EQ(write_file_atomic(dir.file("NULL"), text), 0);
    EXPECT_EQ(write_file_atomic(dir.file("FULL"), text), ENOSPC);
    struct stat st {};
    for (const char* link : {"NULL", "FULL"}) {
        ASSERT_EQ(::lstat(dir.file(link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link << ": the link is still there, not a file in its place";
    }
    ASSERT_EQ(::mkfifo(dir.file("PIPE").c_str(), 0600), 0);
    EXPECT_EQ(write_file_atomic(dir.file("PIPE"), text), ENXIO);  // nobody reads: refused, not waited on
    std::string got;
    std::thread reader([&] {
        const int fd = ::open(dir.file("PIPE").c_str(), O_RDONLY);
        char buf[16];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
    });
    int error = ENXIO;
    for (int tries = 0; error == ENXIO && tries < 5000; ++tries) {  // until the reader has the pipe open
        error = write_file_atomic(dir.file("PIPE"), text);
        if (error == ENXIO) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reader.join();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(got, "abc");
    ASSERT_EQ(::lstat(dir.file("PIPE").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(dir.exists("PIPE.new"));

    ASSERT_EQ(::mkdir(dir.file("DIR").c_str(), 0700), 0);
    EXPECT_EQ(write_file_atomic(dir.file("DIR"), text), EISDIR);
}

TEST(RecordFile, AtomicWriteGivesANewFileItsModeAndAnOldOneKeepsItsOwn) {
    TempDir dir;
    const std::vector<std::uint8_t> bytes = {1};
    struct stat st {};
    ASSERT_EQ(write_file_atomic(dir.file("NEW.DAT"), bytes, 0600), 0);
    ASSERT_EQ(::stat(dir.file("NEW.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::chmod(dir.file("NEW.DAT").c_str(), 0640), 0);
    ASSERT_EQ(write_file_atomic(dir.file("NEW.DAT"), bytes, 0600), 0);
    ASSERT_EQ(::stat(dir.file("NEW.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace books
