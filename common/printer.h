// The printer: each report or check run is one raw byte stream, handed over
// as one print job when it ends. By default the job goes to CUPS with
// `lp -o raw`; the BOOKS_PRINTER setting sends it to a file, to another
// command or, drawn as the printer would print it, to a PDF file instead. A
// job the printer does not take is kept in a file, so nothing printed is
// ever lost.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "common/platform.h"
#include "common/printed_pages.h"

namespace books {

// Name of the setting that chooses where print jobs go.
inline constexpr const char* printer_setting = "BOOKS_PRINTER";

// Where print jobs go, read from the setting's value:
//   empty         the command `lp -o raw` (CUPS)
//   "|command"    the command, run by /bin/sh, with the job on its input
//   "pdf:FOLDER"  a new numbered PDF file in FOLDER for each job ("pdf:"
//                 alone: the current directory)
//   anything else a file to whose end each job is appended
struct PrinterRoute {
    enum class Kind { command, file, pdf };
    Kind kind = Kind::command;
    std::vector<std::string> command;  // program and arguments
    std::string file;                  // the file, or the PDF folder
};
PrinterRoute printer_route(std::string_view setting);

struct PrintOutcome {
    bool printed = false;   // the printer, command or file took the whole job
    std::string problem;    // why not, in a few words
    std::string kept_file;  // where the job was kept instead ("" when it could not be)
    std::string pdf_file;   // the PDF file the job became, for the user to be told
};

// Hands `job` to the printer; `form` says how a PDF file draws it. When that
// fails the job is written to a new file "<program>-print-N.prn" in the
// current directory (else in `fallback_directory`, else in the temporary
// directory). A file made for the job (that one, or the file of the route)
// gets `file_mode` as narrowed by the umask: 0600 for the payroll's and the
// payables' jobs, private like their books.
PrintOutcome submit_print_job(Platform& platform, std::string_view job, std::string_view program,
                              const std::string& fallback_directory, const PrintForm& form = {},
                              mode_t file_mode = 0666);

// Writes all of `bytes` to a file descriptor, retrying short writes; a
// reader that has gone away gives EPIPE instead of ending the program.
// Returns 0 or the errno of the failure.
int write_all(int fd, std::string_view bytes);

}  // namespace books
