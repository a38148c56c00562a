// Runs a program's command line in-process and keeps what it wrote to the
// standard output, its error line and its exit code.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/command_mode.h"

namespace books::test {

struct CommandOutcome {
    int code = 0;
    std::string error;
    std::string out;  // what went to the standard output
};

template <typename Books>
CommandOutcome run_command_line(const CommandProgram<Books>& program, const std::vector<std::string>& args,
                                Platform& platform) {
    std::FILE* out = std::tmpfile();
    const CommandResult r = run_command(program, args, platform, fileno(out));
    CommandOutcome o{r.code, r.error, {}};
    std::rewind(out);
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) o.out.append(buf, n);
    std::fclose(out);
    return o;
}

}  // namespace books::test
