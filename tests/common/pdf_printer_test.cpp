// Print jobs as PDF files: the numbered file each job becomes, the pages as
// the printer would print them (read back with pdftotext), and a folder that
// takes no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/pdf_printer.h"
#include "common/printer.h"
#include "tests/support/pdf_text.h"
#include "tests/support/printer_lines.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books {
namespace {

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string right(const std::string& text, int width) { return sp(width - static_cast<int>(text.size())) + text; }

std::string lines(const std::vector<std::string>& texts) { return test::printer_lines(texts); }
std::string empty(int n) { return test::empty_printer_lines(n); }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PdfPrinter : ::testing::Test {
    PdfPrinter() { platform.settings[printer_setting] = "pdf:" + dir.path(); }
    PrintOutcome print(const std::string& job, const PrintForm& form = {}) {
        return submit_print_job(platform, job, "bilra", dir.path(), form);
    }
    test::TestPlatform platform;
    test::TempDir dir;
};

TEST_F(PdfPrinter, EachJobIsTheNextNumberedFile) {
    for (const char* name : {"bilra-0007.pdf", "bilra-12.pdf", "bilra-0099.pdf.old", "ledra-0500.pdf", "bilra-x.pdf"})
        std::ofstream(dir.file(name)) << "not ours to touch";
    const PrintOutcome first = print("one\r\n");
    EXPECT_TRUE(first.printed);
    EXPECT_EQ(first.pdf_file, dir.file("bilra-0013.pdf"));
    EXPECT_EQ(print("two\r\n").pdf_file, dir.file("bilra-0014.pdf"));
    EXPECT_EQ(test::pdf_pages(dir.file("bilra-0014.pdf"), 10).at(0).text, "two\n");
    EXPECT_EQ(read_file(dir.file("bilra-0007.pdf")), "not ours to touch");
}

TEST_F(PdfPrinter, AFolderThatTakesNoFileKeepsTheJob) {
    platform.settings[printer_setting] = "pdf:" + dir.file("missing");
    const std::filesystem::path old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const PrintOutcome out = print("kept\r\n");
    std::filesystem::current_path(old_cwd);
    EXPECT_FALSE(out.printed);
    EXPECT_EQ(out.problem, dir.file("missing") + ": No such file or directory");
    EXPECT_EQ(out.pdf_file, "");
    EXPECT_EQ(out.kept_file, "bilra-print-1.prn");
    EXPECT_EQ(read_file(dir.file("bilra-print-1.prn")), "kept\r\n");
}

// The form's first line half an inch below the top edge, as on a printed
// report, unless the job prints so low that its last line would leave the
// page: then only the room below that line.
TEST_F(PdfPrinter, TheFormStartsHalfAnInchDownWhenItsLinesLeaveRoom) {
    const PrintOutcome out = print("first\r\n" + empty(61) + "line 63\r\n");
    ASSERT_TRUE(out.printed) << out.problem;
    const std::string form = "first\n" + std::string(61, '\n') + "line 63\n";
    EXPECT_EQ(test::pdf_pages(out.pdf_file, 10, 36).at(0).text, form);
    EXPECT_EQ(test::pdf_pages(out.pdf_file, 10, 0).at(0).text, "\n\n\n" + form);  // 36 points: three lines

    struct Case {
        int form_lines, lowest_line;  // the lowest line from 0
        double top;
    };
    const Case cases[] = {{66, 0, 36}, {66, 62, 36}, {66, 63, 24}, {66, 65, 0}, {42, 33, 36}, {42, 40, 12}};
    for (const Case& c : cases) {
        const std::vector<PrintedPage> pages = {{{{0, 0, 12, "top"}}}, {{{c.lowest_line, 0, 12, "low"}}}};
        EXPECT_EQ(pdf_top_margin(pages, {c.form_lines, {}}), c.top) << c.form_lines << " " << c.lowest_line;
    }
}

// 66 lines a page, 96 characters a line at 12 cpi: a job that prints to
// the form's last line starts at the top edge.
TEST_F(PdfPrinter, PagesAreSixtySixLinesFromTheTopEdge) {
    const std::string ruler = "123456789|123456789|123456789|123456789|123456789|123456789|123456789|123456789|"
                              "123456789|12345|";
    const PrintOutcome out = print("\x1bM" + ruler + "\r\n" + empty(64) + "line 66\r\npage two\r\n");
    ASSERT_TRUE(out.printed) << out.problem;
    const auto pages = test::pdf_pages(out.pdf_file, 12, 0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].width, 612);
    EXPECT_EQ(pages[0].height, 792);
    EXPECT_EQ(pages[0].text, ruler + "\n" + std::string(64, '\n') + "line 66\n");
    EXPECT_EQ(pages[1].text, "page two\n");
}

// A vendor check form on continuous paper: the check (words, date and
// amount, the payee's four address lines right-aligned in 36), 9 empty
// lines, the stub (one line per invoice, empty lines to 14, the closing
// line), one empty line and 8 more: 42 lines.
std::string vendor_check(const std::string& number, const std::string& words, const std::string& amount,
                         const std::vector<std::string>& stub_lines, const std::string& closing) {
    std::string form = lines({sp(7) + words, "", right("3/7/91", 57) + right(amount, 19), "", "",
                              right("ACME SUPPLY", 36), right("1 MAIN ST", 36), right("SPRINGFIELD IL 62701", 36), ""});
    form += empty(9) + lines(stub_lines) + empty(14 - static_cast<int>(stub_lines.size()));
    form += lines({right("3/7/91", 8) + right(number, 10) + right("ACME SUPPLY", 46) + closing}) + empty(9);
    return form;
}

TEST_F(PdfPrinter, ACheckRunIsOneCheckFormAPage) {
    const std::string first = vendor_check(
        "1041", "One Hundred Twenty Five and 50/100 Dollars", "$125.50",
        {"   03/01" + right("A-100", 33) + right("        100.00 ", 39),
         "   03/02" + right("A-101", 33) + right("         25.50 ", 39)},
        "         125.50 ");
    const std::string second = vendor_check("1042", "One Thousand and 00/100 Dollars", "$1000.00",
                                            {"   03/04" + right("B-7", 33) + right("      1,000.00 ", 39)},
                                            "       1,000.00 ");
    ASSERT_EQ(std::count(first.begin(), first.end(), '\n'), check_form_lines);
    const PrintOutcome out = print(first + second, {check_form_lines, {}});
    ASSERT_TRUE(out.printed) << out.problem;
    const auto pages = test::pdf_pages(out.pdf_file, 10);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].height, 42 * 12);
    EXPECT_EQ(pages[0].text, test::paper_text(first));
    EXPECT_EQ(pages[1].text, test::paper_text(second));
}

}  // namespace
}  // namespace books
