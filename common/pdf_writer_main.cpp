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
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "common/pdf_printer.h"
#include "common/pdf_writer.h"

int main(int argc, char** argv) {
    books::PdfWriterRequest request;
    if (!books::parse_pdf_writer_arguments(argc, argv, request)) {
        std::fputs("books-pdf: PROGRAM FOLDER LINES [HEX-CODE CPI]...\n", stdout);
        return 2;
    }
    std::string job;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0) {
            std::fputs("cannot read the print job\n", stdout);
            return 1;
        }
        if (n == 0) break;
        job.append(buffer, static_cast<std::size_t>(n));
    }
    const books::PdfOutcome outcome = books::print_to_pdf(job, request.form, request.program, request.folder);
    std::printf("%s\n", outcome.problem.empty() ? outcome.file.c_str() : outcome.problem.c_str());
    return outcome.problem.empty() ? 0 : 1;
}
