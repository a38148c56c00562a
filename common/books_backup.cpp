#include "common/books_backup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "common/file_calls.h"
#include "common/record_file.h"

namespace books {

BackupResult write_backup(const std::string& data_path, Date date, std::string_view kind,
                          const std::vector<BackupFile>& files) {
    BackupResult r;
    const std::string root = data_path + backups_folder;
    if (const int e = file_calls::make_own_folder(root, 0755); e != 0) {
        r.error = e;
        return r;
    }
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
    const std::string base = root + day + "-" + std::string(kind);
    std::string folder = base;
    struct stat st {};
    for (int n = 2; ::lstat(folder.c_str(), &st) == 0 || ::lstat((folder + ".new").c_str(), &st) == 0; ++n) {
        if (n > 999) {
            r.error = EEXIST;
            return r;
        }
        folder = base + "-" + std::to_string(n);
    }
    FileStep step(data_path);
    step.put_folder(folder, files);
    // Committed, the folder is made (the next start ends what a failure
    // after the commit left).
    if (const int e = step.commit(); e != 0 && !step.committed()) {
        r.error = e;
        return r;
    }
    r.folder = folder + "/";
    return r;
}

int collect_files(const std::string& data_path, const std::vector<std::string>& names, std::vector<BackupFile>& out) {
    for (const std::string& name : names) {
        RecordFileRead r = read_record_file(data_path + name, 1);
        if (r.status == RecordFileRead::Status::missing) continue;
        if (r.status != RecordFileRead::Status::ok) return r.error != 0 ? r.error : EIO;
        out.push_back({name, std::move(r.bytes)});
    }
    return 0;
}

bool backup_made_or_waived(Ui& ui, const BackupResult& result) {
    if (result.error == 0) return true;
    ui.clear_inner_area();
    ui.beep();
    ui.put_prompt(9, 9, "The books could not be copied to a backup folder:");
    ui.put_prompt(9, 10, std::strerror(result.error));
    ui.put_prompt(9, 12, "Go on without a backup? (Y/N)");
    const bool yes = ui.read_yes();
    ui.clear_inner_area();
    return yes;
}

void show_backup_folder(Ui& ui, const std::string& folder, int row) {
    if (folder.empty()) return;
    const std::string& data = ui.settings.data_path;
    const bool inside = !data.empty() && folder.compare(0, data.size(), data) == 0;
    ui.put_prompt(5, row, "A copy of the books is in " + (inside ? folder.substr(data.size()) : folder));
}

}  // namespace books

namespace books {

void tell_backup_folder(Ui& ui, const std::string& folder, int row) {
    if (folder.empty()) return;
    show_backup_folder(ui, folder, row);
    ui.put_prompt(5, row + 2, "Press any key to continue.");
    (void)ui.read_plain_key();
}

}  // namespace books
