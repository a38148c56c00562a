#include "common/failure.h"

#include <cstring>

#include "common/kept_work.h"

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
    restore_console(ui);
    const std::string first = "You have passed a bad path parameter to the program";
    const std::string second = "I cannot find the path " + path;
    ui.con.go_to(12, 12);
    ui.con.write(first);
    ui.con.go_to(12, 13);
    ui.con.write(second);
    throw ProgramStop(exit_bad_path, {first, second});
}

void stop_unreadable(Ui& ui, const std::string& path, const std::string& problem) {
    restore_console(ui);
    const std::string first = "The file " + path + " cannot be read: " + problem + ".";
    const std::string second = "Nothing was changed; the program starts once it can read the file.";
    ui.con.go_to(12, 12);
    ui.con.write(first);
    ui.con.go_to(12, 14);
    ui.con.write(second);
    throw ProgramStop(exit_read_error, {first, second});
}

bool check_loaded(Ui& ui, const std::string& path, const RecordFileRead& r) {
    using Status = RecordFileRead::Status;
    switch (r.status) {
    case Status::ok: return true;
    case Status::missing: return false;
    case Status::no_directory: stop_bad_path(ui, ui.settings.data_path);
    case Status::unreadable: stop_unreadable(ui, path, r.problem);
    case Status::read_failed: break;
    }
    ui.show_cursor();
    ui.clear_screen();
    const std::string text = "IO Error # " + std::to_string(r.error) + " while reading from disk";
    const std::string file = "File: " + path;
    ui.con.go_to(21, 13);
    ui.con.write(text);
    ui.con.go_to(21, 14);
    ui.con.write(file);
    throw ProgramStop(exit_read_error, {text, file});
}

void check_books_readable(Ui& ui, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const RecordFileRead r = look_at_record_file(path, 1);
        if (r.status == RecordFileRead::Status::unreadable || r.status == RecordFileRead::Status::read_failed)
            stop_unreadable(ui, path, r.problem);
    }
}

namespace {

// Shows `lines`, waits for a key and stops with them.
[[noreturn]] void stop_showing(Ui& ui, const std::vector<std::string>& screen, const std::vector<std::string>& lines) {
    ui.clear_inner_area();
    int row = 9;
    for (const std::string& l : screen) ui.put_prompt(5, row++, l);
    ui.put_prompt(5, row + 1, "Press any key to end.");
    (void)ui.read_plain_key();
    throw ProgramStop(exit_not_saved, lines);
}

// Esc at the save warning: the run's work goes to a recovery folder and the
// program stops. False when even that could not be written (the user is
// told why and the save is tried again). After a step's commit the step is
// done and holds the run's work (a step committed with commit_step writes
// all of it, or comes before any is typed): nothing is kept, so that work
// taken back later never undoes or repeats what the step did.
bool give_up_saving(Ui& ui, bool step_committed) {
    if (step_committed) {
        const std::vector<std::string> lines = {
            "The change could not be finished on the disk, but it is recorded there:",
            std::string("the next start of ") + program_name(ui.kind) + " finishes it. Nothing of this run is lost."};
        stop_showing(ui, lines, lines);
    }
    if (!ui.unsaved_work) {
        // Nothing typed yet (a step at start-up): the books are as they were.
        throw ProgramStop(exit_not_saved, {"The books could not be written; they were left as they were."});
    }
    const KeptWork kept = keep_unsaved_work(ui, ui.unsaved_work());
    if (kept.error != 0) {
        ui.clear_inner_area();
        int row = 9;
        for (const std::string& l : kept_work_lines(ui, kept, true)) ui.put_prompt(5, row++, l);
        ui.put_prompt(5, row + 1, "Press any key to try the save again.");
        (void)ui.read_plain_key();
        ui.clear_inner_area();
        return false;
    }
    stop_showing(ui, kept_work_lines(ui, kept, true), kept_work_lines(ui, kept, false));
}

}  // namespace

bool save_ok(Ui& ui, int error) { return save_ok(ui, error, false); }

bool save_ok(Ui& ui, int error, bool step_committed) {
    if (error == 0) return true;
    ui.beep();
    ui.clear_prompt_area();
    ui.put_prompt(20, 20, "There is a problem saving to the disk.");
    ui.put_prompt(20, 21, "Press any key to try again");
    ui.put_prompt(20, 22, std::string("(") + std::strerror(error) + ")");
    ui.put_prompt(20, 23, "Esc: keep this run's work aside and end");
    const char key = ui.read_plain_key();
    ui.clear_prompt_area();
    if (key == key_esc) (void)give_up_saving(ui, step_committed);
    return false;
}

void commit_step(Ui& ui, FileStep& step) {
    for (;;) {
        const int error = step.commit();
        if (save_ok(ui, error, step.committed())) return;
    }
}

void save_work(Ui& ui, const UnsavedWork& work) {
    const std::string& data = ui.settings.data_path;
    FileStep step(data);
    for (const FolderFile& f : work.files) step.put(data + f.name, f.bytes, work.access);
    for (const UnsavedWork::Taken& t : work.taken) step.keep_after(data + t.name, t.records, t.record_size);
    commit_step(ui, step);
}

void restore_console(Ui& ui) {
    ui.con.set_text_colour(7);
    ui.con.set_background(0);
    ui.show_cursor();
    ui.clear_screen();
}

}  // namespace books
