#include "common/failure.h"

#include <cstring>

#include "common/record_file.h"

namespace books {

void check_read(Ui& ui, int error) {
    if (error == 0) return;
    ui.show_cursor();
    ui.clear_screen();
    const std::string text = "IO Error # " + std::to_string(error) + " while reading from disk";
    ui.con.go_to(21, 13);
    ui.con.write(text);
    throw ProgramStop(exit_read_error, {text});
}

void stop_bad_path(Ui& ui, const std::string& path) {
    ui.con.set_text_colour(7);
    ui.con.set_background(0);
    ui.show_cursor();
    ui.clear_screen();
    const std::string first = "You have passed a bad path parameter to the program";
    const std::string second = "I cannot find the path " + path;
    ui.con.go_to(12, 12);
    ui.con.write(first);
    ui.con.go_to(12, 13);
    ui.con.write(second);
    throw ProgramStop(exit_bad_path, {first, second});
}

bool save_ok(Ui& ui, int error) {
    if (error == 0) return true;
    ui.beep();
    ui.clear_prompt_area();
    ui.put_prompt(20, 20, "There is a problem saving to the disk.");
    ui.put_prompt(20, 21, "Press any key to try again");
    ui.put_prompt(20, 22, std::string("(") + std::strerror(error) + ")");
    (void)ui.read_plain_key();
    ui.clear_prompt_area();
    return false;
}

void save_file(Ui& ui, const std::string& path, std::span<const std::uint8_t> bytes) {
    while (!save_ok(ui, write_file_atomic(path, bytes))) {
    }
}

void restore_console(Ui& ui) {
    ui.con.set_text_colour(7);
    ui.con.set_background(0);
    ui.show_cursor();
    ui.clear_screen();
}

}  // namespace books
