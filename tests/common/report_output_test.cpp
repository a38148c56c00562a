#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "common/print_job.h"
#include "common/printer.h"
#include "common/report_output.h"
#include "tests/support/harness.h"
#include "tests/support/report_keys.h"
#include "tests/support/screen_assert.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program's report output in a temporary directory that is also the
// current one, so names typed at the file prompt land there.
struct ReportOutput : ::testing::Test {
    explicit ReportOutput(ProgramKind kind = ProgramKind::ledger) : ui(con, keys, platform, kind) {
        ui.settings.compute_attributes();
        ui.use_text_colours();
        ui.settings.data_path = dir.path();
        std::filesystem::current_path(dir.path());
    }
    ~ReportOutput() override { std::filesystem::current_path(old_cwd); }

    std::filesystem::path old_cwd = std::filesystem::current_path();
    Console con;
    test::ReportKeys keys;
    test::TestPlatform platform;
    test::TempDir dir;
    Ui ui;
    ReportState report{ui, false};
};

// A figure that fills its column is kept one blank from the text before it.
TEST(JoinedApart, ABlankOnlyWhereTextAndFigureWouldTouch) {
    struct Case {
        const char* text;
        const char* figure;
        const char* joined;
    } cases[] = {
        {"     101", "   500.00 ", "     101   500.00 "},
        {"     101", "10,000,000.00 ", "     101 10,000,000.00 "},
        {"  7.65", "10000000.00", "  7.65 10000000.00"},
        {"   1.00-", "1,000,000.00 ", "   1.00- 1,000,000.00 "},  // a sign column is no gap
        {"   1.00 ", "1,000,000.00 ", "   1.00 1,000,000.00 "},
        {"", "5.00", "5.00"},
        {"A", "", "A"},
    };
    for (const Case& c : cases) EXPECT_EQ(joined_apart(c.text, c.figure), c.joined) << c.text << c.figure;
}

TEST_F(ReportOutput, ChoicesComeBackUntilAKnownKeyAndEscOpensNothing) {
    keys.type("x{Up}{Esc}");
    EXPECT_FALSE(choose_destination(report));
    EXPECT_EQ(report.destination, key_esc);
    EXPECT_FALSE(report.is_open());
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_TRUE(test::rows_are(con, 8, R"(
|                           Choices are:                                         |
|                                                                                |
|                           <Return> Print to printer                            |
|                           <S> Print to screen                                  |
|                           <F> Print to file                                    |
|                           <Esc> Return to menu                                 |
)"));
}

TEST_F(ReportOutput, PrinterAndScreenSetThePageLength) {
    keys.type("{Enter}");
    ASSERT_TRUE(choose_destination(report));
    EXPECT_TRUE(report.on_printer());
    EXPECT_EQ(report.page_length, 57);
    EXPECT_TRUE(test::rows_are(con, 11, R"(
|                       Printing                                                 |
|                                                                                |
|                       Press any key to pause.                                  |
)"));
    keys.type("s");  // lower case works too
    ASSERT_TRUE(choose_destination(report));
    EXPECT_EQ(report.destination, 'S');
    EXPECT_TRUE(report.on_screen());
    EXPECT_EQ(report.page_length, 22);
    EXPECT_EQ(con.text_attr(), ui.settings.normal_attr);
}

TEST_F(ReportOutput, FileNameIsAskedAgainUntilTheFileCanBeMade) {
    std::ofstream("old.txt") << "an older report that is longer than the new one\n";
    keys.type("fnowhere/r.txt{Enter}old.txt{Enter}n");
    ASSERT_TRUE(choose_destination(report));
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_EQ(report.destination, 'F');
    EXPECT_EQ(report.page_length, 57);
    EXPECT_FALSE(report.without_headings);
    EXPECT_TRUE(test::rows_are(con, 11, R"(
|                        Writing                                                 |
)"));
    report.line("NEW");
    EXPECT_TRUE(report.close());
    EXPECT_EQ(read_file("old.txt"), "NEW\n");  // replaced, not overwritten in part
}

TEST_F(ReportOutput, RefusedNameSaysWhy) {
    keys.type("fnowhere/r.txt{Enter}");
    EXPECT_THROW(choose_destination(report), test::ScriptExhausted);
    EXPECT_TRUE(test::rows_are(con, 14, R"(
|                            Enter the filename:                                 |
|                            _____________________                               |
|                                                                                |
|                                                                                |
|              That file cannot be created (No such file or directory).          |
)"));
}

TEST_F(ReportOutput, AFileOfTheBooksIsNeverTakenForAReport) {
    const std::vector<std::uint8_t> chart(53, 7);
    dir.write("LEDRA.COA", chart);
    dir.write("GL3.TRN", chart);
    dir.write("WAGRA.TAX", chart);
    // The data directory is also the current one: by plain name and by path.
    keys.type("fLEDRA.COA{Enter}../" + std::filesystem::path(dir.path()).parent_path().filename().string() +
              "/GL3.TRN{Enter}WAGRA.TAX{Enter}");
    EXPECT_THROW(choose_destination(report), test::ScriptExhausted);
    EXPECT_EQ(test::screen_row(con, 18).substr(14, 49), "That is a file of the books: choose another name.");
    EXPECT_EQ(dir.read("LEDRA.COA"), chart);
    EXPECT_EQ(dir.read("GL3.TRN"), chart);
    EXPECT_EQ(dir.read("WAGRA.TAX"), chart);
    EXPECT_FALSE(report.is_open());

    // The same names elsewhere are ordinary report files.
    std::filesystem::create_directory("reports");
    keys.type("reports/LEDRA.COA{Enter}n");
    ASSERT_TRUE(choose_destination(report));
    EXPECT_TRUE(report.is_open());
}

TEST_F(ReportOutput, WithoutHeadingsTheLedgerWritesNoPageEnds) {
    keys.type("Fr.txt{Enter}y");
    ASSERT_TRUE(choose_destination(report));
    EXPECT_TRUE(report.without_headings);
    report.line("one");
    EXPECT_FALSE(end_page(report, 10));
    EXPECT_TRUE(report.close());
    EXPECT_EQ(read_file("r.txt"), "one\n");
}

TEST_F(ReportOutput, PageEndFillsToSixtySixLinesOrFeedsTheForm) {
    int error = 0;
    ASSERT_TRUE(report.open_file("blank.txt", error));
    EXPECT_FALSE(end_page(report, 60));
    report.close();
    EXPECT_EQ(read_file("blank.txt"), std::string(6, '\n'));

    report.form_feed = true;
    ASSERT_TRUE(report.open_file("feed.txt", error));
    report.write("x");
    EXPECT_FALSE(end_page(report, 60));
    report.close();
    EXPECT_EQ(read_file("feed.txt"), "x\f");
}

TEST_F(ReportOutput, OnTheScreenThePageEndWaitsAndEscStops) {
    keys.type("S");
    ASSERT_TRUE(choose_destination(report));
    report.line("a report line");
    keys.type("x");
    EXPECT_FALSE(end_page(report, 22));
    EXPECT_EQ(con.row_text(0), std::string(80, ' '));  // cleared for the next page
    report.line("next page");
    keys.type("{Esc}");
    std::string waiting_on;
    keys.before_read = [&] { waiting_on = test::screen_row(con, 0) + "|" + test::screen_row(con, 24); };
    EXPECT_TRUE(end_page(report, 22));
    EXPECT_EQ(waiting_on, "next page" + std::string(71, ' ') + "|" + std::string(9, ' ') +
                              "Pausing..Press <Esc> to quit - any other key to continue." + std::string(14, ' '));
}

TEST_F(ReportOutput, PrintingPausesOnlyWhenAKeyIsPressedAndTheNextKeyDecides) {
    int error = 0;
    ASSERT_TRUE(report.open_file("r.txt", error));
    EXPECT_FALSE(pause_check(report));  // nothing pressed: nothing happens
    EXPECT_TRUE(platform.delays.empty());

    keys.press("ab");  // pressed while printing: the first pauses, the rest is discarded
    keys.type("c");
    EXPECT_FALSE(pause_check(report));
    EXPECT_EQ(keys.pressed_left(), 0u);
    EXPECT_EQ(platform.delays, std::vector<int>{1000});
    EXPECT_TRUE(test::rows_are(con, 12, R"(
|                 Printing resumed - press any key to pause.                     |
)"));

    keys.press("{Esc}");  // Esc as the pausing key is not the decision
    keys.type("x");
    EXPECT_FALSE(pause_check(report));
    keys.press("x");
    keys.type("{Esc}");  // the next key is
    EXPECT_TRUE(pause_check(report));
}

TEST_F(ReportOutput, EmptyFileNameWritesToTheStandardOutput) {
    const int fd = ::open(dir.file("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    report.standard_output = fd;
    report.is_terminal = [](int) { return false; };
    keys.type("F{Enter}n");
    ASSERT_TRUE(choose_destination(report));
    EXPECT_EQ(report.destination, 'F');
    report.line("to standard output");
    EXPECT_TRUE(report.close());
    ::close(fd);
    EXPECT_EQ(read_file(dir.file("stdout.txt")), "to standard output\n");
}

TEST_F(ReportOutput, StandardOutputOnTheTerminalShowsTheReportOnTheScreen) {
    report.is_terminal = [](int) { return true; };
    keys.type("F{Esc}");
    ASSERT_TRUE(choose_destination(report));
    EXPECT_EQ(report.destination, 'S');
    EXPECT_TRUE(report.on_screen());
    EXPECT_EQ(report.page_length, 22);
    report.line("on the screen");
    EXPECT_TRUE(test::rows_are(con, 0, R"(
|on the screen                                                                   |
)"));
}

TEST_F(ReportOutput, WriteErrorsAreToldOnceWhenTheReportEnds) {
    ASSERT_EQ(::access("/dev/full", W_OK), 0) << "no /dev/full";
    keys.type("F/dev/full{Enter}n");
    ASSERT_TRUE(choose_destination(report));
    for (int i = 0; i < 10000; ++i) report.line("a line of the report that cannot be written");
    keys.type("x");
    EXPECT_FALSE(report.close());
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_TRUE(test::rows_are(con, 20, R"(
|  The report written to /dev/full is incomplete:                                |
|  writing failed (No space left on device).                                     |
|  Press any key to continue                                                     |
)"));
    EXPECT_TRUE(report.close());  // nothing open any more: nothing to tell
}

TEST_F(ReportOutput, PrintJobGoesWhereTheSettingSays) {
    platform.settings[printer_setting] = dir.file("printer.out");
    report.open_printer();
    report.line("first line");
    report.write("\f");
    EXPECT_TRUE(report.close());
    report.open_printer();
    report.line("second job");
    EXPECT_TRUE(report.close());
    EXPECT_EQ(read_file(dir.file("printer.out")), "first line\r\n\fsecond job\r\n");

    platform.settings[printer_setting] = "|cat > piped.out";
    report.open_printer();
    report.line("through a command");
    EXPECT_TRUE(report.close());
    EXPECT_EQ(read_file("piped.out"), "through a command\r\n");
}

TEST_F(ReportOutput, PrintJobTheCommandRefusesIsKeptInAFile) {
    platform.settings[printer_setting] = "|/nonexistent/lp";
    std::ofstream("ledra-print-1.prn") << "an earlier job";
    report.open_printer();
    report.line("kept");
    keys.type("x");
    EXPECT_FALSE(report.close());
    EXPECT_EQ(read_file("ledra-print-1.prn"), "an earlier job");
    EXPECT_EQ(read_file("ledra-print-2.prn"), "kept\r\n");
    EXPECT_EQ(test::screen_row(con, 21).substr(0, 55), "  The report is kept in the file ledra-print-2.prn     ");
    EXPECT_NE(test::screen_row(con, 20).find("The printer did not take the report: "), std::string::npos);
}

// A refusal longer than a line is wrapped at blanks (a name longer than a
// line is broken) inside the frame, which stays whole.
TEST_F(ReportOutput, APrinterRefusalIsWrappedInsideTheFrame) {
    platform.settings[printer_setting] =
        "no-such-folder-for-the-printer-output-of-this-office/the-printer-in-the-back-room-at-the-end.out";
    ui.draw_frame();
    report.open_printer();
    report.line("kept");
    keys.type("x");
    EXPECT_FALSE(report.close());
    EXPECT_EQ(keys.remaining(), 0u);
    EXPECT_TRUE(test::rows_are(con, 19, R"(
|╬╬The printer did not take the report:                                        ╬╬|
|╬╬no-such-folder-for-the-printer-output-of-this-office/the-printer-in-the-back╬╬|
|╬╬-room-at-the-end.out: No such file or directory                             ╬╬|
|╬╬The report is kept in the file ledra-print-1.prn                            ╬╬|
|╬╬Press any key to continue                                                   ╬╬|
|╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬╬|
)"));
}

TEST(PrinterRoute, SettingChoosesCupsACommandAFileOrPdfFiles) {
    const PrinterRoute cups = printer_route("");
    EXPECT_EQ(cups.kind, PrinterRoute::Kind::command);
    EXPECT_EQ(cups.command, (std::vector<std::string>{"lp", "-o", "raw"}));
    const PrinterRoute cmd = printer_route("| lpr -P office");
    EXPECT_EQ(cmd.command, (std::vector<std::string>{"/bin/sh", "-c", "lpr -P office"}));
    const PrinterRoute file = printer_route("/dev/usb/lp0");
    EXPECT_EQ(file.kind, PrinterRoute::Kind::file);
    EXPECT_EQ(file.file, "/dev/usb/lp0");
    const PrinterRoute pdf = printer_route("pdf:/home/me/printouts");
    EXPECT_EQ(pdf.kind, PrinterRoute::Kind::pdf);
    EXPECT_EQ(pdf.file, "/home/me/printouts");
}

TEST(PrinterRoute, WithoutCupsTheJobIsKeptAndTheUserToldWhy) {
    test::TestPlatform platform;
    platform.settings.erase(printer_setting);  // the default: lp
    test::TempDir dir;
    // A search path without lp: as on a machine where CUPS is not installed.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.path().c_str(), 1);
    const PrintOutcome out = submit_print_job(platform, "job", "ledra", dir.path());
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(out.printed);
    EXPECT_EQ(out.problem, "lp is not installed");
    ASSERT_FALSE(out.kept_file.empty());
    EXPECT_EQ(read_file(out.kept_file), "job");
    std::filesystem::remove(out.kept_file);
}

// A job the printer refused is kept as privately as the program's books:
// the payroll's and the payables' for their owner alone.
TEST(PrinterRoute, AKeptJobIsAsPrivateAsItsProgramsBooks) {
    const mode_t umask_now = ::umask(022);
    ::umask(umask_now);
    test::TempDir here;  // jobs are kept in the current directory first
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    for (const auto& [kind, mode] : std::vector<std::pair<ProgramKind, mode_t>>{
             {ProgramKind::ledger, 0666 & ~umask_now}, {ProgramKind::payables, 0600}, {ProgramKind::payroll, 0600}}) {
        test::Harness h(kind);
        h.platform.settings[printer_setting] = "|exit 3";  // a printer that refuses
        h.keys.type("x");                                 // the key after the message
        EXPECT_FALSE(print_or_keep(h.ui, "PAY\r\n", "check listing"));
        const std::string kept = std::string(program_name(kind)) + "-print-1.prn";
        struct stat st {};
        ASSERT_EQ(::stat(kept.c_str(), &st), 0) << kept;
        EXPECT_EQ(st.st_mode & 0777, mode) << kept;
        EXPECT_EQ(read_file(kept), "PAY\r\n");
        std::filesystem::remove(kept);
    }
    std::filesystem::current_path(was);
}

struct PayablesReportOutput : ReportOutput {
    PayablesReportOutput() : ReportOutput(ProgramKind::payables) {}
};

TEST_F(PayablesReportOutput, PayablesPagesAndPausesItsOwnWay) {
    keys.type("{Esc}");
    EXPECT_FALSE(choose_destination(report));
    EXPECT_TRUE(test::rows_are(con, 10, R"(
|                           <Enter> Print to printer                             |
)"));
    report.form_feed = true;
    int error = 0;
    ASSERT_TRUE(report.open_file("feed.txt", error));
    report.without_headings = true;  // not looked at by its page end
    keys.press("a");
    keys.type("b");
    EXPECT_FALSE(end_page(report, 30));
    EXPECT_TRUE(platform.delays.empty());  // no wait in the pause
    report.close();
    EXPECT_EQ(read_file("feed.txt"), "\f\n");
}

}  // namespace
}  // namespace books
