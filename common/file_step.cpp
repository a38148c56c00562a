#include "common/file_step.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "common/books_files.h"
#include "common/file_calls.h"

namespace books {

namespace fc = file_calls;

namespace {

// The step record, as lines:
//   BOOKS-STEP 1
//   S <n>:<path>               a stage file
//   T <n>:<path>               a stage folder
//   I <checksum>               end of the list of stages
//   R <n>:<from> <n>:<to>      rename, when `from` is there
//   X <n>:<path>               remove, when it is there
//   D <n>:<path>               a directory to flush at the end
//   C <checksum>               the commit
// Each checksum covers every byte before its line. Paths that lie in the
// data directory are kept relative to it, so the step finishes whatever
// path the next start reaches the directory by.
constexpr std::string_view record_header = "BOOKS-STEP 1\n";

std::string checksum_line(char tag, std::string_view before) {
    char line[32];
    std::snprintf(line, sizeof line, "%c %016llx\n", tag, static_cast<unsigned long long>(fc::fingerprint(before)));
    return line;
}

// Follows a symbolic link to the file it names (also one that does not
// exist yet), so that the file is written there and the link stays.
std::string real_target(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 16; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buffer, sizeof buffer - 1);
        if (n <= 0) return p;
        const std::string text(buffer, static_cast<std::size_t>(n));
        p = text[0] == '/' ? text : fc::directory_of(p) + "/" + text;
    }
    return p;
}

// 0 with `st` filled, ENOENT when nothing is there, or the errno of a file
// that is there but cannot be looked at (which is never taken as missing).
int look(const std::string& path, struct stat& st) {
    if (fc::stat(path.c_str(), &st) == 0) return 0;
    return errno == ENOTDIR ? ENOENT : errno;
}

// A path as the record keeps it, and back.
std::string relative_to(const std::string& data_path, const std::string& path) {
    if (!data_path.empty() && path.compare(0, data_path.size(), data_path) == 0) {
        const std::string rest = path.substr(data_path.size());
        return rest.empty() ? "." : rest;
    }
    if (!data_path.empty() && path + "/" == data_path) return ".";
    if (path.empty() || path[0] == '/' || data_path.empty()) return path;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + path : path;
}
std::string resolved(const std::string& data_path, const std::string& kept) {
    return !kept.empty() && kept[0] == '/' ? kept : data_path + kept;
}

void add_path(std::string& out, const std::string& path) {
    out += std::to_string(path.size());
    out += ':';
    out += path;
}

// Reads "<n>:<path>" at `at`; false when malformed.
bool take_path(std::string_view text, std::size_t& at, std::string& path) {
    std::size_t n = 0;
    std::size_t i = at;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + static_cast<std::size_t>(text[i++] - '0');
    if (i >= text.size() || text[i] != ':' || n > text.size() - i - 1) return false;
    path.assign(text.substr(i + 1, n));
    at = i + 1 + n;
    return true;
}

struct Rename {
    std::string from, to;
};

// What a record says, with the paths resolved.
struct StepRecord {
    bool intent_whole = false;  // the list of stages is complete
    bool committed = false;     // and the commit after it
    std::vector<std::string> stage_files, stage_folders;
    std::vector<Rename> renames;  // in order; a removal has an empty `to`
    std::vector<std::string> directories;
};

StepRecord parse_record(const std::string& data_path, std::string_view text) {
    StepRecord r;
    if (text.substr(0, record_header.size()) != record_header) return r;
    std::size_t at = record_header.size();
    bool in_commit = false;
    // Line by line; a path is taken by its length, so it may hold any byte
    // (a newline too).
    while (at < text.size()) {
        const char tag = text[at];
        if (tag == 'I' || tag == 'C') {
            const std::string expected = checksum_line(tag, text.substr(0, at));
            if (text.substr(at, expected.size()) != expected) return r;
            if (tag == 'I') {
                r.intent_whole = in_commit = true;
            } else {
                r.committed = in_commit;
                return r;
            }
            at += expected.size();
            continue;
        }
        std::size_t i = at + 2;
        std::string a, b;
        if (at + 2 > text.size() || text[at + 1] != ' ' || !take_path(text, i, a)) return r;
        if (tag == 'R' && (i >= text.size() || text[i] != ' ' || !take_path(text, ++i, b))) return r;
        if (i >= text.size() || text[i] != '\n') return r;
        a = resolved(data_path, a);
        const bool stage_line = tag == 'S' || tag == 'T';
        if (stage_line == in_commit) return r;  // a line out of its place
        switch (tag) {
        case 'S': r.stage_files.push_back(a); break;
        case 'T': r.stage_folders.push_back(a); break;
        case 'R': r.renames.push_back({a, resolved(data_path, b)}); break;
        case 'X': r.renames.push_back({a, ""}); break;
        case 'D': r.directories.push_back(a); break;
        default: return r;
        }
        at = i + 1;
    }
    return r;
}

// The places a step of the books may touch, as the record resolves them:
// the books' own files in the data directory and their stages, the files
// the books' symbolic links name and their stages, folders of copies and
// of kept work (and their stages), and the directories holding those. A
// record naming anything else was not written by a step of the books.
class Places {
public:
    Places(const std::string& data_path, const std::string& kept_root) : data_(data_path), kept_root_(kept_root) {
        const std::string dir = data_path.empty() ? "." : data_path;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (const dirent* e = ::readdir(d)) {
                const std::string name = e->d_name;
                struct stat st {};
                if (!is_books_file_name(name) || ::lstat((data_path + name).c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
                    continue;
                const std::string target = real_target(data_path + name);
                if (target != data_path + name) linked_.insert(target);
            }
            ::closedir(d);
        }
        directories_.insert(resolved(data_path, "."));
        for (const std::string& t : linked_) directories_.insert(fc::directory_of(t));
        for (const char* sub : {"backups", "recovery", "recovery/taken-back"}) directories_.insert(data_path + sub);
        if (!kept_root_.empty()) {
            std::string root = kept_root_;
            root.pop_back();
            directories_.insert(root);
            directories_.insert(kept_root_ + "taken-back");
        }
    }

    bool file(const std::string& path) const {
        const std::string p = path.ends_with(".new") ? path.substr(0, path.size() - 4) : path;
        if (p.compare(0, data_.size(), data_) == 0) {
            // The books' files, not the lock or the record itself.
            const std::string name = p.substr(data_.size());
            if (is_books_file_name(name) && name[0] != '.') return true;
        }
        return linked_.contains(p);
    }
    bool folder(const std::string& path) const {
        const std::string p = path.ends_with(".new") ? path.substr(0, path.size() - 4) : path;
        for (const char* sub : {"backups/", "recovery/", "recovery/taken-back/"})
            if (named_in(p, data_ + sub)) return true;
        return !kept_root_.empty() && (named_in(p, kept_root_) || named_in(p, kept_root_ + "taken-back/"));
    }
    bool directory(const std::string& path) const { return directories_.contains(path); }

private:
    // `path` is `root` and one plain name.
    static bool named_in(const std::string& path, const std::string& root) {
        if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) return false;
        const std::string name = path.substr(root.size());
        return name.find('/') == std::string::npos && name != "." && name != ".." && name != "taken-back" &&
               name != "set-aside";
    }
    std::string data_, kept_root_;
    std::set<std::string> linked_, directories_;
};

bool only_the_books(const Places& places, const StepRecord& r) {
    for (const std::string& s : r.stage_files)
        if (!places.file(s)) return false;
    for (const std::string& s : r.stage_folders)
        if (!places.folder(s)) return false;
    for (const Rename& op : r.renames) {
        const bool files = places.file(op.from) && (op.to.empty() || places.file(op.to));
        const bool folders = !op.to.empty() && places.folder(op.from) && places.folder(op.to);
        if (!files && !folders) return false;
    }
    for (const std::string& d : r.directories)
        if (!places.directory(d)) return false;
    return true;
}

// Removes a stage folder and the files in it.
int remove_folder(const std::string& folder) {
    if (DIR* d = ::opendir(folder.c_str())) {
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(d);
        for (const std::string& name : names)
            if (fc::unlink((folder + "/" + name).c_str()) != 0 && errno != ENOENT) return errno;
    }
    if (fc::rmdir(folder.c_str()) != 0 && errno != ENOENT) return errno;
    return 0;
}

int flush_directories(const std::set<std::string>& directories) {
    for (const std::string& d : directories)
        if (const int e = fc::sync_directory(d); e != 0 && e != ENOENT) return e;
    return 0;
}

// The record is gone and its removal on the disk.
int drop_record(const std::string& data_path) {
    const std::string record = data_path + step_record_name;
    if (fc::unlink(record.c_str()) != 0 && errno != ENOENT) return errno;
    return fc::sync_directory(data_path.empty() ? "." : data_path);
}

// The renames and removals of a committed step, again and again alike.
// The record is flushed first: when the commit's own flush failed, nothing
// is renamed before the disk holds it.
int carry_out(const std::string& data_path, const StepRecord& r) {
    {
        fc::Descriptor rec(fc::open((data_path + step_record_name).c_str(), O_RDONLY | O_NOFOLLOW));
        // Removed already (a retry): all was done but the removal's flush.
        if (!rec.ok() && errno == ENOENT) return fc::sync_directory(data_path.empty() ? "." : data_path);
        if (!rec.ok()) return errno;
        if (fc::fsync(rec.get()) != 0) return errno;
    }
    for (const Rename& op : r.renames) {
        if (op.to.empty()) {
            if (fc::unlink(op.from.c_str()) != 0 && errno != ENOENT) return errno;
        } else if (fc::rename(op.from.c_str(), op.to.c_str()) != 0) {
            // Gone already: this rename was carried out before a stop.
            const int e = errno;
            struct stat st {};
            if (e != ENOENT || ::lstat(op.from.c_str(), &st) == 0) return e;
        }
    }
    const std::set<std::string> dirs(r.directories.begin(), r.directories.end());
    if (const int e = flush_directories(dirs); e != 0) return e;
    return drop_record(data_path);
}

// A step that was never committed: its stages go.
int undo(const std::string& data_path, const StepRecord& r) {
    std::set<std::string> dirs;
    for (const std::string& s : r.stage_files) {
        if (fc::unlink(s.c_str()) != 0 && errno != ENOENT) return errno;
        dirs.insert(fc::directory_of(s));
    }
    for (const std::string& s : r.stage_folders) {
        if (const int e = remove_folder(s); e != 0) return e;
        dirs.insert(fc::directory_of(s));
    }
    if (const int e = flush_directories(dirs); e != 0) return e;
    return drop_record(data_path);
}

int read_record(const std::string& data_path, std::string& text) {
    std::vector<std::uint8_t> bytes;
    const int e = fc::read_whole_file(data_path + step_record_name, bytes);
    text.assign(bytes.begin(), bytes.end());
    return e;
}

// Appends `text` at `offset` of the open record and flushes it; `written`
// is set once every byte is in the file (before the flush).
int write_at(int fd, const std::string& text, std::size_t offset, bool& written) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = fc::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    written = true;
    return fc::fsync(fd) == 0 ? 0 : errno;
}

// A step given up before its commit: the record goes first, then the
// stages it lists.
void abandon(const std::string& data_path) {
    std::string text;
    if (read_record(data_path, text) == 0 && drop_record(data_path) == 0) {
        StepRecord r = parse_record(data_path, text);
        r.renames.clear();
        (void)undo(data_path, r);
    }
}

}  // namespace

int finish_interrupted_step(const std::string& data_path, const std::string& kept_root) {
    std::string text;
    if (const int e = read_record(data_path, text); e != 0) return e == ENOENT ? 0 : e;
    const StepRecord r = parse_record(data_path, text);
    // A list of stages cut short was written before any stage was made.
    if (!r.intent_whole) return drop_record(data_path);
    if (!only_the_books(Places(data_path, kept_root), r)) return foreign_step_record;
    if (r.committed) return carry_out(data_path, r);
    return undo(data_path, r);
}

FileStep::FileStep(std::string data_path, std::string kept_root)
    : data_path_(std::move(data_path)), kept_root_(std::move(kept_root)) {}

void FileStep::put(const std::string& path, std::vector<std::uint8_t> bytes, NewFileAccess access) {
    ops_.push_back({.kind = Op::Kind::put, .path = path, .from = {}, .bytes = std::move(bytes), .access = access, .files = {}});
}

void FileStep::append(const std::string& path, std::vector<std::uint8_t> records, std::size_t record_size,
                      NewFileAccess access) {
    ops_.push_back({.kind = Op::Kind::append, .path = path, .from = {}, .bytes = std::move(records),
                    .record_size = record_size, .access = access, .files = {}});
}

void FileStep::shift(const std::string& from, const std::string& to) {
    ops_.push_back({.kind = Op::Kind::shift, .path = to, .from = from, .bytes = {}, .files = {}});
}

void FileStep::remove(const std::string& path) {
    ops_.push_back({.kind = Op::Kind::remove, .path = path, .from = {}, .bytes = {}, .files = {}});
}

void FileStep::keep_after(const std::string& path, std::size_t records, std::size_t record_size) {
    ops_.push_back({.kind = Op::Kind::keep_after, .path = path, .from = {}, .bytes = {}, .record_size = record_size,
                    .records = records, .files = {}});
}

void FileStep::put_folder(const std::string& folder, std::vector<FolderFile> files) {
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    ops_.push_back({.kind = Op::Kind::put_folder, .path = f, .from = {}, .bytes = {}, .files = std::move(files)});
}

void FileStep::move(const std::string& from, const std::string& to) {
    ops_.push_back({.kind = Op::Kind::move, .path = to, .from = from, .bytes = {}, .files = {}});
}

// The work of one commit: where each change lands, the step record as it
// grows, and the lines that finish the step once every stage is made.
struct FileStep::Staging {
    struct Planned {
        std::string target, stage;
    };

    explicit Staging(const std::string& data_path) : data_path_(data_path) {}

    std::vector<Planned> plan;             // one for each op, in order
    std::string record{record_header};     // the step record so far
    std::size_t intent_size = 0;           // its list of stages, up to the checksum
    std::set<std::string> stage_dirs;      // directories that hold a stage

    // Where each op lands (symbolic links followed, the stage beside it)
    // and the list of stages, closed by its checksum.
    void plan_ops(const std::vector<Op>& ops) {
        for (const Op& op : ops) {
            Planned p;
            const bool named = op.kind == Op::Kind::put_folder || op.kind == Op::Kind::move;
            p.target = named ? op.path : real_target(op.path);
            if (op.kind == Op::Kind::put_folder) {
                p.stage = p.target + ".new";
                record += "T ";
            } else if (op.kind != Op::Kind::remove && op.kind != Op::Kind::move) {
                p.stage = p.target + ".new";
                record += "S ";
            }
            if (!p.stage.empty()) {
                add_path(record, relative_to(data_path_, p.stage));
                record += '\n';
            }
            plan.push_back(std::move(p));
        }
        record += checksum_line('I', record);
        intent_size = record.size();
    }

    // Two changes of one file would not carry out alike a second time.
    bool one_change_a_file() const {
        std::set<std::string> targets;
        for (const Planned& p : plan)
            if (!targets.insert(p.target).second) return false;
        return true;
    }

    // Makes the stage of one op (or none, for a removal or a move) and
    // notes the rename or removal that finishes it; 0 or errno.
    int stage(const Op& op, const Planned& p) {
        switch (op.kind) {
        case Op::Kind::put: return stage_bytes(p, op.bytes, op.access);
        case Op::Kind::append:
        case Op::Kind::keep_after: return stage_records(op, p);
        case Op::Kind::shift: return stage_shift(op, p);
        case Op::Kind::remove: remove_line(p.target); return 0;
        case Op::Kind::move: rename_line(op.from, p.target); return 0;
        case Op::Kind::put_folder: return stage_folder(op, p);
        }
        return EINVAL;
    }

    // The commit after the list of stages: the renames and removals, the
    // directories to flush, and the checksum. The record must read back as
    // the step it is (whatever bytes its paths hold) before it may stand as
    // the commit: EINVAL when it does not.
    int close_record() {
        for (const std::string& d : target_dirs_) {
            finish_ += "D ";
            add_path(finish_, relative_to(data_path_, d));
            finish_ += '\n';
        }
        record += finish_;
        record += checksum_line('C', record);
        const StepRecord check = parse_record(data_path_, record);
        return check.committed && check.renames.size() == finish_lines_ ? 0 : EINVAL;
    }

private:
    void rename_line(const std::string& from, const std::string& to) {
        ++finish_lines_;
        finish_ += "R ";
        add_path(finish_, relative_to(data_path_, from));
        finish_ += ' ';
        add_path(finish_, relative_to(data_path_, to));
        finish_ += '\n';
        target_dirs_.insert(fc::directory_of(to));
        target_dirs_.insert(fc::directory_of(from));
    }
    void remove_line(const std::string& path) {
        ++finish_lines_;
        finish_ += "X ";
        add_path(finish_, relative_to(data_path_, path));
        finish_ += '\n';
        target_dirs_.insert(fc::directory_of(path));
    }

    // The stage holds `bytes`, with the permission bits of the file it
    // replaces.
    int stage_bytes(const Planned& p, std::span<const std::uint8_t> bytes, NewFileAccess access) {
        struct stat like {};
        const int found = look(p.target, like);
        if (found != 0 && found != ENOENT) return found;
        const bool existed = found == 0;
        if (existed && !S_ISREG(like.st_mode)) return EISDIR;  // a folder in the file's place
        if (fc::unlink(p.stage.c_str()) != 0 && errno != ENOENT) return errno;
        const int e = fc::write_new_file(p.stage, bytes, access == NewFileAccess::owner_only ? 0600 : 0666,
                                         existed ? &like : nullptr);
        if (e == 0) {
            stage_dirs.insert(fc::directory_of(p.stage));
            rename_line(p.stage, p.target);
        }
        return e;
    }

    // Records added at the end, or the first records taken off (the file
    // removed when nothing is left).
    int stage_records(const Op& op, const Planned& p) {
        std::vector<std::uint8_t> old;
        if (const int e = fc::read_whole_file(p.target, old); e != 0 && e != ENOENT) return e;
        const std::size_t whole = old.size() / op.record_size;
        old.resize(whole * op.record_size);  // a partial record at the end is cut off
        if (op.kind == Op::Kind::append) {
            old.insert(old.end(), op.bytes.begin(), op.bytes.end());
            return stage_bytes(p, old, op.access);
        }
        if (whole > op.records) {
            old.erase(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(op.records * op.record_size));
            return stage_bytes(p, old, NewFileAccess::shared);
        }
        remove_line(p.target);
        return 0;
    }

    // The stage is a second name of the file moving up (a copy where the
    // file system has none); a missing source removes the target.
    int stage_shift(const Op& op, const Planned& p) {
        const std::string source = real_target(op.from);
        struct stat st {};
        const int target_found = look(p.target, st);
        if (target_found != 0 && target_found != ENOENT) return target_found;
        if (target_found == 0 && !S_ISREG(st.st_mode)) return EISDIR;
        const int source_found = look(source, st);
        if (source_found != 0 && source_found != ENOENT) return source_found;
        if (source_found != 0 || !S_ISREG(st.st_mode)) {
            remove_line(p.target);
            return 0;
        }
        if (fc::unlink(p.stage.c_str()) != 0 && errno != ENOENT) return errno;
        if (fc::link(source.c_str(), p.stage.c_str()) != 0) {
            // No second names here (another file system, say): a copy.
            std::vector<std::uint8_t> bytes;
            int e = fc::read_whole_file(source, bytes);
            if (e == 0) e = fc::write_new_file(p.stage, bytes, 0600, &st);
            if (e != 0) return e;
        }
        stage_dirs.insert(fc::directory_of(p.stage));
        rename_line(p.stage, p.target);
        return 0;
    }

    // A folder made whole under its stage name, its files in it flushed.
    int stage_folder(const Op& op, const Planned& p) {
        if (const int e = remove_folder(p.stage); e != 0) return e;
        if (fc::mkdir(p.stage.c_str(), 0700) != 0) return errno;
        int error = 0;
        for (const FolderFile& f : op.files)
            if (error == 0) error = fc::write_new_file(p.stage + "/" + f.name, f.bytes, 0600);
        if (error == 0) error = fc::sync_directory(p.stage);
        stage_dirs.insert(fc::directory_of(p.stage));
        if (error == 0) rename_line(p.stage, p.target);
        return error;
    }

    const std::string& data_path_;
    std::string finish_;                  // the renames and removals
    std::size_t finish_lines_ = 0;
    std::set<std::string> target_dirs_;   // directories the renames and removals change
};

int FileStep::commit() {
    // Committed, the step is finished from the record this step wrote.
    if (committed_) return carry_out(data_path_, parse_record(data_path_, record_));
    // What an earlier stop left is settled first; a record that is not the
    // books' own stays where it is, in the way.
    if (const int e = finish_interrupted_step(data_path_, kept_root_); e != 0) return e == foreign_step_record ? EEXIST : e;

    // 1. The plan: where each change lands and the list of stages.
    Staging s(data_path_);
    s.plan_ops(ops_);
    if (!s.one_change_a_file()) return EINVAL;

    // 2. The list of stages on the disk before any stage is made.
    fc::Descriptor rec(fc::open((data_path_ + step_record_name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!rec.ok()) return errno;
    bool intent_written = false;
    int error = write_at(rec.get(), s.record, 0, intent_written);
    if (error == 0) error = fc::sync_directory(data_path_.empty() ? "." : data_path_);

    // 3. Each change staged beside its target.
    for (std::size_t i = 0; i < ops_.size() && error == 0; ++i) error = s.stage(ops_[i], s.plan[i]);

    // 4. The commit: every stage's name on the disk before the record
    // names the renames and removals.
    if (error == 0) error = flush_directories(s.stage_dirs);
    if (error == 0) error = s.close_record();
    if (error == 0) error = write_at(rec.get(), s.record.substr(s.intent_size), s.intent_size, committed_);
    const int closed = rec.close_now();

    // 5. Committed, the record as the system holds it is the step: it is
    // done, and finishing it (now, on a retry or at the next start) is
    // what is left. When the record's flush failed, the retry flushes it
    // before any rename.
    if (committed_) {
        record_ = s.record;
        if (error != 0) return error;
        return carry_out(data_path_, parse_record(data_path_, record_));
    }
    // Not committed: the step is undone.
    if (error == 0) error = closed;
    if (error == 0) return EIO;  // not reached: a whole write commits
    abandon(data_path_);
    return error;
}

}  // namespace books
