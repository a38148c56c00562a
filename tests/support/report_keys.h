// Keys for report tests: the script answers the program's questions, and
// keys "pressed while the report runs" become waiting only once the program
// has read the keys typed before them, as a key pressed during printing.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "tests/support/scripted_keys.h"

namespace books::test {

class ReportKeys : public ScriptedKeys {
public:
    // `keys` are pressed once everything typed so far has been read.
    void press(std::string_view keys) {
        ScriptedKeys k(keys);
        while (k.remaining() > 0) pressed_.push_back({reads() + remaining(), k.read_char()});
    }
    bool key_waiting() override { return !pressed_.empty() && pressed_.front().after <= reads(); }
    std::size_t pressed_left() const { return pressed_.size(); }

protected:
    std::uint8_t next_char() override {
        if (key_waiting()) {
            const std::uint8_t c = pressed_.front().key;
            pressed_.pop_front();
            return c;
        }
        return ScriptedKeys::next_char();
    }

private:
    struct Pressed {
        std::size_t after;
        std::uint8_t key;
    };
    std::deque<Pressed> pressed_;
};

}  // namespace books::test
