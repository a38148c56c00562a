// Running a program's logic with no terminal and nobody at the keyboard:
// platform services that neither wait nor ask the machine, a key source
// that must never be read, and the Ui over them and a console nobody sees.
#pragma once

#include <stdexcept>
#include <string>

#include "common/console.h"
#include "common/keyboard.h"
#include "common/platform.h"
#include "common/ui.h"

namespace books {

class FixedPlatform : public Platform {
public:
    explicit FixedPlatform(Date d) : date(d) {}
    Date date;
    Date today() override { return date; }
    void delay(int) override {}
    void beep() override {}
    std::int32_t free_memory() override { return 1 << 30; }
    std::int32_t free_disk(const std::string&) override { return 1 << 30; }
    std::string setting(const std::string&) override { return {}; }
};

// A read means the code asked a question nobody can answer.
class NoKeys : public KeySource {
public:
    std::uint8_t read_char() override { throw std::logic_error("a key was asked for with nobody at the keyboard"); }
    bool key_waiting() override { return false; }
};

struct Offscreen {
    Offscreen(ProgramKind kind, Date today) : platform(today), ui(con, keys, platform, kind) {
        ui.settings.compute_attributes();
    }
    Console con;
    NoKeys keys;
    FixedPlatform platform;
    Ui ui;
};

}  // namespace books
