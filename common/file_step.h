// One step that changes several of the books' files, all or nothing: the
// end-of-run save, a new period with its history files, the transfer file,
// a copy of the books in a folder of its own, taking back the work a
// stopped run left. Whatever stops the program or the machine at whatever
// moment (a kill, a power cut, a full disk, a closed terminal), the next
// start finds the step either not begun or wholly done.
//
// How: every new content is written beside its target under a stage name
// (the target's name and ".new") and flushed; a history file that moves up
// a number gets its stage as a second name of the file it comes from (a
// copy where the file system has no such names). A step record in the data
// directory first lists the stage names, then, once every stage is on the
// disk, the renames and removals that finish the step, with a checksum: the
// commit. Then they are carried out and the record is removed. Carrying
// them out again changes nothing more (a rename only while its stage is
// there, a removal only while the file is), so the next start, under the
// lock, finishes a committed step and removes the stages of one that was
// never committed.
//
// A book file that is a symbolic link is written at the file it names.
// Replaced files keep their permission bits, owner and group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace books {

// Name of the step record in the data directory.
inline constexpr const char* step_record_name = ".books.step";

// Permission bits of a file a step makes anew: the books of the payables
// and the payroll (names, tax numbers, pay) are the owner's alone.
enum class NewFileAccess { shared, owner_only };

struct FolderFile {
    std::string name;                // file name inside the folder
    std::vector<std::uint8_t> bytes; // its content
};

class FileStep {
public:
    // `data_path`: the data directory as a prefix of file names ("" or
    // ending in "/"); the step record is kept there. Paths given to the
    // operations below are whole paths, normally the data path and a name.
    // `kept_root`: a folder of kept work outside the data directory (with a
    // trailing "/") whose folders the step may make or move.
    explicit FileStep(std::string data_path, std::string kept_root = {});

    // `path` gets `bytes` as its whole content.
    void put(const std::string& path, std::vector<std::uint8_t> bytes, NewFileAccess access = NewFileAccess::shared);
    // `records` go after the whole records `path` holds (a partial record
    // at its end, unreadable anyway, is cut off); a missing file is made.
    void append(const std::string& path, std::vector<std::uint8_t> records, std::size_t record_size,
                NewFileAccess access = NewFileAccess::shared);
    // `to` gets the content `from` holds before the step (history files
    // moving up a number); when `from` is missing, `to` is removed.
    void shift(const std::string& from, const std::string& to);
    // `path` is removed (nothing when it is missing).
    void remove(const std::string& path);
    // `path` keeps only the whole records after its first `records`; it is
    // removed when nothing is left.
    void keep_after(const std::string& path, std::size_t records, std::size_t record_size);
    // The folder `folder` (which must not exist) is made holding `files`,
    // readable by the owner only.
    void put_folder(const std::string& folder, std::vector<FolderFile> files);
    // The file or folder `from` gets the name `to` (nothing when `from` is
    // missing); both in one file system.
    void move(const std::string& from, const std::string& to);

    bool empty() const { return ops_.empty(); }

    // Carries the step out: 0 when it is wholly done, or the errno of the
    // call that failed. Before the commit a failure undoes everything (the
    // step is not begun). Once the commit is written whole into the record
    // the step counts as done, whatever fails after: committing again (as a
    // retry after the save warning does) or the next start finishes it,
    // without doing any of it twice.
    int commit();
    // Whether the commit was reached: the step is done, even when carrying
    // it out failed (the next start or the next commit finishes it).
    bool committed() const { return committed_; }

private:
    struct Staging;  // the work of one commit (file_step.cpp)
    struct Op {
        enum class Kind { put, append, shift, remove, keep_after, put_folder, move } kind;
        std::string path, from;
        std::vector<std::uint8_t> bytes;
        std::size_t record_size = 0, records = 0;
        NewFileAccess access = NewFileAccess::shared;
        std::vector<FolderFile> files;
    };
    std::string data_path_, kept_root_;
    std::vector<Op> ops_;
    bool committed_ = false;
    std::string record_;  // the record as committed
};

// What finish_interrupted_step returns for a record that names anything
// but the books' own files, their stages and the folders of copies and
// kept work: it is left as it is, and nothing is touched.
inline constexpr int foreign_step_record = -2;

// At start-up, under the lock: finishes a step whose commit is complete, or
// removes the stages of one that was never committed. 0, the errno of a
// call that failed (the record then stays for the next start), or
// foreign_step_record. `kept_root` as for FileStep.
int finish_interrupted_step(const std::string& data_path, const std::string& kept_root = {});

}  // namespace books
