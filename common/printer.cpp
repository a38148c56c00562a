#include "common/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/helper_program.h"
#include "common/pdf_writer.h"
#include "common/run_program.h"

namespace books {

namespace {

std::string append_to_file(const std::string& path, std::string_view job, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, mode);
    if (fd < 0) return path + ": " + std::strerror(errno);
    int e = write_all(fd, job);
    if (::close(fd) != 0 && e == 0) e = errno;
    return e == 0 ? std::string() : path + ": " + std::strerror(e);
}

// Writes the job to a new file in the first directory that takes it.
std::string keep_job(Platform& platform, std::string_view job, std::string_view program,
                     const std::string& fallback_directory, mode_t mode) {
    std::string tmp = platform.setting("TMPDIR");
    if (tmp.empty()) tmp = "/tmp";
    if (tmp.back() != '/') tmp += '/';
    for (const std::string& dir : {std::string(), fallback_directory, tmp}) {
        for (int n = 1; n < 10000; ++n) {
            const std::string path = dir + std::string(program) + "-print-" + std::to_string(n) + ".prn";
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                break;  // this directory takes no files: try the next
            }
            int e = write_all(fd, job);
            if (::close(fd) != 0 && e == 0) e = errno;
            if (e == 0) return path;
            ::unlink(path.c_str());
            break;
        }
    }
    return {};
}

}  // namespace

int write_all(int fd, std::string_view bytes) {
    // SIGPIPE is ignored for the write only, so a closed pipe is an error
    // code like any other.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old);
    int error = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    ::sigaction(SIGPIPE, &old, nullptr);
    return error;
}

PrinterRoute printer_route(std::string_view setting) {
    PrinterRoute r;
    if (setting.starts_with("pdf:")) {
        r.kind = PrinterRoute::Kind::pdf;
        r.file = std::string(setting.substr(4));
        return r;
    }
    if (!setting.empty() && setting.front() == '|') setting.remove_prefix(1);
    else if (!setting.empty()) {
        r.kind = PrinterRoute::Kind::file;
        r.file = std::string(setting);
        return r;
    }
    const auto start = setting.find_first_not_of(' ');
    if (start == std::string_view::npos) r.command = {"lp", "-o", "raw"};
    else r.command = {"/bin/sh", "-c", std::string(setting.substr(start))};
    return r;
}

PrintOutcome submit_print_job(Platform& platform, std::string_view job, std::string_view program,
                              const std::string& fallback_directory, const PrintForm& form, mode_t file_mode) {
    const PrinterRoute route = printer_route(platform.setting(printer_setting));
    PrintOutcome result;
    switch (route.kind) {
    case PrinterRoute::Kind::file: result.problem = append_to_file(route.file, job, file_mode); break;
    case PrinterRoute::Kind::command: result.problem = run_program(route.command, job, "print command").problem; break;
    case PrinterRoute::Kind::pdf: {
        const std::string writer = find_helper_program(pdf_writer_name);
        if (writer.empty()) {
            result.problem = std::string(pdf_writer_name) + " is not installed";
            break;
        }
        const PdfWriterRequest request{std::string(program), route.file, form};
        ProgramRun run = run_program(pdf_writer_command(writer, request), job, "print command");
        result.problem = std::move(run.problem);
        // books-pdf names the file it made on its one line.
        result.pdf_file = run.output.substr(0, run.output.find('\n'));
        while (!result.pdf_file.empty() && (result.pdf_file.back() == '\r' || result.pdf_file.back() == ' '))
            result.pdf_file.pop_back();
        break;
    }
    }
    result.printed = result.problem.empty();
    if (!result.printed) result.kept_file = keep_job(platform, job, program, fallback_directory, file_mode);
    return result;
}

}  // namespace books
