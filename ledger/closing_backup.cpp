#include "ledger/closing_backup.h"

#include <cstring>

#include "common/books_backup.h"
#include "ledger/ledger_files.h"

namespace books::ledger {

namespace {

// Tells why the copy failed and asks whether to go on without it.
bool go_on_without_backup(Ledger& l, int error) {
    Ui& ui = l.ui;
    ui.clear_inner_area();
    ui.beep();
    ui.put_prompt(9, 9, "The books could not be copied to a backup folder:");
    ui.put_prompt(9, 10, std::strerror(error));
    ui.put_prompt(9, 12, "Go on without a backup? (Y/N)");
    const bool yes = ui.read_yes();
    ui.clear_inner_area();
    return yes;
}

bool finish(Ledger& l, const BackupResult& r, std::string& folder) {
    folder = r.folder;
    return r.error == 0 || go_on_without_backup(l, r.error);
}

}  // namespace

bool back_up_before_new_period(Ledger& l, std::string& folder) {
    std::vector<std::string> names = {chart_file_name, transactions_file_name};
    for (int n = 1; n <= l.params.history_count; ++n) names.push_back("GL" + std::to_string(n) + ".TRN");
    std::vector<BackupFile> files;
    BackupResult r;
    r.error = collect_files(l.ui.settings.data_path, names, files);
    if (r.error == 0 && files.empty()) {  // new books: nothing to keep
        folder.clear();
        return true;
    }
    if (r.error == 0) r = write_backup(l.ui.settings.data_path, l.ui.platform.today(), "new-period", files);
    return finish(l, r, folder);
}

bool back_up_before_year_end(Ledger& l, std::string& folder) {
    const std::vector<BackupFile> files = {{chart_file_name, chart_file_bytes(l)},
                                           {transactions_file_name, transactions_file_bytes(l)}};
    return finish(l, write_backup(l.ui.settings.data_path, l.ui.platform.today(), "year-end", files), folder);
}

void show_backup_folder(Ledger& l, const std::string& folder, int row) {
    if (folder.empty()) return;
    const std::string& data = l.ui.settings.data_path;
    const bool inside = folder.compare(0, data.size(), data) == 0;
    l.ui.put_prompt(5, row, "A copy of the books is in " + (inside ? folder.substr(data.size()) : folder));
}

}  // namespace books::ledger
