// The separate program that turns print jobs into PDF files (books-pdf):
// the arguments that carry a job's form (common/helper_program finds it).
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

}  // namespace books
