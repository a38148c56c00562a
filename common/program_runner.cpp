#include "common/program_runner.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "common/end_signals.h"
#include "common/failure.h"
#include "common/help_text.h"
#include "common/terminal.h"

namespace books {

int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<int(Ui&, const std::vector<std::string>&)>& body) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs((help_text(info.kind, info.usage) + info.help_end).c_str(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(version_text(info.name, BOOKS_VERSION).c_str(), stdout);
            return 0;
        }
        args.emplace_back(argv[i]);
    }

    Console console;
    CursesTerminal terminal(console);
    std::string message;
    if (!terminal.start(message)) {
        std::fprintf(stderr, "%s: %s\n", info.name, message.c_str());
        return 1;
    }
    install_end_signal_handlers();
    LinuxPlatform platform(&CursesTerminal::bell);
    Ui ui(console, terminal, platform, info.kind);

    int code = 0;
    try {
        code = body(ui, args);
        terminal.present();
        terminal.stop();
    } catch (const ProgramStop& stop) {
        terminal.stop();
        for (const std::string& line : stop.lines) std::fprintf(stderr, "%s: %s\n", info.name, line.c_str());
        code = stop.exit_code;
    } catch (const RunInterrupted& interrupted) {
        // Before the books were loaded: nothing typed, nothing changed.
        terminal.stop();
        std::fprintf(stderr, "%s: ended by signal %d before any work was typed.\n", info.name, interrupted.signal);
        code = 128 + interrupted.signal;
    } catch (const std::exception& e) {
        terminal.stop();
        std::fprintf(stderr, "%s: internal error: %s\nNothing was saved since the last save.\n", info.name, e.what());
        code = 70;
    }
    return code;
}

}  // namespace books
