// Runs a program's command line in-process and keeps what it wrote to the
// standard output, its error line and its exit code.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/command_mode.h"
#include "common/file_calls.h"

namespace books::test {

struct CommandOutcome {
    int code = 0;
    std::string error;
    std::string out;  // what went to the standard output
};

// Runs `command` (given the descriptor of its standard output) with a
// temporary file as that output, and keeps what it wrote.
template <typename Command>
CommandOutcome run_with_output(Command command) {
    std::FILE* out = std::tmpfile();
    const CommandResult r = command(fileno(out));
    CommandOutcome o{r.code, r.error, {}};
    std::rewind(out);
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) o.out.append(buf, n);
    std::fclose(out);
    return o;
}

template <typename Books>
CommandOutcome run_command_line(const CommandProgram<Books>& program, const std::vector<std::string>& args,
                                Platform& platform) {
    return run_with_output([&](int fd) { return run_command(program, args, platform, fd); });
}

// Runs `meanwhile` once, just before the first opening of a file whose path
// ends with `suffix`: another program changing the books in the middle of a
// command line's read. Hooked into the file calls while it lives.
class BeforeFirstOpen : public file_calls::Hook {
public:
    BeforeFirstOpen(std::string suffix, std::function<void()> meanwhile)
        : suffix_(std::move(suffix)), meanwhile_(std::move(meanwhile)) {
        file_calls::set_hook(this);
    }
    ~BeforeFirstOpen() override { file_calls::set_hook(nullptr); }
    BeforeFirstOpen(const BeforeFirstOpen&) = delete;
    BeforeFirstOpen& operator=(const BeforeFirstOpen&) = delete;

    int before(file_calls::Call call, const char* path) override {
        if (!done && call == file_calls::Call::open && std::string_view(path).ends_with(suffix_)) {
            done = true;
            meanwhile_();
        }
        return 0;
    }
    bool done = false;

private:
    std::string suffix_;
    std::function<void()> meanwhile_;
};

// How many times `part` stands in `text`.
inline std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace books::test
