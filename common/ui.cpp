/*
 * The Ui's screen and key operations, together with the helpers the programs share: program names,
 * attribute bytes made from the colour settings, runs of one character, and the framed message
 * that waits for a key. read_key and read_plain_key both read the two-byte form of an extended key
 * from the key source, but only read_key gives the key a meaning.
 */
#include "common/ui.h"

#include <algorithm>
#include <vector>

namespace books {

// "books" is reached only for a value outside the three kinds.
const char* program_name(ProgramKind kind) {
    switch (kind) {
    case ProgramKind::ledger: return "ledra";
    case ProgramKind::payables: return "bilra";
    case ProgramKind::payroll: return "wagra";
    }
    return "books";
}

// An attribute is background * 16 + foreground. With the default colours {13, 14, 15, 1}, normal
// is 16 + 14 = 30, prompt is 31 and frame is 29.
void ScreenSettings::compute_attributes() {
    normal_attr = static_cast<std::uint8_t>(colour[3] * 16 + colour[1]);
    prompt_attr = static_cast<std::uint8_t>(colour[3] * 16 + colour[2]);
    frame_attr = static_cast<std::uint8_t>(colour[3] * 16 + colour[0]);
}

// A negative count gives an empty text, and a count over 80 gives 80 characters.
std::string make_run(int count, char c) { return std::string(static_cast<std::size_t>(std::clamp(count, 0, 80)), c); }

namespace {

// `text` in lines of at most `width` characters, broken at blanks; a word
// longer than a line is cut into pieces of `width`.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    // Runs of blanks collapse. With width 5, "ab cdefghijk" gives "ab", then "cdefg", then "hijk".
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(word.size());
        // A word joins the current line only when it fits with one blank before it.
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        for (; word.size() > width; word.remove_prefix(width)) lines.emplace_back(word.substr(0, width));
        line = std::string(word);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void message_and_wait(Ui& ui, std::initializer_list<std::string_view> paragraphs, bool warning) {
    // The inside of the frame: zero-based columns 2 to 77, rows 2 to 23.
    constexpr int left = 2, width = 76, top = 2, bottom = 23, usual_top = 20;
    std::vector<std::string> lines;
    for (const std::string_view p : paragraphs) {
        std::vector<std::string> wrapped = wrap_words(p, width);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    constexpr std::size_t room = bottom - top;  // and the last row for the key line
    // At most 21 lines are kept, so the key line always fits, the last one on row 23.
    if (lines.size() > room) lines.resize(room);
    lines.emplace_back("Press any key to continue");
    // With 6 lines in all, min(20, 24 - 6) is 18, so rows 18 to 23 are used. With 2 lines, min(20,
    // 22) is 20, so rows 20 and 21 are used.
    const int first = std::min(usual_top, bottom + 1 - static_cast<int>(lines.size()));
    // Clears only the rows the lines will use, between the frame's columns, then restores the full
    // window before writing.
    ui.con.window(left + 1, first + 1, left + width, bottom + 1);
    ui.con.clear_window();
    ui.con.full_window();
    for (std::size_t i = 0; i < lines.size(); ++i) ui.put_prompt(left, first + static_cast<int>(i), lines[i]);
    // ui.beep presents the screen first, so the message is visible when the tone sounds.
    if (warning) ui.beep();
    (void)ui.read_plain_key();
}

}  // namespace

void tell_problem(Ui& ui, std::initializer_list<std::string_view> paragraphs) { message_and_wait(ui, paragraphs, true); }
void show_and_wait(Ui& ui, std::initializer_list<std::string_view> paragraphs) { message_and_wait(ui, paragraphs, false); }

void Ui::use_text_colours() {
    con.set_text_colour(settings.colour[1]);
    con.set_background(settings.colour[3]);
}

void Ui::clear_screen() {
    con.full_window();
    con.clear_window();
}

// Solid bars on rows 0 and 24, and two-column edges at columns 0-1 and 78-79.
void Ui::draw_frame() {
    clear_screen();
    hide_cursor();
    const std::string bar = make_run(80, cp437::cross);
    const std::string two = make_run(2, cp437::cross);
    put_text(0, 0, settings.frame_attr, bar);
    put_text(0, 24, settings.frame_attr, bar);
    for (int row = 1; row <= 23; ++row) {
        put_text(0, row, settings.frame_attr, two);
        put_text(78, row, settings.frame_attr, two);
    }
}

void Ui::clear_inner_area() {
    con.window(3, 3, 78, 24);
    con.clear_window();
    con.full_window();
}

void Ui::clear_prompt_area() {
    con.window(1, 21, 80, 25);
    con.clear_window();
    con.full_window();
}

// A 0 byte marks an extended key whose scan code follows. F10 becomes a blank only when on_f10 is
// set and reports that it ran; otherwise, and for every other extended key, fold_scan_code gives
// the character.
char Ui::read_key() {
    std::uint8_t c = keys.read_char();
    if (c == 0) {
        const std::uint8_t s = keys.read_char();
        if (s == scan::f10 && on_f10 && on_f10()) {
            c = ' ';
        } else {
            c = static_cast<std::uint8_t>(fold_scan_code(s));
        }
    }
    last_key = static_cast<char>(c);
    return last_key;
}

char Ui::read_plain_key() {
    std::uint8_t c = keys.read_char();
    // The scan code is read and dropped, so the key comes back as 0.
    if (c == 0) (void)keys.read_char();
    last_key = static_cast<char>(c);
    return last_key;
}

bool Ui::read_yes() {
    const char c = read_plain_key();
    return c == 'Y' || c == 'y';
}

// Reads and drops keys until the key source reports none waiting.
void Ui::discard_waiting_keys() {
    while (keys.key_waiting()) (void)keys.read_char();
}

}  // namespace books
