// The one description of the suite's files: every file it gives a program is
// guarded from report output and, when it holds the program's tables, taken
// back from kept work; nothing else is. The checks go through the table, so
// a file added to a program is covered by them without another list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/books_files.h"
#include "common/kept_work.h"
#include "common/suite_files.h"
#include "tests/support/harness.h"

namespace books {
namespace {

constexpr ProgramKind kinds[] = {ProgramKind::ledger, ProgramKind::payables, ProgramKind::payroll};

// Every file any program names, once each.
std::vector<DataFile> every_file() {
    std::vector<DataFile> all;
    for (const ProgramFiles* p : suite_files)
        for (const DataFile& f : p->files) {
            bool seen = false;
            for (const DataFile& g : all) seen = seen || std::string_view(g.name) == f.name;
            if (!seen) all.push_back(f);
        }
    return all;
}

bool uses(ProgramKind kind, std::string_view name, FileUse use) {
    for (const DataFile& f : files_of(kind).files)
        if (name == f.name && f.use == use) return true;
    return false;
}

std::vector<std::uint8_t> records(std::size_t size, std::initializer_list<std::uint8_t> fills) {
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t fill : fills) bytes.insert(bytes.end(), size == 0 ? 1 : size, fill);
    return bytes;
}

TEST(SuiteFiles, HistoryNamesAreMadeFromTheirSeries) {
    const std::pair<FileName, std::string_view> cases[] = {
        {history_name(ledger_book_files.history, 1), "GL1.TRN"},
        {history_name(ledger_book_files.history, 12), "GL12.TRN"},
        {history_name(payables_book_files.history, 6), "AP6.INV"},
        {history_name(payroll_book_files.history, 9), "PR9.PRC"},
        {history_name(payroll_book_files.history, 10), "PR10.PRC"},
        {history_name(payroll_book_files.history, 123456), "PR123456.PRC"},
    };
    for (const auto& [made, expected] : cases) EXPECT_EQ(made.view(), expected);
    EXPECT_EQ(history_path("/books/", payables_book_files.history, 2), "/books/AP2.INV");
}

// What the command line checks before a report: each program's record
// files its reports read and its history files, as they were listed by
// hand before the table.
TEST(SuiteFiles, TheCommandLineChecksTheFilesTheReportsRead) {
    const auto listed = [](std::span<const BooksFileSize> files) {
        std::vector<std::pair<std::string, std::size_t>> out;
        for (const BooksFileSize& f : files) out.emplace_back(f.name, f.record_size);
        return out;
    };
    using List = std::vector<std::pair<std::string, std::size_t>>;
    List ledger = {{"LEDRA.COA", 53}, {"LEDRA.TRN", 43}};
    for (const char* h : {"GL1.TRN", "GL2.TRN", "GL3.TRN", "GL4.TRN", "GL5.TRN", "GL6.TRN", "GL7.TRN", "GL8.TRN", "GL9.TRN",
                          "GL10.TRN", "GL11.TRN", "GL12.TRN"})
        ledger.emplace_back(h, 43);
    EXPECT_EQ(listed(report_files<ledger_book_files>), ledger);
    EXPECT_EQ(listed(report_files<payables_book_files>),
              (List{{"BILRA.VND", 164}, {"LEDRA.COA", 53}, {"BILRA.INV", 58}, {"AP1.INV", 58}, {"AP2.INV", 58},
                    {"AP3.INV", 58}, {"AP4.INV", 58}, {"AP5.INV", 58}, {"AP6.INV", 58}}));
    EXPECT_EQ(listed(report_files<payroll_book_files>),
              (List{{"WAGRA.EMP", 234}, {"WAGRA.PRC", 120}, {"PR1.PRC", 120}, {"PR2.PRC", 120}, {"PR3.PRC", 120},
                    {"PR4.PRC", 120}, {"PR5.PRC", 120}, {"PR6.PRC", 120}, {"PR7.PRC", 120}, {"PR8.PRC", 120},
                    {"PR9.PRC", 120}}));
}

TEST(SuiteFiles, EveryFileOfEveryProgramIsGuardedFromReportOutput) {
    std::vector<std::string> names;
    for (const DataFile& f : every_file()) names.push_back(f.name);
    for (const ProgramFiles* p : suite_files)
        for (int n = 1; n <= p->history.count + 1; ++n) names.push_back(history_name(p->history, n).str());
    for (const std::string& name : names) {
        EXPECT_TRUE(is_books_file_name(name)) << name;
        EXPECT_TRUE(is_books_stage_name(name + ".new")) << name;
    }
    // Near misses are a report's to write.
    for (const char* other : {"LEDRA.PRN", "GL.TRN", "GLX.TRN", "AP1.TRN", "PR1.INV", "ledra.coa", "WAGRA.TAX.txt"}) {
        EXPECT_FALSE(is_books_file_name(other)) << other;
        EXPECT_FALSE(is_books_stage_name(std::string(other) + ".new")) << other;
    }
}

// Each program's kept work brings back exactly the files that hold its
// tables: a folder naming any other file of the suite is set aside.
TEST(SuiteFiles, KeptWorkTakesBackTheProgramsTablesAndNothingElse) {
    int taken_back = 0;
    for (const ProgramKind kind : kinds) {
        for (const DataFile& f : every_file()) {
            SCOPED_TRACE(std::string(program_name(kind)) + " keeping " + f.name);
            test::Harness h(kind);
            test::TempDir dir;
            h.ui.settings.data_path = dir.path();
            const std::vector<std::uint8_t> bytes = records(f.record_size, {7});
            UnsavedWork work;
            work.files = {{f.name, bytes}};
            const KeptWork kept = keep_unsaved_work(h.ui, work);
            ASSERT_FALSE(kept.folder.empty());
            h.keys.type("y ");  // Y to the offer, or a key after the damaged folder's message
            offer_kept_work(h.ui);
            const bool own = uses(kind, f.name, FileUse::tables);
            EXPECT_EQ(dir.exists(f.name), own);
            if (own) {
                EXPECT_EQ(dir.read(f.name), bytes);
                ++taken_back;
            }
        }
    }
    EXPECT_GE(taken_back, 6);  // two tables each at least
}

// Records a run took out of a file are taken out again with its kept work
// only from the file the program takes records from.
TEST(SuiteFiles, KeptWorkTakesRecordsOnlyFromTheFileTheProgramTakesThemFrom) {
    int taken = 0;
    for (const ProgramKind kind : kinds) {
        const DataFile* table = nullptr;
        for (const DataFile& f : files_of(kind).files)
            if (f.use == FileUse::tables && table == nullptr) table = &f;
        ASSERT_NE(table, nullptr);
        for (const DataFile& f : every_file()) {
            if (f.record_size == 0 || std::string_view(f.name) == table->name) continue;
            SCOPED_TRACE(std::string(program_name(kind)) + " taking from " + f.name);
            test::Harness h(kind);
            test::TempDir dir;
            h.ui.settings.data_path = dir.path();
            dir.write(f.name, records(f.record_size, {1, 2}));
            UnsavedWork work;
            work.files = {{table->name, records(table->record_size, {7})}};
            work.taken = {{f.name, 1, f.record_size}};
            ASSERT_FALSE(keep_unsaved_work(h.ui, work).folder.empty());
            h.keys.type("y");
            offer_kept_work(h.ui);
            ASSERT_TRUE(dir.exists(table->name));  // the folder was taken back
            const bool takes = uses(kind, f.name, FileUse::taken);
            EXPECT_EQ(dir.read(f.name), records(f.record_size, takes ? std::initializer_list<std::uint8_t>{2}
                                                                     : std::initializer_list<std::uint8_t>{1, 2}));
            taken += takes ? 1 : 0;
        }
    }
    EXPECT_GE(taken, 1);  // the ledger, from the payables' postings
}

}  // namespace
}  // namespace books
