#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/counted_text.h"
#include "common/record_file.h"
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
    EXPECT_EQ(read_record_file(dir.file("nodir/NONE.DAT"), 10).status, RecordFileRead::Status::open_failed);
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

}  // namespace
}  // namespace books
