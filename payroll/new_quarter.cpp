#include "payroll/new_quarter.h"

#include <cctype>
#include <cstring>
#include <span>
#include <vector>

#include "common/books_backup.h"
#include "common/record_file.h"
#include "payroll/payroll_files.h"

namespace books::payroll {

namespace {

char upper_key(Ui& ui) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ui.read_plain_key()))); }

// The two files as the end of processing would write them now.
// With checks in the period they may belong to the old quarter or year,
// which must be closed first; "C" says they belong to the new one.
bool checks_belong_to_new_totals(Ui& ui, const std::string& word) {
    ui.clear_inner_area();
    ui.beep();
    ui.put_prompt(8, 8, "You have not started a new payroll period yet.");
    ui.put_prompt(8, 10, "If the current payroll is part of the old " + word + ", you must press");
    ui.put_prompt(8, 11, "escape, end processing, restart the program and start a new period.");
    ui.put_prompt(8, 12, "If this payroll is part of the new " + word + ", press <C> to continue.");
    return upper_key(ui) == 'C';
}

}  // namespace

void restart_totals(Payroll& p, bool new_year) {
    for (std::size_t i = 1; i < p.employees.size(); ++i) {
        EmployeeRecord& e = p.employees[i];
        if (new_year) e.year_to_date = e.current_period;
        e.quarter_to_date = e.current_period;
    }
}

bool back_up_before_new_totals(Payroll& p, bool new_year, std::string& folder) {
    const std::vector<BackupFile> files = {{employee_file_name, employee_file_bytes(p)},
                                           {check_file_name, check_file_bytes(p)}};
    const BackupResult r = write_backup(p.ui.settings.data_path, p.ui.platform.today(),
                                        new_year ? "wagra-new-year" : "wagra-new-quarter", files);
    folder = r.folder;
    return backup_made_or_waived(p.ui, r);
}

void start_new_quarter_or_year(Payroll& p) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    ui.put_prompt(10, 10, "Enter a \"Q\" to start a new quarter or \"Y\" to start a new year.");
    ui.put_prompt(10, 12, "Any other response will return to the MENU with no changes made.");
    const char choice = upper_key(ui);
    if (choice != 'Q' && choice != 'Y') return;
    const bool new_year = choice == 'Y';

    if (p.check_count() > 0 && !checks_belong_to_new_totals(ui, new_year ? "Year" : "Quarter")) return;

    // The totals about to be replaced cannot be worked out again: keep a
    // copy of the files as they stand before anything changes.
    std::string folder;
    if (!back_up_before_new_totals(p, new_year, folder)) return;

    ui.clear_inner_area();
    ui.put_prompt(27, 8, "Zeroing Balances");
    restart_totals(p, new_year);
    tell_backup_folder(ui, folder, 10);
}

}  // namespace books::payroll
