#include "payroll/employee_export.h"

#include <cstring>
#include <span>

#include "common/fields.h"
#include "common/number_text.h"
#include "common/record_file.h"

namespace books::payroll {

namespace {

template <std::size_t N>
void add_text(std::string& line, const CountedText<N>& t) {
    line += '"';
    line += trim_right(t.view());
    line += "\",";
}

void add_totals(std::string& line, const Totals& totals) {
    for (const Real48& amount : totals) {
        line += ',';
        line += real_to_text(amount, 9, 2);
    }
}

}  // namespace

std::string export_line(const EmployeeRecord& e) {
    std::string line;
    add_text(line, e.name);
    add_text(line, e.street);
    add_text(line, e.city_state_zip);
    add_text(line, e.ssn);
    line += real_to_text(e.pay_rate, 8, 2);
    add_totals(line, e.quarter_to_date);
    add_totals(line, e.year_to_date);
    line += "\r\n";
    return line;
}

std::string export_text(const Payroll& p) {
    std::string text;
    for (std::size_t i = 1; i < p.employees.size(); ++i) text += export_line(p.employees[i]);
    return text;
}

void export_employees(Payroll& p, const std::string& path) {
    Ui& ui = p.ui;
    ui.clear_inner_area();
    ui.put_prompt(23, 10, "Writing Employee Data to PR.PRN");
    const std::string text = export_text(p);
    const int error =
        write_file_atomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (error == 0) return;
    // The file is not there (or an earlier one is left as it was): say so
    // rather than come back as if it had been written.
    ui.beep();
    ui.put_prompt(23, 12, "PR.PRN could not be written:");
    ui.put_prompt(23, 13, std::strerror(error));
    ui.put_prompt(23, 15, "Press any key to continue.");
    (void)ui.read_plain_key();
}

}  // namespace books::payroll
