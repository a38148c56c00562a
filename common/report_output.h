// Report output: where a report goes (printer, screen or file), the paging
// state the reports share, the page end and the pause check that lets the
// user interrupt a report. One ReportState per program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/printed_pages.h"
#include "common/ui.h"

namespace books {

// What differs between the programs' report output, chosen by Ui::kind.
struct ReportRules {
    std::string_view printer_choice;  // the first line of the destination choices
    int pause_wait_ms;                // wait after a pause before its deciding key
    bool page_end_skips_without_headings;  // no page end at all in a file without headings
    bool form_feed_ends_line;              // the form feed is followed by a line end
    bool page_end_pauses;                  // the page end finishes with the pause check
};
const ReportRules& report_rules(ProgramKind kind);

// The destination keys of the choice.
inline constexpr char destination_printer = key_enter;
inline constexpr char destination_screen = 'S';
inline constexpr char destination_file = 'F';
inline constexpr char destination_none = key_esc;

class ReportState {
public:
    ReportState(Ui& program_ui, bool page_end_form_feed) : ui(program_ui), form_feed(page_end_form_feed) {}
    ~ReportState();
    ReportState(const ReportState&) = delete;
    ReportState& operator=(const ReportState&) = delete;

    Ui& ui;
    bool form_feed;                   // the program's page-end setting
    char destination = destination_none;
    int page_length = 57;
    bool without_headings = false;

    // The program's standard output, the report file of an empty file name.
    // When it is the terminal the report is shown as on the screen instead.
    // Tests replace both.
    int standard_output = 1;
    std::function<bool(int)> is_terminal;

    bool on_screen() const { return sink_ == Sink::screen; }
    bool on_printer() const { return sink_ == Sink::printer; }
    bool is_open() const { return sink_ != Sink::none; }
    // The printer, a file or memory: the reports call pause_check after each line.
    bool on_paper() const { return sink_ == Sink::printer || sink_ == Sink::file || sink_ == Sink::memory; }

    // Report text. Printer jobs end their lines with CR LF (raw printers
    // need both), files and the standard output with LF.
    void write(std::string_view text);
    void end_line();
    void line(std::string_view text = {}) {
        write(text);
        end_line();
    }

    // Opens the report output (used by choose_destination). `form` says how
    // a PDF file draws the print job (the program's pitch codes).
    void open_printer(PrintForm form = {});
    void open_screen();
    // Creates `name` anew (an existing file is replaced); false with the
    // errno in `error` when it cannot be created.
    bool open_file(const std::string& name, int& error);
    void open_standard_output();
    // Keeps the report in memory, to be taken whole with take_text (the
    // command line writes it out in one piece). Lines end as in a file, or
    // with CR LF as in a print job.
    void open_memory(bool print_job_line_ends);
    std::string take_text();

    // Ends the report: a file is flushed and closed, a printer job handed
    // over. When output was lost the user is told once, with the file name
    // or the name of the file that keeps the print job. Returns true when
    // everything written arrived. Safe to call when nothing is open.
    bool close();

private:
    enum class Sink { none, printer, screen, file, memory };
    void flush_pending();

    Sink sink_ = Sink::none;
    int fd_ = -1;
    bool own_fd_ = false;
    std::string name_;     // the report file's name, for messages
    std::string pending_;  // bytes not yet written (the whole job for the printer)
    int error_ = 0;        // first write error on the file
    PrintForm form_;       // of the print job
    std::string_view memory_line_end_ = "\n";
};

// Asks where the report goes and opens the report output. The destination
// is left in `report.destination`; false when it is Esc (nothing opened).
bool choose_destination(ReportState& report);

// Lets the user pause (and stop) the report: on the screen it always waits
// for a key; on the printer or a file only when a key has been pressed.
// True when the report is to stop (Esc).
bool pause_check(ReportState& report);

// Ends a page after `line_count` lines: a form feed or blank lines up to
// line 66, then the pause check. True when the report is to stop.
bool end_page(ReportState& report, int line_count);

// `text` right-aligned in `width` columns (never cut), as report columns are.
std::string right_aligned(std::string_view text, int width);

// The same added to the end of `line`, for lines built column by column.
void append_right_aligned(std::string& line, std::string_view text, int width);

// `text` followed by blanks to `width` columns (never cut), so a short stored
// text keeps the columns after it in place.
std::string left_aligned(std::string_view text, int width);

}  // namespace books
