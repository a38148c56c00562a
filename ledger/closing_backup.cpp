#include "ledger/closing_backup.h"


#include "common/books_backup.h"
#include "ledger/import_record.h"
#include "ledger/ledger_files.h"

namespace books::ledger {

namespace {

bool finish(Ledger& l, const BackupResult& r, std::string& folder) {
    folder = r.folder;
    return backup_made_or_waived(l.ui, r);
}

}  // namespace

bool back_up_before_new_period(Ledger& l, std::string& folder) {
    // The record of imported statement lines goes with the transactions it
    // accounts for, so books put back from the copy import them again.
    std::vector<std::string> names = {chart_file_name, transactions_file_name, import_record_file_name};
    for (int n = 1; n <= l.params.history_count; ++n) names.push_back(history_name(ledger_book_files.history, n).str());
    std::vector<BackupFile> files;
    BackupResult r;
    r.error = collect_files(l.ui.settings.data_path, names, files);
    if (r.error == 0 && files.empty()) {  // new books: nothing to keep
        folder.clear();
        return true;
    }
    if (r.error == 0) r = write_backup(l.ui.settings.data_path, l.ui.platform.today(), "ledra-new-period", files);
    return finish(l, r, folder);
}

bool back_up_before_year_end(Ledger& l, std::string& folder) {
    const std::vector<BackupFile> files = {{chart_file_name, chart_file_bytes(l)},
                                           {transactions_file_name, transactions_file_bytes(l)}};
    return finish(l, write_backup(l.ui.settings.data_path, l.ui.platform.today(), "ledra-year-end", files), folder);
}

}  // namespace books::ledger
