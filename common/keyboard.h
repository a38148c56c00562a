// Raw PC keys and their folding into the characters every screen tests.
#pragma once

#include <cstdint>

namespace books {

// Scan codes of the extended keys the programs know.
namespace scan {
inline constexpr std::uint8_t f1 = 59, f10 = 68, home = 71, up = 72, page_up = 73, left = 75, centre = 76,
                              right = 77, end = 79, down = 80, page_down = 81, insert = 82, del = 83;
}

inline constexpr char key_enter = 13, key_esc = 27, key_backspace = 8;

// A source of raw keys: an ordinary character, or an extended key delivered
// as character 0 followed by its scan code on the next read.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual std::uint8_t read_char() = 0;  // waits for a key
    virtual bool key_waiting() = 0;        // cheap: safe to ask after every report line
    // Waits until a key is there without taking it (the next read gets it).
    // A source that cannot wait without reading returns at once.
    virtual void wait_for_key() {}
    // Makes the screen current (the backend draws the console); called
    // before pauses so a message is seen while the program waits.
    virtual void present() {}
};

// The folding of an extended key's scan code into a character: the cursor
// pad becomes the keypad digits, any other key the character of its code.
char fold_scan_code(std::uint8_t scan);

}  // namespace books
