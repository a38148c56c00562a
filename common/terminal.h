// The terminal backend: shows the console on a real terminal through
// ncursesw and reads its keys as PC keys. The only code that knows curses.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/keyboard.h"

namespace books {

class CursesTerminal : public KeySource {
public:
    explicit CursesTerminal(Console& console);
    ~CursesTerminal() override;

    // Takes over the terminal; false with a message when it cannot (no
    // terminal, or one smaller than 80x25).
    bool start(std::string& message);
    // Gives the terminal back as it was; safe to call more than once.
    void stop();

    std::uint8_t read_char() override;
    bool key_waiting() override;
    void wait_for_key() override;
    void present() override;

    // The terminal bell (the warning tone).
    static void bell();

private:
    void fetch_key(bool wait);
    void draw();
    void wait_for_size();

    Console& console_;
    std::deque<std::uint8_t> pending_;
    std::uint64_t drawn_version_ = ~std::uint64_t{0};
    long long next_poll_ns_ = 0;
    bool started_ = false;
};

}  // namespace books
