#include "common/print_job.h"

#include <string>

#include "common/printer.h"

namespace books {

void tell_pdf_file(Ui& ui, std::string_view what, const std::string& file) {
    show_and_wait(ui, {"The " + std::string(what) + " is in the PDF file", file});
}

bool print_or_keep(Ui& ui, std::string_view job, std::string_view what, const PrintForm& form,
                   std::string_view afterwards, const std::function<void(bool printed)>& settle) {
    // The payroll's and the payables' jobs (pay, names, amounts) are kept as
    // privately as their books.
    const mode_t mode = ui.kind == ProgramKind::ledger ? 0666 : 0600;
    const PrintOutcome out = submit_print_job(ui.platform, job, program_name(ui.kind), ui.settings.data_path, form, mode);
    if (settle) settle(out.printed);
    if (!out.pdf_file.empty()) tell_pdf_file(ui, what, out.pdf_file);
    if (out.printed) return true;
    const std::string first = "The printer did not take the " + std::string(what) + ": " + out.problem;
    const std::string second = out.kept_file.empty()
                                   ? "The " + std::string(what) + " could not be kept in a file either."
                                   : "The " + std::string(what) + " is kept in the file " + out.kept_file;
    if (afterwards.empty()) tell_problem(ui, {first, second});
    else tell_problem(ui, {first, second, afterwards});
    return false;
}

}  // namespace books
