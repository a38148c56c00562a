// Reports and exports from the command line, without the screen: the
// options, the table of output names each program keeps, and the run that
// reads the books (never writing them), writes one report or export and
// ends. No terminal is needed, so it runs under cron and in pipes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/chart.h"
#include "common/command_line.h"
#include "common/fields.h"
#include "common/platform.h"
#include "common/suite_files.h"
#include "common/ui.h"

namespace books {

// What the command line asks for.
struct CommandRequest {
    enum class Kind { report, export_data };
    Kind kind = Kind::report;
    std::string name;                 // the report, or the export format
    std::string table;                // --table: the table of a CSV export ("" the first)
    std::optional<std::string> date;  // --date: the report date as it would be typed
    std::string output;               // --output: "" or "-" is the standard output
    bool without_headings = false;    // --without-headings
    std::vector<std::string> parameters;  // the usual parameters: the data directory
    // The program's own options that some of its reports take
    // ("--account" -> "101"); the last one given holds.
    std::map<std::string, std::string, std::less<>> options;

    std::optional<std::string> option(std::string_view option_name) const {
        const auto it = options.find(option_name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// An option of one program's own, for the reports that name it.
struct CommandOption {
    std::string_view name;     // "--account"
    std::string_view value;    // what it takes, for --help: "NNN|ALL"
    std::string_view summary;  // one line for --help
};

// Exit codes: 2 when the command line is wrong (an unknown option, report,
// export or table, a date that is not one); 1 when the books cannot be read
// or the output cannot be written.
inline constexpr int exit_usage = 2;
inline constexpr int exit_failed = 1;

// A failure, told in one line on standard error.
struct CommandError {
    int code;
    std::string message;
};

// True when the parameters ask for a report or an export (and not --help
// or --version); `options` are the program's own.
bool is_command_request(const std::vector<std::string>& args, std::span<const CommandOption> options = {});

// Reads the options; throws CommandError for a wrong command line.
CommandRequest read_command_request(const std::vector<std::string>& args,
                                    std::span<const CommandOption> options = {});

// One row of a program's table: a command-line name and the code that
// writes that output to the books' report output (`books.report`): for a
// report, the code its menu entry runs once the questions are answered.
// `write` returns false when the output stopped before its end, which the
// command line reports as a failure and writes nothing. Every row has one.
template <typename Books>
struct CommandOutput {
    CommandRequest::Kind kind;
    std::string_view name;     // "balance-sheet"; for an export its format: "csv"
    std::string_view table;    // for a CSV export, the table it holds: "accounts"
    std::string_view summary;  // one line for --help
    bool (*write)(Books&);
    bool print_job = false;    // a report the program only prints: lines end with CR LF
    // What the output reads beyond the program's load, in the same whole
    // read of the books, with the program's own options of the request;
    // throws CommandError. nullptr when the load is all it needs.
    void (*read)(Books&, const CommandRequest&) = nullptr;
    // The program's own options it takes, blank-separated: "--account --sort".
    std::string_view options = {};
    // For a report that has a chart: fills in the chart of what `write`
    // wrote (its text lines are the report's own). An --output file ending
    // in ".pdf" then gets a PDF page of the text and the chart; nullptr
    // when the output has none.
    void (*chart)(const Books&, Chart&) = nullptr;
};

// What a program gives the command line.
template <typename Books>
struct CommandProgram {
    const char* name;  // "ledra"
    ProgramKind kind;
    std::span<const CommandOutput<Books>> outputs;
    // Checked before loading: a file that cannot be read, or that is not a
    // whole number of records, is an error here, where a report must not
    // quietly leave records out.
    std::span<const BooksFileSize> files;
    // Loads the books into `books` (the data path is in its ui) without the
    // lock and without saving anything, and sets the report date from
    // `date` (the program's own default when there is none); throws
    // CommandError for a date that is not one.
    void (*load)(Books& books, const std::optional<std::string>& date);
    // The program's own options (each taken by the outputs that name it).
    std::span<const CommandOption> options = {};
};

// A row without its code: what --help and the messages need.
struct OutputName {
    CommandRequest::Kind kind;
    std::string_view name, table, summary;
    bool print_job;
    std::string_view options;  // the program's own options it takes
    bool has_chart = false;
};

struct CommandResult {
    int code = 0;
    std::string error;  // the line for standard error; "" when code is 0
};

// True when --output names a file ending in ".pdf" (in any case).
bool writes_pdf(const CommandRequest& request);

// The PDF file of `chart` with the lines of `report_text` (page ends and
// trailing blank lines left out) above it, drawn by books-pdf; throws
// CommandError when it cannot be drawn.
std::string chart_pdf_file(Chart chart, std::string_view report_text);

// The index of the row `request` names; throws CommandError, also for a
// program option the row does not take, and for a PDF of an output
// without a chart.
std::size_t find_output(std::span<const OutputName> names, const CommandRequest& request);

// The part of --help that lists the options and the names.
std::string command_help(std::span<const OutputName> names, std::span<const CommandOption> options = {});

// The data directory must be one, and each file that is there readable and
// a whole number of records; throws CommandError.
void check_books_files(const std::string& data_path, std::span<const BooksFileSize> files);

// What the books' files are at a moment: each file's identity and size and
// time of change, or nothing while a step that changes several of them is
// under way (its record is in the data directory).
std::optional<std::vector<std::uint64_t>> books_fingerprint(const std::string& data_path,
                                                            std::span<const BooksFileSize> files);

// Calls `load` until it has read the books whole and unchanged: never in the
// middle of a save or a new period of a program that holds them, and again
// when one happened while it read. A step that stays under way (a program
// cut off in it, which its next start finishes) is an error after a while.
void read_books_whole(Platform& platform, const std::string& data_path, std::span<const BooksFileSize> files,
                      const std::function<void()>& load);

// The run apart from the program's state: reads the options, finds the
// row, sets up a Ui with no terminal, calls `produce` for the text and
// writes it whole, in one piece, to `out_fd` or to --output (a file: a
// temporary file renamed over it, so nothing is ever left half written; a
// device or a pipe: written to directly, and a failed write is an error).
CommandResult run_command_request(const std::vector<std::string>& args, ProgramKind kind,
                                  std::span<const OutputName> names, std::span<const CommandOption> options,
                                  Platform& platform, int out_fd,
                                  const std::function<std::string(Ui&, const CommandRequest&, std::size_t)>& produce);

template <typename Books>
std::vector<OutputName> output_names(const CommandProgram<Books>& program) {
    std::vector<OutputName> names;
    for (const CommandOutput<Books>& o : program.outputs)
        names.push_back({o.kind, o.name, o.table, o.summary, o.print_job, o.options, o.chart != nullptr});
    return names;
}

// "the report NAME stopped before its end: nothing was written", or "the
// export ...": the error of an output whose `write` returned false.
std::string stopped_before_its_end(CommandRequest::Kind kind, std::string_view name);

// Runs one request of `program` on the books in the data directory.
template <typename Books>
CommandResult run_command(const CommandProgram<Books>& program, const std::vector<std::string>& args,
                          Platform& platform, int out_fd) {
    const std::vector<OutputName> names = output_names(program);
    return run_command_request(args, program.kind, names, program.options, platform, out_fd,
                               [&](Ui& ui, const CommandRequest& request, std::size_t row) {
                                   const CommandOutput<Books>& output = program.outputs[row];
                                   std::optional<Books> books;
                                   books.emplace(ui);
                                   ui.settings.data_path = std::string(books->params.default_data_path);
                                   read_command_line(request.parameters, ui.settings);
                                   read_books_whole(platform, ui.settings.data_path, program.files, [&] {
                                       books.reset();
                                       books.emplace(ui);
                                       check_books_files(ui.settings.data_path, program.files);
                                       program.load(*books, request.date);
                                       if (output.read != nullptr) output.read(*books, request);
                                   });
                                   books->report.open_memory(output.print_job);
                                   books->report.without_headings = request.without_headings;
                                   // Part of a report is no report: an error, nothing written.
                                   if (!output.write(*books))
                                       throw CommandError{exit_failed, stopped_before_its_end(output.kind, output.name)};
                                   if (!writes_pdf(request) || output.chart == nullptr) return books->report.take_text();
                                   Chart chart;
                                   output.chart(*books, chart);
                                   return chart_pdf_file(std::move(chart), books->report.take_text());
                               });
}

// The command line's main(): the run on the real machine, its error line
// on standard error after the program's name, and the exit code.
int command_line_main(const char* program_name, const std::function<CommandResult(Platform&)>& run);

}  // namespace books
