#include "ledger/ledger_shell.h"

#include "common/books_backup.h"
#include "common/chart_file.h"
#include "common/command_line.h"
#include "common/failure.h"
#include "common/kept_work.h"
#include "common/record_file.h"
#include "ledger/closing_backup.h"
#include "ledger/ledger_files.h"
#include "ledger/ledger_menu.h"

namespace books::ledger {

void start_up(Ledger& l, const std::vector<std::string>& args) {
    Ui& ui = l.ui;
    apply_start_options(ui, l.params.colour, l.params.default_data_path, args, l.lock);
    set_file_names(l);
    // Before anything is written, kept work taken back included.
    check_books_readable(ui, books_file_paths(l));
    offer_kept_work(ui);

    ui.draw_frame();
    ui.put_prompt(36, 3, "LEDRA");
    ui.put_prompt(33, 4, "Version 3.4");
    ui.put_prompt(26, 23, " Loading Chart of Accounts ");
    load_chart(l);
    l.transfer_available = count_records(l.transfer_file, TransactionRecord::size) >= 0;
    l.transfer_read = false;
    l.transfer_taken = 0;
    ui.put_prompt(26, 23, " Press any key to continue ");
    (void)ui.read_plain_key();

    if (take_no_gl_printed_marker(l.accounts)) {
        ui.put_prompt(26, 23, "   Loading Transactions    ");
        load_transactions(l);
        l.gl_printed = false;
    } else {
        l.gl_printed = true;
        ui.clear_inner_area();
        ui.put_prompt(15, 11, "Do you want to start a new accounting period? (Y/N)");
        const bool yes = ui.read_yes();
        ui.clear_inner_area();
        // A copy of the books goes to a backup folder before the period
        // closes; when it cannot be made, the user may keep the period open.
        std::string backup;
        if (yes && back_up_before_new_period(l, backup)) {
            rotate_history(l);
            tell_backup_folder(ui, backup, 15);
        } else {
            ui.put_prompt(29, 11, "Loading Transactions");
            load_transactions(l);
        }
    }
    measure_free_space(ui);
}

bool end_of_processing(Ledger& l) {
    Ui& ui = l.ui;
    ui.clear_inner_area();
    ui.put_prompt(25, 8, "End Processing");
    ui.put_prompt(25, 11, "Are you sure? (Y/N)");
    if (!ui.read_yes()) return false;
    ui.clear_inner_area();
    ui.put_prompt(31, 11, "Saving Data...");
    save_books(l);
    ui.last_key = 'Y';
    return true;
}

int ledger_main(Ui& ui, const std::vector<std::string>& args, LedgerParams params) {
    Ledger l(ui, std::move(params));
    start_up(l, args);
    return run_keeping_work(ui, [&l] { return unsaved_work(l); }, [&] {
        run_menu(l, program_menu);
        restore_console(ui);
        return 0;
    });
}

const char* const usage =
    "Usage: ledra [COLOURS...] [/] [DATA-DIRECTORY]\n"
    "\n"
    "The general ledger: chart of accounts, journal transactions, the general\n"
    "ledger report and the financial statements.\n"
    "\n"
    "  COLOURS         up to four numbers 0-15: frame, text, prompts, background\n"
    "                  (default 13 14 15 1)\n"
    "  /               monochrome colours (7 15 7 0)\n"
    "  DATA-DIRECTORY  where the books are kept (default: the current directory)\n"
    "  --help          this text\n";

}  // namespace books::ledger
