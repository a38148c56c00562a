#include "common/report_output.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/books_files.h"
#include "common/fields.h"
#include "common/print_job.h"
#include "common/printer.h"

namespace books {

namespace {

constexpr std::size_t flush_size = 64 * 1024;

// One row per program, in the order of ProgramKind.
constexpr std::array<ReportRules, 3> rules_by_program = {{
    // ledger
    {"<Return> Print to printer", 1000, true, false, true},
    // payables
    {"<Enter> Print to printer", 0, false, true, true},
    // payroll: its own pause ends its pages, so the page end only pages
    {"<Return> Print to printer", 0, false, false, false},
}};

bool real_is_terminal(int fd) { return ::isatty(fd) == 1; }

}  // namespace

const ReportRules& report_rules(ProgramKind kind) { return rules_by_program[static_cast<std::size_t>(kind)]; }

std::string right_aligned(std::string_view text, int width) {
    std::string s;
    append_right_aligned(s, text, width);
    return s;
}

void append_right_aligned(std::string& line, std::string_view text, int width) {
    if (width > static_cast<int>(text.size())) line.append(static_cast<std::size_t>(width) - text.size(), ' ');
    line.append(text);
}

std::string left_aligned(std::string_view text, int width) {
    std::string s(text);
    if (width > static_cast<int>(s.size())) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

void append_apart(std::string& line, std::string_view figure) {
    if (!line.empty() && !figure.empty() && line.back() != ' ' && figure.front() != ' ') line.push_back(' ');
    line.append(figure);
}

std::string joined_apart(std::string_view text, std::string_view figure) {
    std::string s(text);
    append_apart(s, figure);
    return s;
}

// ---- the report output ----

ReportState::~ReportState() {
    if (own_fd_ && fd_ >= 0) ::close(fd_);
}

void ReportState::write(std::string_view text) {
    switch (sink_) {
    case Sink::none: return;
    case Sink::screen: ui.con.write(text); return;
    case Sink::printer:
    case Sink::memory: pending_.append(text); return;
    case Sink::file:
        pending_.append(text);
        if (pending_.size() >= flush_size) flush_pending();
        return;
    }
}

void ReportState::end_line() {
    switch (sink_) {
    case Sink::none: return;
    case Sink::screen: ui.con.write_line(); return;
    case Sink::printer: pending_.append("\r\n"); return;
    case Sink::memory: pending_.append(memory_line_end_); return;
    case Sink::file:
        pending_.push_back('\n');
        if (pending_.size() >= flush_size) flush_pending();
        return;
    }
}

void ReportState::flush_pending() {
    // After a failure the rest is dropped: the report still runs to its end
    // and the user hears of the loss when it is closed.
    if (error_ == 0 && fd_ >= 0) error_ = write_all(fd_, pending_);
    pending_.clear();
}

void ReportState::open_printer(PrintForm form) {
    (void)close();
    sink_ = Sink::printer;
    form_ = std::move(form);
    page_length = 57;
}

void ReportState::open_screen() {
    (void)close();
    sink_ = Sink::screen;
    page_length = 22;
    ui.use_text_colours();
    ui.clear_screen();
}

bool ReportState::open_file(const std::string& name, int& error) {
    (void)close();
    // Never waits: a named pipe that nobody reads is refused (ENXIO).
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
        ::close(fd);
        return false;
    }
    sink_ = Sink::file;
    fd_ = fd;
    own_fd_ = true;
    name_ = name;
    page_length = 57;
    return true;
}

void ReportState::open_standard_output() {
    (void)close();
    sink_ = Sink::file;
    fd_ = standard_output;
    own_fd_ = false;
    name_ = "the standard output";
    page_length = 57;
}

void ReportState::open_memory(bool print_job_line_ends) {
    (void)close();
    sink_ = Sink::memory;
    memory_line_end_ = print_job_line_ends ? "\r\n" : "\n";
    page_length = 57;
    // Room for the longest report (the general ledger of full books is
    // half a megabyte), so the text is never copied as it grows; pages
    // not written are never touched.
    pending_.reserve(std::size_t{1} << 20);
}

std::string ReportState::take_text() {
    std::string text;
    text.swap(pending_);
    return text;
}

bool ReportState::close() {
    const Sink was = sink_;
    sink_ = Sink::none;
    bool complete = true;
    if (was == Sink::file) {
        flush_pending();
        if (own_fd_ && ::close(fd_) != 0 && error_ == 0) error_ = errno;
        if (error_ != 0) {
            complete = false;
            tell_problem(ui, {"The report written to " + name_ + " is incomplete:",
                              std::string("writing failed (") + std::strerror(error_) + ")."});
        }
    } else if (was == Sink::printer && !pending_.empty()) {
        complete = print_or_keep(ui, pending_, "report", form_);
    }
    pending_.clear();
    pending_.shrink_to_fit();
    fd_ = -1;
    own_fd_ = false;
    error_ = 0;
    name_.clear();
    return complete;
}

// ---- the choice of destination, the pause and the page end ----

bool choose_destination(ReportState& report) {
    Ui& ui = report.ui;
    const ReportRules& rules = report_rules(ui.kind);
    report.without_headings = false;
    for (;;) {
        ui.clear_inner_area();
        ui.put_prompt(27, 8, "Choices are:");
        ui.put_prompt(27, 10, rules.printer_choice);
        ui.put_prompt(27, 11, "<S> Print to screen");
        ui.put_prompt(27, 12, "<F> Print to file");
        ui.put_prompt(27, 13, "<Esc> Return to menu");
        char key = ui.read_plain_key();
        if (key == destination_printer) {
            ui.clear_inner_area();
            report.open_printer();
            ui.put_prompt(23, 11, "Printing");
            ui.put_prompt(23, 13, "Press any key to pause.");
        }
        key = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
        report.destination = key;
        if (key == destination_screen) report.open_screen();
        if (key == destination_file) {
            for (;;) {
                ui.put_prompt(28, 14, "Enter the filename:");
                const std::string name = trim_right(text_field(ui, 21, 16, 29).text);
                if (name.empty()) break;
                int error = 0;
                const bool books_file = names_a_books_file(name, ui.settings.data_path);
                if (!books_file && report.open_file(name, error)) break;
                // Asked again, with the reason, until a file can be made.
                std::string why = books_file ? "That is a file of the books: choose another name."
                                             : "That file cannot be created (" + std::string(std::strerror(error)) + ").";
                why.resize(64, ' ');
                ui.put_prompt(14, 18, why);
            }
            if (!report.is_open()) {
                const bool terminal = report.is_terminal ? report.is_terminal(report.standard_output)
                                                         : real_is_terminal(report.standard_output);
                if (terminal) {
                    // Standard output is the screen itself: show the report there.
                    report.destination = destination_screen;
                    report.open_screen();
                    return true;
                }
                report.open_standard_output();
            }
            ui.put_prompt(28, 16, "Without headings?");
            report.without_headings = ui.read_yes();
            ui.clear_inner_area();
            ui.put_prompt(24, 11, "Writing");
        }
        if (key == destination_printer || key == destination_screen || key == destination_file) return true;
        if (key == destination_none) return false;
    }
}

bool pause_check(ReportState& report) {
    Ui& ui = report.ui;
    if (report.on_screen()) {
        ui.put_prompt(9, 24, "Pausing..Press <Esc> to quit - any other key to continue.");
        (void)ui.read_key();
        ui.clear_screen();
        return ui.last_key == key_esc;
    }
    if (!ui.key_waiting()) return false;
    ui.clear_inner_area();
    ui.put_prompt(6, 12, "Pausing...Press <Esc> to quit printing - any other key to continue.  ");
    (void)ui.read_plain_key();  // the key that asked for the pause
    ui.discard_waiting_keys();
    const int wait = report_rules(ui.kind).pause_wait_ms;
    if (wait > 0) ui.delay(wait);
    (void)ui.read_key();  // the key that decides
    ui.put_prompt(6, 12, "           Printing resumed - press any key to pause.                ");
    return ui.last_key == key_esc;
}

bool end_page(ReportState& report, int line_count) {
    const ReportRules& rules = report_rules(report.ui.kind);
    if (report.without_headings && rules.page_end_skips_without_headings) return false;
    if (report.on_screen()) return rules.page_end_pauses && pause_check(report);
    if (report.form_feed) {
        report.write("\f");
        if (rules.form_feed_ends_line) report.end_line();
    } else {
        for (int n = line_count; n < 66; ++n) report.end_line();
    }
    return rules.page_end_pauses && pause_check(report);
}

}  // namespace books
