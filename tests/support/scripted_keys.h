// A key source for tests: keys typed from a script. Asking for more keys
// than the script holds fails the test by throwing, never by hanging.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/keyboard.h"

namespace books::test {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the program asked for more keys than the script holds") {}
};

// Keys are written as text; braces name special keys: {Enter} {Esc} {Bs}
// {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10}
// {Keypad5}. "{{" types a brace.
class ScriptedKeys : public KeySource {
public:
    ScriptedKeys() = default;
    explicit ScriptedKeys(std::string_view script) { type(script); }
    ScriptedKeys& type(std::string_view script);
    // Runs `before_read`, then takes the next key.
    std::uint8_t read_char() final;
    bool key_waiting() override { return !queue_.empty(); }
    void wait_for_key() override {
        if (queue_.empty()) throw ScriptExhausted();
    }
    std::size_t remaining() const { return queue_.size(); }
    std::size_t reads() const { return reads_; }

    // Run before every key is read: lets a test look at the screen the
    // program waits on, or do what the user does before pressing the key
    // (free the disk at a save warning, say).
    std::function<void()> before_read;

protected:
    virtual std::uint8_t next_char();

private:
    std::deque<std::uint8_t> queue_;
    std::size_t reads_ = 0;
};

}  // namespace books::test
