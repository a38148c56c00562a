#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "common/command_mode.h"
#include "common/csv.h"
#include "common/report_output.h"
#include "tests/support/command_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books {
namespace {

using Kind = CommandRequest::Kind;

// A program with two reports (one only printed) and a CSV export of two
// tables, reading one file of 10-byte records.
struct FakeBooks {
    explicit FakeBooks(Ui& u) : ui(u) {}
    Ui& ui;
    struct {
        std::string_view default_data_path;
    } params;
    ReportState report{ui, false};
    std::string date;
    std::string shout;  // the program's own option, read with the books
};

void load_fake(FakeBooks& b, const std::optional<std::string>& date) {
    if (date == "never") throw CommandError{exit_usage, "not a date: never"};
    b.date = date.value_or("TODAY");
}

constexpr auto fake_outputs = std::to_array<CommandOutput<FakeBooks>>({
    {Kind::report, "hello", "", "two lines",
     [](FakeBooks& b) {
         b.report.line("HELLO " + b.date + b.shout);
         b.report.line("WORLD");
         return true;
     },
     false, [](FakeBooks& b, const CommandRequest& r) { b.shout = r.option("--shout").value_or(""); }, "--shout"},
    {Kind::report, "printed", "", "a print job", [](FakeBooks& b) { b.report.line("JOB"); return true; }, true},
    {Kind::report, "cut-short", "", "stops before its end",
     [](FakeBooks& b) {
         b.report.line("FIRST PAGE");
         return false;
     }},
    {Kind::export_data, "csv", "first", "table one", [](FakeBooks& b) { b.report.write("a\r\n"); return true; }},
    {Kind::export_data, "csv", "second", "table two", [](FakeBooks& b) { b.report.write("b\r\n"); return true; }},
});
constexpr std::array<BooksFileSize, 1> fake_files = {{{"FAKE.DAT", 10}}};
constexpr std::array<CommandOption, 1> fake_options = {{{"--shout", "WORD", "says it after the date"}}};
const CommandProgram<FakeBooks> fake{"fake", ProgramKind::ledger, fake_outputs, fake_files, load_fake, fake_options};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CommandMode : ::testing::Test {
    test::CommandOutcome run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return test::run_command_line(fake, args, platform);
    }
    test::TempDir dir;
    test::TestPlatform platform;
};

TEST(CommandRequestTest, OptionsAndTheirMistakes) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // "" when the options are right
    };
    const std::vector<Case> cases = {
        {{"--report", "chart", "books/"}, ""},
        {{"--report=chart", "--date", "MAY 31, 2026", "--output", "-", "--without-headings"}, ""},
        {{"--export", "csv", "--table=checks"}, ""},
        {{"--date", "MAY 31"}, "say what to write: --report NAME or --export FORMAT"},
        {{"--report"}, "--report needs a value"},
        {{"--report", "chart", "--export", "csv"}, "give one --report or --export at a time"},
        {{"--report", "chart", "--table", "accounts"}, "--table goes with --export csv"},
        {{"--export", "csv", "--without-headings"}, "--without-headings goes with --report"},
        {{"--report", "chart", "--colour", "7"}, "unknown option --colour"},
        {{"--report", "chart", "books/", "other/"}, "one data directory at most, not other/"},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            (void)read_command_request(c.args);
        } catch (const CommandError& e) {
            error = e.message;
            EXPECT_EQ(e.code, exit_usage);
        }
        EXPECT_EQ(error, c.error) << c.args.front();
    }
    const CommandRequest r =
        read_command_request({"--report=chart", "--date", "MAY 31, 2026", "--output", "-", "--without-headings", "b/"});
    EXPECT_EQ(r.kind, Kind::report);
    EXPECT_EQ(r.name, "chart");
    EXPECT_EQ(r.date, "MAY 31, 2026");
    EXPECT_EQ(r.output, "-");
    EXPECT_TRUE(r.without_headings);
    EXPECT_EQ(r.parameters, std::vector<std::string>{"b/"});
}

TEST(CommandRequestTest, OnlyOurOptionsLeaveTheScreenOut) {
    EXPECT_FALSE(is_command_request({"books/"}));
    EXPECT_FALSE(is_command_request({"7", "15", "/", "books/"}));
    EXPECT_FALSE(is_command_request({"--report", "chart", "--help"}));  // help first
    EXPECT_TRUE(is_command_request({"--export=journal"}));
    EXPECT_TRUE(is_command_request({"--date", "MAY 31"}));  // told what is missing, not started
}

TEST_F(CommandMode, WritesTheReportWithTheDateAndLineEndsOfItsRow) {
    EXPECT_EQ(run({"--report", "hello"}).out, "HELLO TODAY\nWORLD\n");
    EXPECT_EQ(run({"--report", "hello", "--date", "MAY 31"}).out, "HELLO MAY 31\nWORLD\n");
    EXPECT_EQ(run({"--report", "printed"}).out, "JOB\r\n");
    EXPECT_EQ(run({"--export", "csv"}).out, "a\r\n");  // the first table
    EXPECT_EQ(run({"--export", "csv", "--table", "second"}).out, "b\r\n");
}

TEST_F(CommandMode, ProgramOptionsReachOnlyTheReportsThatTakeThem) {
    EXPECT_EQ(run({"--report", "hello", "--shout", "!"}).out, "HELLO TODAY!\nWORLD\n");
    EXPECT_EQ(run({"--shout=?", "--report=hello", "--shout=!!"}).out, "HELLO TODAY!!\nWORLD\n");  // the last holds
    const test::CommandOutcome o = run({"--report", "printed", "--shout", "!"});
    EXPECT_EQ(o.code, exit_usage);
    EXPECT_EQ(o.error, "--shout goes with --report hello");
    EXPECT_EQ(o.out, "");
    // Another program does not know it; alone it asks what to write.
    EXPECT_FALSE(is_command_request({"--shout", "!"}));
    EXPECT_TRUE(is_command_request({"--shout", "!"}, fake_options));
    EXPECT_EQ(run({"--shout", "!"}).error, "say what to write: --report NAME or --export FORMAT");
    const std::string help = command_help(output_names(fake), fake_options);
    EXPECT_NE(help.find("\n  --shout WORD        says it after the date\n"), std::string::npos) << help;
}

TEST_F(CommandMode, NamesThatDoNotExistAreTold) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--report", "nope"}, exit_usage, "unknown report nope (the reports: hello, printed, cut-short)"},
        {{"--report", "printed", "--without-headings"}, exit_usage, "the report printed is only printed, with its headings"},
        {{"--export", "csv", "--table", "third"}, exit_usage, "unknown table third (the tables of csv: first, second)"},
        {{"--export", "pdf"}, exit_usage, "unknown export pdf (the exports: csv)"},
        {{"--report", "hello", "--date", "never"}, exit_usage, "not a date: never"},
    };
    for (const Case& c : cases) {
        const test::CommandOutcome o = run(c.args);
        EXPECT_EQ(o.code, c.code) << c.error;
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(CommandMode, BooksThatCannotBeReadStopWithTheReason) {
    EXPECT_EQ(run({"--report", "hello"}).code, 0);  // a missing file is the program's affair
    dir.write("FAKE.DAT", std::vector<std::uint8_t>(25, 'x'));
    test::CommandOutcome o = run({"--report", "hello"});
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, dir.file("FAKE.DAT") + " is damaged: 25 bytes are not whole 10-byte records");
    EXPECT_EQ(o.out, "");

    o = test::run_command_line(fake, {"--report", "hello", dir.file("missing/")}, platform);
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, "cannot open the data directory " + dir.file("missing/") + ": No such file or directory");
}

// A report that stops before its end fails: no part of it reaches the
// standard output or the file, whose earlier content stays.
TEST_F(CommandMode, ReportCutShortIsAnErrorAndWritesNothing) {
    test::CommandOutcome o = run({"--report", "cut-short"});
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, "the report cut-short stopped before its end: nothing was written");
    EXPECT_EQ(o.out, "");
    const std::string out = dir.file("report.txt");
    std::ofstream(out) << "last month's report\n";
    o = run({"--report", "cut-short", "--output", out});
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(read_file(out), "last month's report\n");
}

TEST_F(CommandMode, OutputFileIsWrittenWholeOrLeftAsItWas) {
    const std::string out = dir.file("report.txt");
    std::ofstream(out) << "last month's report\n";
    EXPECT_EQ(run({"--report", "hello", "--output", out}).code, 0);
    EXPECT_EQ(read_file(out), "HELLO TODAY\nWORLD\n");

    // Books that cannot be read leave the earlier file alone.
    dir.write("FAKE.DAT", std::vector<std::uint8_t>(25, 'x'));
    EXPECT_EQ(run({"--report", "hello", "--output", out}).code, exit_failed);
    EXPECT_EQ(read_file(out), "HELLO TODAY\nWORLD\n");
    std::filesystem::remove(dir.file("FAKE.DAT"));

    const test::CommandOutcome o = run({"--report", "hello", "--output", dir.file("no/such/dir/r.txt")});
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, "cannot write " + dir.file("no/such/dir/r.txt") + ": No such file or directory");

    // Never over a file of the books.
    const test::CommandOutcome books = run({"--report", "hello", "--output", dir.file("LEDRA.COA")});
    EXPECT_EQ(books.code, exit_usage);
    EXPECT_FALSE(dir.exists("LEDRA.COA"));
    // Nothing else is left behind in the directory.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"report.txt"});
}

// --output onto something that is no file: written to as it is (never
// replaced by a file), and a write that fails is a failure. Devices are
// reached through links, so a fault could never replace a real one.
TEST_F(CommandMode, OutputOntoADeviceOrAPipeIsWrittenToIt) {
    struct Case {
        const char* device;
        int code;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"/dev/null", 0, ""},
        {"/dev/full", exit_failed, "cannot write " + dir.file("out") + ": No space left on device"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.file("out"));
        std::filesystem::create_symlink(c.device, dir.file("out"));
        const test::CommandOutcome o = run({"--report", "hello", "--output", dir.file("out")});
        EXPECT_EQ(o.code, c.code) << c.device;
        EXPECT_EQ(o.error, c.error);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("out"))) << c.device;
        EXPECT_FALSE(dir.exists("out.new"));
    }

    // A named pipe that nobody reads is refused at once, not waited on.
    std::filesystem::remove(dir.file("out"));
    ASSERT_EQ(::mkfifo(dir.file("out").c_str(), 0600), 0);
    const test::CommandOutcome o = run({"--report", "hello", "--output", dir.file("out")});
    EXPECT_EQ(o.code, exit_failed);
    EXPECT_EQ(o.error, "cannot write " + dir.file("out") + ": nothing reads from it");
    EXPECT_EQ(std::filesystem::status(dir.file("out")).type(), std::filesystem::file_type::fifo);
}

TEST(CsvTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    std::string out;
    csv_record(out, {"plain", "with, comma", "say \"hi\"", "", csv_text("Caf\x82   ")});
    EXPECT_EQ(out, "plain,\"with, comma\",\"say \"\"hi\"\"\",,Caf\xc3\xa9\r\n");
}

TEST(CsvTest, AmountsArePlainDecimals) {
    const std::vector<std::pair<double, std::string>> cases = {
        {1234567.5, "1234567.50"}, {-12.3, "-12.30"}, {0.0, "0.00"}, {-0.001, "0.00"}, {0.005, "0.01"}, {-0.005, "-0.01"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(csv_amount(value), text) << value;
    EXPECT_EQ(csv_amount(7.65, 3), "7.650");
    EXPECT_EQ(csv_month_day("1105"), "11-05");
    EXPECT_EQ(csv_month_day("11"), "11");
}

}  // namespace
}  // namespace books
