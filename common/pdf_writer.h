// The separate program that turns print jobs into PDF files (books-pdf):
// where the programs find it and the arguments that carry a job's form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/printed_pages.h"

namespace books {

inline constexpr const char* pdf_writer_name = "books-pdf";

struct PdfWriterRequest {
    std::string program;
    std::string folder;
    PrintForm form;
};

// The command line that asks books-pdf at `writer` for one job.
std::vector<std::string> pdf_writer_command(const std::string& writer, const PdfWriterRequest& request);

// Reads that command line back; false when it is not one.
bool parse_pdf_writer_arguments(int argc, char** argv, PdfWriterRequest& request);

// books-pdf beside the running program (the build folder), else where the
// package installs it (../libexec/booksuite from the programs' folder); ""
// when neither has it.
std::string find_pdf_writer();

}  // namespace books
