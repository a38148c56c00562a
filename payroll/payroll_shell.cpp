#include "payroll/payroll_shell.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/command_line.h"
#include "common/failure.h"
#include "common/kept_work.h"
#include "common/menu.h"
#include "payroll/check_editor.h"
#include "payroll/employee_editor.h"
#include "payroll/employee_export.h"
#include "payroll/employee_history.h"
#include "payroll/employer_screen.h"
#include "payroll/federal_liability.h"
#include "payroll/new_quarter.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_ledger.h"
#include "payroll/payroll_listings.h"
#include "payroll/quarterly_list.h"
#include "payroll/report_date_dialog.h"
#include "payroll/tax_file.h"

namespace books::payroll {

namespace {

constexpr std::array<std::string_view, 12> menu_entries = {
    "Enter or Change Employee Data ",
    "Enter or Change Payroll Checks ",
    "Print Employee Listing ",
    "Print Payroll Check Listing ",
    "Print Payroll Ledger ",
    "Print Quarterly Payroll List ",
    "Federal Liability by Paydate ",
    "Start a New Quarter or Year",
    "Enter or Change Employer Data ",
    "Employee History Report ",
    "Export Employee Data",
    "End Processing ",
};
constexpr int end_entry = 12;
constexpr int exit_bad_tax_file = 1;
constexpr int report_date_entry = 13;  // Esc in the menu

const MenuLayout menu_layout{
    .entries = menu_entries,
    .first_entry = {23, 7},
    .title = "PAYROLL WRITING SYSTEM",
    .title_at = {27, 2},
    .menu_word_at = {34, 5},
    .hint_at = {14, 20},
    .shows_company = false,
    .company_at = {0, 0},
    .free_space_row = 22,
    .record_name = "payroll checks",
    .record_size = static_cast<int>(CheckRecord::size),
    .record_limit = static_cast<int>(check_limit),
    .esc_returns_13 = true,
};

// The books' own tax tables in place of the built-in ones. A file that
// cannot be used stops the program: a check computed from other tables
// than the user chose would be wrong without a sign of it.
void take_tax_tables(Payroll& p) {
    const TaxFileRead file = read_tax_file(p.ui.settings.data_path + std::string(tax_file_name));
    if (file.outcome == TaxFileRead::Outcome::refused)
        throw ProgramStop(exit_bad_tax_file,
                          {file.refusal, "The payroll starts only with tax tables it can use: mend the file, or remove it "
                                         "to compute with the built-in 1990 tables."});
    if (file.outcome == TaxFileRead::Outcome::read) p.taxes = file.tables;
}

}  // namespace

void start_up(Payroll& p, const std::vector<std::string>& args) {
    Ui& ui = p.ui;
    apply_start_options(ui, p.params.colour, p.params.default_data_path, args, p.lock);
    set_file_names(p);
    take_tax_tables(p);
    // Before anything is written, kept work taken back included.
    check_books_readable(ui, books_file_paths(p));
    offer_kept_work(ui);

    ui.draw_frame();
    ui.put_prompt(36, 3, "WAGRA");
    ui.put_prompt(33, 4, "Version 1.8");
    ui.put_prompt(12, 12, "This program contains " + std::to_string(p.taxes.year) + " federal tax tables.");
    ui.put_prompt(28, 23, " Loading Employee Data ");
    load_employees(p);

    if (p.employer.period_reported) {
        ui.put_prompt(15, 23, " Do you want to start a new payroll period? (Y/N) ");
        if (ui.read_yes()) rotate_history_checks(p);
    } else {
        ui.put_prompt(16, 23, "Continuing previous payroll - Press any key");
        (void)ui.read_plain_key();
    }
    load_checks(p);
    start_period_totals(p);
    measure_free_space(ui);
    ui.clear_inner_area();

    p.current_employee = 0;
    p.report_date.clear();
    report_date_dialog(p);
}

void run_menu_entry(Payroll& p, int entry) {
    switch (entry) {
    case 1: employee_editor(p); break;
    case 2: check_entry(p); break;
    case 3: print_employee_listing(p); break;
    case 4: print_check_listing(p); break;
    case 5: print_payroll_ledger(p); break;
    case 6: print_quarterly_list(p); break;
    case 7: show_federal_liability(p); break;
    case 8: start_new_quarter_or_year(p); break;
    case 9: employer_screen(p); break;
    case 10: print_employee_history(p); break;
    case 11: export_employees(p); break;
    case end_entry: (void)end_of_processing(p); break;
    case report_date_entry: report_date_dialog(p); break;
    default: break;
    }
}

bool end_of_processing(Payroll& p) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    ui.put_prompt(28, 12, "Saving Data");
    save_books(p);
    ui.put_prompt(28, 12, "Do You Want to End (Y/N)? ");
    return ui.read_yes();
}

int payroll_main(Ui& ui, const std::vector<std::string>& args, const PayrollParameters& params) {
    Payroll p(ui, params);
    start_up(p, args);
    return run_keeping_work(ui, [&p] { return unsaved_work(p); }, [&] {
        for (;;) {
            p.menu_choice = main_menu(ui, menu_layout, p.menu_choice, "", p.check_count());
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
    "Usage: wagra [COLOURS...] [/] [DATA-DIRECTORY]\n"
    "\n"
    "The payroll: employees, paychecks with federal and state withholding and\n"
    "the five deductions, payroll reports.\n"
    "\n"
    "Tax tables: WAGRA.TAX in the data directory when it is there, else the\n"
    "built-in 1990 tables; the title screen names the year in use. A WAGRA.TAX\n"
    "that cannot be used stops the program with its line and what is wrong.\n"
    "The files to copy there are in /usr/share/booksuite/taxes (share/booksuite/\n"
    "taxes under the prefix installed to; taxes/ in the source).\n"
    "\n"
    "  COLOURS         up to four numbers 0-15: frame, text, prompts, background\n"
    "                  (default 13 14 15 1)\n"
    "  /               monochrome colours (7 15 7 0)\n"
    "  DATA-DIRECTORY  where the books are kept (default: the current directory)\n"
    "  --help          this text\n";

}  // namespace books::payroll
