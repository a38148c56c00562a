#include "payables/payables_shell.h"

#include "common/calculator.h"
#include "common/command_line.h"
#include "common/failure.h"
#include "common/fields.h"
#include "common/kept_work.h"
#include "payables/payables_files.h"
#include "payables/payables_menu.h"

namespace books::payables {

void start_up(Payables& p, const std::vector<std::string>& args) {
    Ui& ui = p.ui;
    install_calculator(ui);
    ui.hide_cursor();
    apply_start_options(ui, p.params.colour, p.params.default_data_path, args, p.lock);
    set_file_names(p);
    // Before anything is written, kept work taken back included.
    check_books_readable(ui, books_file_paths(p));
    offer_kept_work(ui);

    ui.draw_frame();
    ui.put_prompt(37, 3, "BILRA");
    ui.put_prompt(34, 4, "Version 1.4");
    ui.put_prompt(31, 23, " Loading Data... ");
    load_books(p);
    measure_free_space(ui);
    ui.put_prompt(26, 23, " Press any key to continue ");
    (void)ui.read_plain_key();
    ui.use_text_colours();
}

void ask_report_date(Payables& p) {
    Ui& ui = p.ui;
    while (p.report_date.empty() && ui.last_key != key_esc) {
        ui.clear_inner_area();
        ui.put_prompt(12, 12, "Input the Report Date");
        p.report_date = text_field(ui, 19, 13, 37).text;
        ui.clear_inner_area();
    }
}

bool end_of_processing(Payables& p) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    ui.put_prompt(26, 9, "End of Processing");
    ui.put_prompt(26, 11, "Saving Data ...");
    save_books(p);
    ui.put_prompt(26, 11, "Do you want to end (Y/N)?");
    return ui.read_yes();
}

int payables_main(Ui& ui, const std::vector<std::string>& args, const PayablesParameters& params) {
    Payables p(ui, params);
    start_up(p, args);
    return run_keeping_work(ui, [&p] { return unsaved_work(p); }, [&] {
        run_menu(p, program_menu);
        restore_console(ui);
        return 0;
    });
}

const char* const usage =
    "Usage: bilra [COLOURS...] [/] [DATA-DIRECTORY]\n"
    "\n"
    "Accounts payable: vendors and invoices charged to the ledger's expense\n"
    "accounts, vendor checks, payables reports and the postings for the ledger.\n"
    "It needs the ledger's chart of accounts (LEDRA.COA) in the data directory.\n"
    "\n"
    "  COLOURS         up to four numbers 0-15: frame, text, prompts, background\n"
    "                  (default 13 14 15 1)\n"
    "  /               monochrome colours (7 15 7 0)\n"
    "  DATA-DIRECTORY  where the books are kept (default: the current directory)\n"
    "  F10             (in the program) the pop-up calculator\n"
    "  --help          this text\n";

}  // namespace books::payables
