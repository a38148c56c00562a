#include "common/command_mode.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "common/books_files.h"
#include "common/chart_pdf.h"
#include "common/cp437.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/file_step.h"
#include "common/printer.h"
#include "common/record_file.h"

namespace books {

namespace {

using Kind = CommandRequest::Kind;

// No keyboard: a report run from the command line never asks anything, and
// no key is ever waiting, so nothing pauses it.
class NoKeyboard : public KeySource {
public:
    std::uint8_t read_char() override { throw std::logic_error("a command-line run asked for a key"); }
    bool key_waiting() override { return false; }
};

// The options that take a value, and what they fill in.
std::string* option_value(CommandRequest& r, std::string_view option, bool& is_kind) {
    is_kind = false;
    if (option == "--report" || option == "--export") {
        is_kind = true;
        r.kind = option == "--report" ? Kind::report : Kind::export_data;
        return &r.name;
    }
    if (option == "--table") return &r.table;
    if (option == "--output") return &r.output;
    return nullptr;
}

constexpr std::string_view kind_word(Kind k) { return k == Kind::report ? "report" : "export"; }

// The names of one kind, or the tables of one export format.
std::string names_of(std::span<const OutputName> names, Kind kind, std::string_view format = {}) {
    std::vector<std::string_view> seen;
    for (const OutputName& n : names) {
        if (n.kind != kind || (!format.empty() && n.name != format)) continue;
        const std::string_view shown = format.empty() ? n.name : n.table;
        if (std::find(seen.begin(), seen.end(), shown) == seen.end()) seen.push_back(shown);
    }
    std::string list;
    for (std::string_view s : seen) list += (list.empty() ? "" : ", ") + std::string(s);
    return list;
}

bool takes_option(const OutputName& n, std::string_view option) {
    std::string_view list = n.options;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(' '), list.size());
        if (list.substr(0, end) == option) return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

// "--report a, b; --export csv --table c": the outputs that take a program option.
std::string takers_of(std::span<const OutputName> names, std::string_view option) {
    std::string list;
    for (const Kind kind : {Kind::report, Kind::export_data}) {
        std::string of_kind;
        for (const OutputName& n : names) {
            if (n.kind != kind || !takes_option(n, option)) continue;
            of_kind += (of_kind.empty() ? "--" + std::string(kind_word(n.kind)) + " " : ", ") + std::string(n.name);
            if (!n.table.empty()) of_kind += " --table " + std::string(n.table);
        }
        if (!of_kind.empty()) list += (list.empty() ? "" : "; ") + of_kind;
    }
    return list;
}

// "--report a, b": the outputs that have a chart.
std::string charted_outputs(std::span<const OutputName> names) {
    std::string list;
    for (const OutputName& n : names)
        if (n.has_chart) list += (list.empty() ? "--" + std::string(kind_word(n.kind)) + " " : ", ") + std::string(n.name);
    return list.empty() ? "no output of this program" : list;
}

}  // namespace

bool is_command_request(const std::vector<std::string>& args, std::span<const CommandOption> options) {
    bool asked = false;
    auto is = [](const std::string& a, std::string_view o) { return a == o || a.starts_with(std::string(o) + "="); };
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h" || a == "--version") return false;
        for (std::string_view o : {"--report", "--export", "--table", "--date", "--output", "--without-headings"})
            if (is(a, o)) asked = true;
        for (const CommandOption& o : options)
            if (is(a, o.name)) asked = true;
    }
    return asked;
}

CommandRequest read_command_request(const std::vector<std::string>& args, std::span<const CommandOption> options) {
    CommandRequest r;
    bool have_kind = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            r.parameters.push_back(a);
            continue;
        }
        if (a == "--without-headings") {
            r.without_headings = true;
            continue;
        }
        const auto equals = a.find('=');
        const std::string option = a.substr(0, equals);
        bool is_kind = false;
        std::string* target = option_value(r, option, is_kind);
        if (target == nullptr && std::any_of(options.begin(), options.end(),
                                             [&](const CommandOption& o) { return o.name == option; }))
            target = &r.options[option];
        const bool is_date = option == "--date";
        if (target == nullptr && !is_date) throw CommandError{exit_usage, "unknown option " + option};
        std::string value;
        if (equals != std::string::npos) {
            value = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw CommandError{exit_usage, option + " needs a value"};
        }
        if (is_kind) {
            if (have_kind) throw CommandError{exit_usage, "give one --report or --export at a time"};
            have_kind = true;
        }
        if (is_date) r.date = value;
        else *target = value;
    }
    if (!have_kind) throw CommandError{exit_usage, "say what to write: --report NAME or --export FORMAT"};
    if (!r.table.empty() && r.kind != Kind::export_data) throw CommandError{exit_usage, "--table goes with --export csv"};
    if (r.without_headings && r.kind != Kind::report) throw CommandError{exit_usage, "--without-headings goes with --report"};
    if (r.parameters.size() > 1) throw CommandError{exit_usage, "one data directory at most, not " + r.parameters[1]};
    return r;
}

bool writes_pdf(const CommandRequest& request) {
    const std::string& o = request.output;
    return o.size() > 4 && upper_case(o.substr(o.size() - 4)) == ".PDF";
}

std::string chart_pdf_file(Chart chart, std::string_view report_text) {
    chart.text_lines.clear();
    while (!report_text.empty()) {
        const std::size_t end = report_text.find('\n');
        std::string line(report_text.substr(0, end));
        report_text.remove_prefix(end == std::string_view::npos ? report_text.size() : end + 1);
        std::erase_if(line, [](char c) { return c == '\f' || c == '\r'; });
        chart.text_lines.push_back(cp437_to_utf8(line));
    }
    while (!chart.text_lines.empty() && trim_right(chart.text_lines.back()).empty()) chart.text_lines.pop_back();
    ChartPdf pdf = chart_to_pdf(chart);
    if (!pdf.problem.empty()) throw CommandError{exit_failed, "cannot draw the PDF file: " + pdf.problem};
    return std::move(pdf.bytes);
}

std::size_t find_output(std::span<const OutputName> names, const CommandRequest& request) {
    const std::string_view kind = kind_word(request.kind);
    bool format_known = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const OutputName& n = names[i];
        if (n.kind != request.kind || n.name != request.name) continue;
        format_known = true;
        if (!request.table.empty() && n.table != request.table) continue;  // no table: the first row
        if (n.print_job && request.without_headings)
            throw CommandError{exit_usage, "the report " + request.name + " is only printed, with its headings"};
        for (const auto& [option, value] : request.options)
            if (!takes_option(n, option))
                throw CommandError{exit_usage, option + " goes with " + takers_of(names, option)};
        if (writes_pdf(request) && !n.has_chart)
            throw CommandError{exit_usage, "a PDF file is drawn for " + charted_outputs(names) + "; " + request.output +
                                               " would not be one"};
        return i;
    }
    if (!format_known)
        throw CommandError{exit_usage, "unknown " + std::string(kind) + " " + request.name + " (the " +
                                           std::string(kind) + "s: " + names_of(names, request.kind) + ")"};
    throw CommandError{exit_usage, "unknown table " + request.table + " (the tables of " + request.name +
                                       ": " + names_of(names, request.kind, request.name) + ")"};
}

std::string command_help(std::span<const OutputName> names, std::span<const CommandOption> options) {
    std::string help =
        "\n"
        "Without the screen (no terminal needed; the books are only read, never\n"
        "changed, even while the program has them open):\n"
        "  --report NAME       write a report, as the program writes it to a file\n"
        "  --export FORMAT     write the books in another form\n"
        "  --table NAME        which table a CSV export holds (default: the first)\n"
        "  --date TEXT         the report date (default: as the program proposes it)\n"
        "  --without-headings  one run of lines: no headings, no page ends\n"
        "  --output FILE       where it goes (default, or -: the standard output);\n"
        "                      written whole or not at all\n";
    if (std::any_of(names.begin(), names.end(), [](const OutputName& n) { return n.has_chart; }))
        help += "                      (a FILE ending in .pdf: the report and its chart,\n"
                "                      for " + charted_outputs(names) + ")\n";
    for (const CommandOption& o : options) {
        std::string option = std::string(o.name) + " " + std::string(o.value);
        option.resize(std::max<std::size_t>(option.size() + 1, 20), ' ');
        help += "  " + option + std::string(o.summary) + "\n";
    }
    for (Kind kind : {Kind::report, Kind::export_data}) {
        help += kind == Kind::report ? "Reports:\n" : "Exports:\n";
        for (const OutputName& n : names) {
            if (n.kind != kind) continue;
            std::string name(n.name);
            if (!n.table.empty()) name += " --table " + std::string(n.table);
            if (name.size() < 26) name.resize(26, ' ');
            else name += "\n" + std::string(28, ' ');  // a long name has the line to itself
            help += "  " + name + std::string(n.summary) + "\n";
        }
    }
    help += "Exit code 0 when written; 1 when the books cannot be read or the output\n"
            "cannot be written; 2 when the command line is wrong.\n";
    return help;
}

std::string stopped_before_its_end(CommandRequest::Kind kind, std::string_view name) {
    return "the " + std::string(kind_word(kind)) + " " + std::string(name) + " stopped before its end: nothing was written";
}

CommandResult run_command_request(const std::vector<std::string>& args, ProgramKind kind,
                                  std::span<const OutputName> names, std::span<const CommandOption> options,
                                  Platform& platform, int out_fd,
                                  const std::function<std::string(Ui&, const CommandRequest&, std::size_t)>& produce) {
    try {
        const CommandRequest request = read_command_request(args, options);
        const std::size_t row = find_output(names, request);

        Console console;
        NoKeyboard keys;
        Ui ui(console, keys, platform, kind);
        std::string text;
        try {
            text = produce(ui, request, row);
        } catch (const ProgramStop& stop) {
            // The lines the screen would show, as sentences of one line.
            std::string line;
            for (const std::string& part : stop.lines) {
                if (!line.empty()) line += std::string(std::string_view(".:!?").find(line.back()) == std::string_view::npos ? "." : "") + " ";
                line += part;
            }
            throw CommandError{exit_failed, line};
        }

        const bool to_standard_output = request.output.empty() || request.output == "-";
        if (to_standard_output) {
            const int error = write_all(out_fd, text);
            // A reader that has gone away (| head) wanted no more.
            if (error == EPIPE) return {exit_failed, ""};
            if (error != 0)
                throw CommandError{exit_failed, std::string("cannot write to the standard output: ") + std::strerror(error)};
            return {};
        }
        if (names_a_books_file(request.output, ui.settings.data_path))
            throw CommandError{exit_usage, request.output + " is a file of the books: choose another name"};
        const int error = write_file_atomic(
            request.output, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (error == ENXIO) throw CommandError{exit_failed, "cannot write " + request.output + ": nothing reads from it"};
        if (error != 0) throw CommandError{exit_failed, "cannot write " + request.output + ": " + std::strerror(error)};
        return {};
    } catch (const CommandError& e) {
        return {e.code, e.message};
    } catch (const std::exception& e) {
        return {exit_failed, std::string("internal error: ") + e.what()};
    }
}

void check_books_files(const std::string& data_path, std::span<const BooksFileSize> files) {
    struct stat dir {};
    if (!data_path.empty()) {
        const int error = ::stat(data_path.c_str(), &dir) != 0 ? errno : S_ISDIR(dir.st_mode) ? 0 : ENOTDIR;
        if (error != 0)
            throw CommandError{exit_failed, "cannot open the data directory " + data_path + ": " + std::strerror(error)};
    }
    for (const BooksFileSize& f : files) {
        const std::string path = data_path + f.name;
        const RecordFileRead r = look_at_record_file(path, f.record_size);
        if (r.status == RecordFileRead::Status::missing) continue;  // the program's own rule for a missing file holds
        if (r.status != RecordFileRead::Status::ok) throw CommandError{exit_failed, "cannot read " + path + ": " + r.problem};
        if (r.size % f.record_size != 0)
            throw CommandError{exit_failed, path + " is damaged: " + std::to_string(r.size) + " bytes are not whole " +
                                                std::to_string(f.record_size) + "-byte records"};
    }
}

std::optional<std::vector<std::uint64_t>> books_fingerprint(const std::string& data_path,
                                                            std::span<const BooksFileSize> files) {
    struct stat st {};
    if (::lstat((data_path + step_record_name).c_str(), &st) == 0) return std::nullopt;
    std::vector<std::uint64_t> print;
    for (const BooksFileSize& f : files) {
        if (::stat((data_path + f.name).c_str(), &st) != 0) {
            print.insert(print.end(), {0, 0, 0, 0});
            continue;
        }
        print.insert(print.end(), {static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_size),
                                   static_cast<std::uint64_t>(st.st_mtim.tv_sec),
                                   static_cast<std::uint64_t>(st.st_mtim.tv_nsec)});
    }
    return print;
}

void read_books_whole(Platform& platform, const std::string& data_path, std::span<const BooksFileSize> files,
                      const std::function<void()>& load) {
    constexpr int attempts = 100, wait_ms = 20;  // two seconds at most
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const auto before = books_fingerprint(data_path, files);
        if (before) {
            load();
            if (books_fingerprint(data_path, files) == before) return;
        }
        platform.delay(wait_ms);
    }
    throw CommandError{exit_failed, "the books in " + (data_path.empty() ? std::string("the current directory") : data_path) +
                                        " are in the middle of a save: try again, or start the program on them once to finish it"};
}

int command_line_main(const char* program_name, const std::function<CommandResult(Platform&)>& run) {
    LinuxPlatform platform;
    const CommandResult result = run(platform);
    if (!result.error.empty()) std::fprintf(stderr, "%s: %s\n", program_name, result.error.c_str());
    return result.code;
}

}  // namespace books
