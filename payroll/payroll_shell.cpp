#include "payroll/payroll_shell.h"

#include <algorithm>

#include "common/command_line.h"
#include "common/failure.h"
#include "common/kept_work.h"
#include "payroll/new_quarter.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_menu.h"
#include "payroll/report_date_dialog.h"
#include "payroll/tax_file.h"

namespace books::payroll {

namespace {

constexpr int exit_bad_tax_file = 1;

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

void run_menu_entry(Payroll& p, PayrollEntry entry) {
    (void)run_menu_row(p, menu_row(program_menu, entry));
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
        run_menu(p, program_menu);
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
