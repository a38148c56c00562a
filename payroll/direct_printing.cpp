/*
 * Shared parts of the payroll's direct printing: the start confirmation, and the paper description
 * handed to print jobs.
 */
#include "payroll/direct_printing.h"

namespace books::payroll {

bool confirm_direct_printing(Ui& ui) {
    ui.clear_inner_area();
    ui.put_prompt(6, 11, "Press RETURN to start printing - any other key to return to the menu.");
    if (ui.read_key() != key_enter) return false;
    ui.clear_inner_area();
    ui.put_prompt(23, 14, "Press Esc to stop printing.");
    ui.put_prompt(23, 11, "Printing ");
    return true;
}

PrintForm payroll_print_form(const EmployerSettings& e, int lines_per_page) {
    // Each pitch code is paired with its characters per inch.
    return {lines_per_page, {{e.code_10_cpi, 10}, {e.code_12_cpi, 12}}};
}

}  // namespace books::payroll
