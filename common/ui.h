// What every screen of a program works with: the console, the key source,
// the platform services, the colour settings and the shared key state.
// One per running program; the program's state object holds a reference.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/keyboard.h"
#include "common/platform.h"
#include "common/real48.h"
#include "common/unsaved_work.h"

namespace books {

// The three programs differ in a few shared behaviours (sign limits, money
// field end keys, the calculator); the foundation asks which one runs.
enum class ProgramKind { ledger, payables, payroll };

// "ledra", "bilra", "wagra".
const char* program_name(ProgramKind kind);

struct ScreenSettings {
    int colour[4] = {13, 14, 15, 1};  // frame, text, prompts, background
    std::uint8_t normal_attr = 0, prompt_attr = 0, frame_attr = 0;
    std::string data_path;            // prefix of every data file name
    void compute_attributes();
};

// Running estimates of free memory and disk, in bytes (32-bit figures).
struct Estimates {
    std::int32_t startup_disk_free = 0;
    std::int32_t memory_baseline = 0;  // free memory at the first menu display
    std::int32_t disk_remaining = 0;
    std::int32_t memory_remaining = 0;
};

class Ui {
public:
    Ui(Console& console, KeySource& key_source, Platform& services, ProgramKind program)
        : con(console), keys(key_source), platform(services), kind(program) {}

    Console& con;
    KeySource& keys;
    Platform& platform;
    ProgramKind kind;
    ScreenSettings settings;
    Estimates estimates;
    char last_key = 0;
    // The payables program's one money variable shared by its money fields
    // and the calculator.
    Real48 shared_money;
    // Run by read_key on F10 (the payables calculator); true when it ran, and
    // read_key then returns a blank. Empty elsewhere.
    std::function<bool()> on_f10;
    // The run's tables as files, for keeping them when the books cannot be
    // saved; set by the program once its books are loaded, empty before.
    std::function<UnsavedWork()> unsaved_work;

    // Screen operations (zero-based positions for put_text).
    void put_text(int column, int row, std::uint8_t attr, std::string_view text) { con.put_text(column, row, attr, text); }
    void put_prompt(int column, int row, std::string_view text) { put_text(column, row, settings.prompt_attr, text); }
    void put_normal(int column, int row, std::string_view text) { put_text(column, row, settings.normal_attr, text); }
    void draw_frame();
    void clear_inner_area();
    void clear_prompt_area();
    void clear_screen();
    void use_text_colours();  // colour 2 on colour 4
    void show_cursor() { con.show_cursor(true); }
    void hide_cursor() { con.show_cursor(false); }

    // Keys. read_key folds extended keys (the cursor pad into digits);
    // read_plain_key returns an ordinary character, or 0 for an extended key
    // whose scan code it has consumed. Both leave the key in last_key.
    char read_key();
    char read_plain_key();
    // A yes/no question's answer: "Y" or "y" is yes, any other key no.
    bool read_yes();
    bool key_waiting() { return keys.key_waiting(); }
    void discard_waiting_keys();

    void beep() { keys.present(); platform.beep(); }
    void delay(int milliseconds) {
        keys.present();
        platform.delay(milliseconds);
    }
};

// A text of `count` copies of `c` (at most 80).
std::string make_run(int count, char c);

// A problem the user must see before going on: the warning tone, the
// paragraphs wrapped at blanks into lines of the 76 columns inside the frame
// (a word longer than a line is broken), then "Press any key to continue",
// ending on row 23 (from row 20 down when they fit there), and a key. Only
// the inside of the frame is cleared, so a frame stays whole.
void tell_problem(Ui& ui, std::initializer_list<std::string_view> paragraphs);
// The same without the tone, for news that is no fault.
void show_and_wait(Ui& ui, std::initializer_list<std::string_view> paragraphs);

// Code-page-437 characters the screens draw with.
namespace cp437 {
inline constexpr char cross = static_cast<char>(206);
inline constexpr char arrow_right = static_cast<char>(16);
inline constexpr char arrow_left = static_cast<char>(17);
inline constexpr char arrow_up = static_cast<char>(24);
inline constexpr char arrow_down = static_cast<char>(25);
inline constexpr char guillemet_right = static_cast<char>(175);
}  // namespace cp437

}  // namespace books
