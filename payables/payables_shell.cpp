#include "payables/payables_shell.h"

#include <array>
#include <string_view>

#include "common/calculator.h"
#include "common/command_line.h"
#include "common/failure.h"
#include "common/fields.h"
#include "common/kept_work.h"
#include "common/menu.h"
#include "payables/check_listing.h"
#include "payables/check_run.h"
#include "payables/invoice_editor.h"
#include "payables/invoice_listing.h"
#include "payables/mailing_labels.h"
#include "payables/new_period.h"
#include "payables/payables_files.h"
#include "payables/vendor_activity.h"
#include "payables/vendor_editor.h"
#include "payables/vendor_export.h"
#include "payables/vendor_listing.h"

namespace books::payables {

namespace {

constexpr std::array<std::string_view, 11> menu_entries = {
    " Enter or Change Vendors ",
    " Enter, Change or Select Invoices ",
    " Print Checks For Invoices Selected ",
    " Print Check Listing ",
    " Print Invoice Listing ",
    " Print Vendor Activity Report ",
    " Print Mailing Labels ",
    " Print Vendor Listing ",
    " Start a New Accounting Period ",
    " Export Vendor Data to ASCII File ",
    " Save Data and End ",
};
constexpr int vendor_entry = 1;
constexpr int invoice_entry = 2;
constexpr int check_run_entry = 3;
constexpr int check_listing_entry = 4;
constexpr int first_report_entry = 3, last_report_entry = 8;
constexpr int invoice_listing_entry = 5, vendor_activity_entry = 6, mailing_labels_entry = 7,
              vendor_listing_entry = 8;
constexpr int new_period_entry = 9;
constexpr int export_entry = 10;
constexpr int end_entry = 11;

const MenuLayout menu_layout{
    .entries = menu_entries,
    .first_entry = {21, 6},
    .title = "BILRA ACCOUNTS PAYABLE",
    .title_at = {28, 3},
    .menu_word_at = {34, 6},
    .hint_at = {14, 18},
    .shows_company = true,
    .company_at = {14, 20},
    .free_space_row = 22,
    .record_name = "invoices",
    .record_size = static_cast<int>(InvoiceRecord::size),
    .record_limit = static_cast<int>(invoice_limit),
    .esc_returns_13 = false,
};

}  // namespace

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

void run_menu_entry(Payables& p, int entry) {
    switch (entry) {
    case vendor_entry: vendor_editor(p); break;
    case invoice_entry: invoice_editor(p); break;
    case check_run_entry: check_run(p); break;
    case check_listing_entry: check_listing(p); break;
    case invoice_listing_entry: print_invoice_listing(p); break;
    case vendor_activity_entry: print_vendor_activity(p); break;
    case mailing_labels_entry: print_mailing_labels(p); break;
    case vendor_listing_entry: print_vendor_listing(p); break;
    case new_period_entry: start_new_period(p); break;
    case export_entry: export_vendors(p); break;
    case end_entry: (void)end_of_processing(p); break;
    default: break;
    }
    if (entry >= first_report_entry && entry <= last_report_entry) p.report.close();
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
        for (;;) {
            p.menu_choice = main_menu(ui, menu_layout, p.menu_choice, p.company_name, p.invoice_count());
            if (p.menu_choice == end_entry) {
                if (end_of_processing(p)) break;
                continue;
            }
            run_menu_entry(p, p.menu_choice);
        }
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
