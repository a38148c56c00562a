#include "common/kept_work.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "common/failure.h"
#include "common/file_calls.h"
#include "common/suite_files.h"

namespace books {

namespace fc = file_calls;

namespace {

constexpr const char* about_file = "recovery.txt";

// The data directory as a folder path without its trailing "/".
std::string books_directory(const std::string& data_path) {
    if (data_path.empty()) return ".";
    std::string d = data_path;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

// A path as one line of a note: a newline or backslash in it escaped.
std::string one_line(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

std::string absolute_books_directory(const std::string& data_path) {
    char buffer[PATH_MAX];
    if (::realpath(books_directory(data_path).c_str(), buffer) == nullptr) return books_directory(data_path);
    return buffer;
}

// Makes every missing folder of `path` (owner only); those past `own` (the
// folders of kept work) must be folders of their own, not links. 0 or errno.
int make_folders(const std::string& path, std::size_t own) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (at > own) {
            if (const int e = fc::make_own_folder(part, 0700); e != 0) return e;
        } else if (fc::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    return 0;
}

// The folder under the state directory that holds the kept work of these
// books, with a trailing "/"; "" when there is no state directory.
std::string state_folder(Ui& ui) {
    std::string base = ui.platform.setting("XDG_STATE_HOME");
    if (base.empty() || base[0] != '/') {
        const std::string home = ui.platform.setting("HOME");
        if (home.empty() || home[0] != '/') return {};
        base = home + "/.local/state";
    }
    const std::string books = absolute_books_directory(ui.settings.data_path);
    const auto slash = books.rfind('/');
    std::string name = slash == std::string::npos ? books : books.substr(slash + 1);
    if (name.empty()) name = "root";
    char tag[24];
    std::snprintf(tag, sizeof tag, "-%016llx", static_cast<unsigned long long>(fc::fingerprint(books)));
    return base + "/books/recovery/" + name + tag + "/";
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A name in `root` (ending in "/") that is not taken: `base`, `base-2` ...
std::string free_name(const std::string& root, const std::string& base) {
    std::string name = base;
    for (int n = 2; exists(root + name) || exists(root + name + ".new"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool same_as_on_disk(const std::string& data_path, const UnsavedWork& work) {
    for (const UnsavedWork::Taken& t : work.taken)
        if (t.records > 0) return false;
    for (const FolderFile& f : work.files) {
        std::vector<std::uint8_t> bytes;
        if (fc::read_whole_file(data_path + f.name, bytes) != 0 || bytes != f.bytes) return false;
    }
    return true;
}

std::string about_text(Ui& ui, const UnsavedWork& work) {
    const Date d = ui.platform.today();
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", d.year, d.month, d.day);
    const std::string program = program_name(ui.kind);
    std::string text = "Work of " + program + " that could not be saved, kept on " + day + ".\n" +
                       "The next start of " + program + " on these books offers to take it back into them.\n" +
                       "program " + program + "\n" + "books " + one_line(absolute_books_directory(ui.settings.data_path)) + "\n";
    // Each file with its length and fingerprint, so that a file damaged
    // since is told before it could reach the books.
    for (const FolderFile& f : work.files) {
        char check[48];
        std::snprintf(check, sizeof check, " %zu %016llx", f.bytes.size(),
                      static_cast<unsigned long long>(
                          fc::fingerprint({reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()})));
        text += "file " + f.name + check + "\n";
    }
    for (const UnsavedWork::Taken& t : work.taken)
        text += "taken " + t.name + " " + std::to_string(t.records) + " " + std::to_string(t.record_size) + "\n";
    return text;
}

int write_folder(const std::string& step_root, const std::string& kept_root, const std::string& folder,
                 std::vector<FolderFile> files) {
    FileStep step(step_root, kept_root);
    step.put_folder(folder, std::move(files));
    const int e = step.commit();
    return step.committed() ? 0 : e;  // committed, the folder stands (or will at the next start)
}

// A kept folder as its "recovery.txt" describes it.
struct KeptFolder {
    std::string path;  // with no trailing "/"
    std::string root;  // the recovery folder holding it, with a trailing "/"
    std::string name;
    std::string program, books, kept_on;
    struct File {
        std::string name;
        std::size_t size = 0;
        std::uint64_t fingerprint = 0;
    };
    std::vector<File> files;
    UnsavedWork::Taken taken;
    bool valid = false;
    struct timespec noted {};  // when the note was written
};

// The files a program's kept work may hold: its own tables only, so a
// folder never writes anything else.
bool own_file(ProgramKind kind, std::string_view name) {
    for (const DataFile& f : files_of(kind).files)
        if (f.use == FileUse::tables && name == f.name) return true;
    return false;
}

// The file whose leading records the program's kept work may take out.
bool taken_from(ProgramKind kind, std::string_view name) {
    for (const DataFile& f : files_of(kind).files)
        if (f.use == FileUse::taken && name == f.name) return true;
    return false;
}

// Whether `name` is one this program gives its kept folders:
// "<date>-<program>" or "<date>-<program>-<n>".
bool named_for(ProgramKind kind, const std::string& name) {
    const std::string program = std::string("-") + program_name(kind);
    const std::size_t at = name.find(program);
    if (at == std::string::npos) return false;
    const std::string rest = name.substr(at + program.size());
    return rest.empty() ||
           (rest.size() > 1 && rest[0] == '-' && rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

KeptFolder read_kept_folder(ProgramKind kind, const std::string& root, const std::string& name) {
    KeptFolder k;
    k.root = root;
    k.name = name;
    k.path = root + name;
    std::vector<std::uint8_t> bytes;
    const std::string note = k.path + "/" + about_file;
    struct stat st {};
    if (::lstat(k.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return k;
    if (fc::read_whole_file(note, bytes) != 0) {
        // No note: a folder of this program by its name is still its own,
        // and set aside as damaged.
        if (named_for(kind, name)) k.program = program_name(kind);
        return k;
    }
    if (::stat(note.c_str(), &st) == 0) k.noted = st.st_mtim;
    const std::string text(bytes.begin(), bytes.end());
    std::size_t at = 0;
    bool files_ok = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        auto value = [&](const char* key) -> const char* {
            const std::size_t n = std::strlen(key);
            return line.compare(0, n, key) == 0 ? line.c_str() + n : nullptr;
        };
        if (const char* v = value("program ")) k.program = v;
        else if (const char* v2 = value("books ")) k.books = v2;
        else if (const char* v3 = value("file ")) {
            char file[64];
            KeptFolder::File f;
            unsigned long long fp = 0;
            const bool whole = std::sscanf(v3, "%63s %zu %16llx", file, &f.size, &fp) == 3;
            f.name = file;
            f.fingerprint = fp;
            files_ok = files_ok && whole && own_file(kind, f.name);
            k.files.push_back(f);
        } else if (const char* v4 = value("taken ")) {
            char file[64];
            std::size_t records = 0, size = 0;
            if (std::sscanf(v4, "%63s %zu %zu", file, &records, &size) == 3 && taken_from(kind, file) && size > 0)
                k.taken = {file, records, size};
        } else if (line.starts_with("Work of ")) {
            const std::size_t on = line.find("kept on ");
            if (on != std::string::npos) k.kept_on = line.substr(on + 8, 10);
        }
    }
    k.valid = files_ok && !k.files.empty() && !k.program.empty();
    if (k.program.empty() && named_for(kind, name)) k.program = program_name(kind);  // a garbled note
    return k;
}

// The kept folders of this program for these books, oldest first.
std::vector<KeptFolder> kept_folders(Ui& ui, const std::string& root, bool check_books) {
    std::vector<KeptFolder> out;
    DIR* d = ::opendir(root.c_str());
    if (d == nullptr) return out;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.' || name.ends_with(".new") || name == "set-aside" || name == "taken-back") continue;
        names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    const std::string books = one_line(absolute_books_directory(ui.settings.data_path));
    for (const std::string& name : names) {
        KeptFolder k = read_kept_folder(ui.kind, root, name);
        if (k.program != program_name(ui.kind)) continue;
        if (check_books && k.valid && k.books != books) continue;
        out.push_back(std::move(k));
    }
    return out;
}

// The folder as the user is shown it: inside the data directory relative
// to it, elsewhere whole; on the screen its last `width` characters.
std::string shown(Ui& ui, const std::string& path, std::size_t width = 60) {
    const std::string& data = ui.settings.data_path;
    std::string p = !data.empty() && path.compare(0, data.size(), data) == 0 ? path.substr(data.size()) : path;
    if (!p.empty() && p.back() != '/') p += '/';
    if (width > 3 && p.size() > width) p = "..." + p.substr(p.size() - (width - 3));
    return p;
}

int move_into(const std::string& from, const std::string& root, const std::string& sub, const std::string& name) {
    const std::string dir = root + sub;
    if (const int e = fc::make_own_folder(dir, 0700); e != 0) return e;
    const std::string to = dir + "/" + free_name(dir + "/", name);
    if (fc::rename(from.c_str(), to.c_str()) != 0) return errno;
    if (const int e = fc::sync_directory(dir); e != 0) return e;
    return fc::sync_directory(fc::directory_of(from));
}

void tell(Ui& ui, const std::vector<std::string>& lines) {
    ui.clear_inner_area();
    ui.beep();
    int row = 8;
    for (const std::string& l : lines) ui.put_prompt(5, row++, l);
    ui.put_prompt(5, row + 1, "Press any key to continue.");
    (void)ui.read_plain_key();
    ui.clear_inner_area();
}

// Takes the kept work back into the books as one step (tried again after
// the save warning until done); false when its files cannot be read (the
// folder is then set aside).
bool take_back(Ui& ui, const KeptFolder& k) {
    const std::string& data = ui.settings.data_path;
    FileStep step(data, k.root == data + recovery_folder_name + "/" ? std::string() : k.root);
    for (const KeptFolder::File& f : k.files) {
        // Checked as the note describes it: a file short, empty or changed
        // since it was kept never reaches the books.
        std::vector<std::uint8_t> bytes;
        std::string what, why;
        if (const int e = fc::read_whole_file(k.path + "/" + f.name, bytes); e != 0) {
            what = "cannot be read";
            why = std::strerror(e);
        } else if (bytes.size() != f.size) {
            what = "is damaged";
            why = std::to_string(bytes.size()) + " bytes where " + std::to_string(f.size) + " were kept";
        } else if (fc::fingerprint({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) != f.fingerprint) {
            what = "is damaged";
            why = "its content changed since it was kept";
        }
        if (!what.empty()) {
            tell(ui, {"The kept work cannot be taken back: " + f.name + " " + what, "(" + why + ").",
                      "It is set aside; the books stay as they are."});
            return false;
        }
        step.put(data + f.name, std::move(bytes), new_file_access(ui.kind));
    }
    if (!k.taken.name.empty()) step.keep_after(data + k.taken.name, k.taken.records, k.taken.record_size);
    // The folder leaves the offer in the same step, so the work is never
    // offered again once it is in the books.
    const std::string done = k.root + "taken-back";
    while (!save_ok(ui, fc::make_own_folder(done, 0700))) {
    }
    step.move(k.path, done + "/" + free_name(done + "/", k.name));
    commit_step(ui, step);
    return true;
}

// Newest first: by when the note was written, then by name.
bool newer(const KeptFolder& a, const KeptFolder& b) {
    if (a.noted.tv_sec != b.noted.tv_sec) return a.noted.tv_sec > b.noted.tv_sec;
    if (a.noted.tv_nsec != b.noted.tv_nsec) return a.noted.tv_nsec > b.noted.tv_nsec;
    if (a.name.size() != b.name.size()) return a.name.size() > b.name.size();  // "-10" after "-9"
    return a.name > b.name;
}

}  // namespace

NewFileAccess new_file_access(ProgramKind kind) {
    return kind == ProgramKind::ledger ? NewFileAccess::shared : NewFileAccess::owner_only;
}

KeptWork keep_unsaved_work(Ui& ui, const UnsavedWork& work) {
    KeptWork kept;
    const std::string& data = ui.settings.data_path;
    if (same_as_on_disk(data, work)) return kept;
    std::vector<FolderFile> files = work.files;
    const std::string about = about_text(ui, work);
    files.push_back({about_file, std::vector<std::uint8_t>(about.begin(), about.end())});
    const Date d = ui.platform.today();
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", d.year, d.month, d.day);
    const std::string base = std::string(day) + "-" + program_name(ui.kind);

    const std::string in_books = data + recovery_folder_name + "/";
    int error = fc::make_own_folder(data + recovery_folder_name, 0700);
    if (error == 0) {
        const std::string folder = in_books + free_name(in_books, base);
        error = write_folder(data, {}, folder, files);
        if (error == 0) {
            kept.folder = folder;
            return kept;
        }
    }
    // The data directory cannot take it (a full disk, no permission).
    const std::string state = state_folder(ui);
    if (state.empty()) {
        kept.error = error;
        return kept;
    }
    const std::size_t own = state.rfind("/books/recovery/");
    if (const int e = make_folders(state.substr(0, state.size() - 1), own); e != 0) {
        kept.error = error;
        return kept;
    }
    const std::string folder = state + free_name(state, base);
    if (const int e = write_folder(state, state, folder, std::move(files)); e != 0) {
        kept.error = error;
        return kept;
    }
    kept.folder = folder;
    return kept;
}

std::vector<std::string> kept_work_lines(Ui& ui, const KeptWork& kept, bool for_screen) {
    const std::string program = program_name(ui.kind);
    if (kept.error != 0)
        return {std::string("The work of this run could not be kept: ") + std::strerror(kept.error) + "."};
    if (kept.folder.empty()) return {"Nothing was left unsaved."};
    const std::string& data = ui.settings.data_path;
    const bool in_books = !data.empty() && kept.folder.compare(0, data.size(), data) == 0;
    return {"The work of this run was not saved in the books; it was kept in",
            shown(ui, kept.folder, for_screen ? 44 : 0) + (in_books ? " in the data directory." : ""),
            "The next start of " + program + " offers to take it back."};
}

bool kept_work_waiting(Ui& ui) {
    const std::string own = ui.settings.data_path + recovery_folder_name;
    struct stat st {};
    if (::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && !kept_folders(ui, own + "/", false).empty())
        return true;
    const std::string state = state_folder(ui);
    return !state.empty() && exists(state) && !kept_folders(ui, state, true).empty();
}

std::string kept_work_state_folder(Ui& ui) { return state_folder(ui); }

void offer_kept_work(Ui& ui) {
    const std::string own = ui.settings.data_path + recovery_folder_name;
    struct stat st {};
    std::vector<KeptFolder> folders;
    // A "recovery" that is a link or a file is not a folder of the books.
    if (::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folders = kept_folders(ui, own + "/", false);
    const std::string state = state_folder(ui);
    if (!state.empty() && exists(state)) {
        // A folder whose writing a stop cut short is finished or removed.
        (void)finish_interrupted_step(state, state);
        for (KeptFolder& k : kept_folders(ui, state, true)) folders.push_back(std::move(k));
    }
    const std::string program = program_name(ui.kind);
    std::vector<KeptFolder> whole;
    for (KeptFolder& k : folders) {
        if (k.valid) {
            whole.push_back(std::move(k));
            continue;
        }
        ui.draw_frame();
        tell(ui, {"A folder of kept work is damaged and cannot be taken back:", shown(ui, k.path, 73),
                  "It is set aside; the books stay as they are."});
        (void)move_into(k.path, k.root, "set-aside", k.name);
    }
    if (whole.empty()) return;
    // The newest is offered; older ones (whose work the newest run started
    // from or left out) would each undo it, so they go aside with it.
    std::sort(whole.begin(), whole.end(), newer);
    const KeptFolder& k = whole.front();
    ui.draw_frame();
    ui.put_prompt(5, 6, "An earlier run of " + program + " ended" + (k.kept_on.empty() ? "" : " on " + k.kept_on) +
                            " before its work was saved.");
    ui.put_prompt(5, 7, "The work was kept in " + shown(ui, k.path, 52));
    if (whole.size() > 1) {
        ui.put_prompt(5, 8, whole.size() == 2 ? std::string("An older folder of kept work is set aside either way:")
                                              : std::to_string(whole.size() - 1) +
                                                    " older folders of kept work are set aside either way; the latest:");
        ui.put_prompt(5, 9, shown(ui, whole[1].path, 73));
    }
    ui.put_prompt(5, 10, "Take that work back into the books now? (Y/N)");
    ui.put_prompt(5, 12, "Y makes the books what that run held when it ended.");
    ui.put_prompt(5, 13, "Any other key sets the work aside, unused, in");
    ui.put_prompt(5, 14, shown(ui, k.root + "set-aside/" + k.name, 41) + " and the books stay as they are.");
    const bool yes = ui.read_yes();
    ui.clear_inner_area();
    for (std::size_t i = 1; i < whole.size(); ++i) (void)move_into(whole[i].path, whole[i].root, "set-aside", whole[i].name);
    if (yes && take_back(ui, k)) return;
    if (const int e = move_into(k.path, k.root, "set-aside", k.name); e != 0)
        tell(ui, {"The kept work could not be set aside: " + std::string(std::strerror(e)) + ".",
                  "It will be offered again at the next start."});
}

int run_keeping_work(Ui& ui, std::function<UnsavedWork()> work, const std::function<int()>& body) {
    struct Forget {
        Ui& ui;
        ~Forget() { ui.unsaved_work = nullptr; }
    } forget{ui};
    ui.unsaved_work = std::move(work);
    try {
        return body();
    } catch (const RunInterrupted& interrupted) {
        const KeptWork kept = keep_unsaved_work(ui, ui.unsaved_work());
        throw ProgramStop(128 + interrupted.signal, kept_work_lines(ui, kept, false));
    }
}

}  // namespace books
