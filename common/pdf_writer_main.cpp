// books-pdf: draws one print job, read whole from standard input, as a new
// numbered PDF file. The programs run it for the "pdf:" printer setting, so
// the drawing library is loaded only while a job becomes a PDF and never
// weighs on the programs themselves.
//
//   books-pdf PROGRAM FOLDER LINES [HEX-CODE CPI]...
//
// PROGRAM names the file ("<program>-NNNN.pdf"), FOLDER holds it (empty:
// the current directory), LINES is the form's length and each pair is a
// pitch code of the job in hexadecimal with its characters per inch. On
// success the file's path is the one line of standard output and the exit
// code 0; otherwise that line says why and the exit code is 1.
//
//   books-pdf --chart
//
// reads a chart's description (common/chart.h) instead and writes the PDF
// file of it on standard output; on failure the reason is the one line of
// standard error and the exit code 1.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "common/chart_pdf.h"
#include "common/pdf_printer.h"
#include "common/pdf_writer.h"

namespace {

// All of standard input; false when it cannot be read.
bool read_input(std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

int draw_chart() {
    std::string text, problem;
    if (!read_input(text)) {
        std::fputs("cannot read the chart\n", stderr);
        return 1;
    }
    const std::optional<books::Chart> chart = books::read_chart_description(text, problem);
    if (chart) problem = books::draw_chart_pdf(*chart, 1);
    if (problem.empty()) return 0;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--chart") return draw_chart();
    books::PdfWriterRequest request;
    if (!books::parse_pdf_writer_arguments(argc, argv, request)) {
        std::fputs("books-pdf: PROGRAM FOLDER LINES [HEX-CODE CPI]...\n       books-pdf --chart\n", stdout);
        return 2;
    }
    std::string job;
    if (!read_input(job)) {
        std::fputs("cannot read the print job\n", stdout);
        return 1;
    }
    const books::PdfOutcome outcome = books::print_to_pdf(job, request.form, request.program, request.folder);
    std::printf("%s\n", outcome.problem.empty() ? outcome.file.c_str() : outcome.problem.c_str());
    return outcome.problem.empty() ? 0 : 1;
}
