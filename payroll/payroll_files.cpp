#include "payroll/payroll_files.h"

#include <array>
#include <cstdio>

#include "common/failure.h"
#include "common/file_step.h"
#include "common/record_file.h"
#include "payroll/payroll_routines.h"

namespace books::payroll {

static_assert(EmployeeRecord::size == record_sizes::employee && CheckRecord::size == record_sizes::check,
              "the record sizes of the suite's file table are the records' own");

void set_file_names(Payroll& p) {
    const std::string& path = p.ui.settings.data_path;
    p.employee_file = path + employee_file_name;
    p.check_file = path + check_file_name;
}

void set_first_run_defaults(EmployerSettings& e) {
    e.name_1 = "YOUR EMPLOYER NAME";
    e.deduction_limits[2] = 50400.0;
    e.deduction_percents[2] = 7.65;
    const std::array<const char*, 5> names = {"FICA ", "DED 3", "DED 4", "DED 5", "DED 6"};
    for (std::size_t k = 0; k < names.size(); ++k) e.slot_names[first_deduction_slot + k] = names[k];
    e.paydays_per_year = 26;
}

void load_employees(Payroll& p) {
    p.employees.resize(1);
    const RecordFileRead r = read_record_file(p.employee_file, EmployeeRecord::size);
    const bool there = check_loaded(p.ui, p.employee_file, r);

    // Employer records the file does not hold keep the blank template's values.
    std::array<std::uint8_t, EmployeeRecord::size> blank{};
    EmployeeRecord::blank().encode(blank.data());
    auto record = [&](std::size_t i) { return i < r.count ? r.bytes.data() + i * EmployeeRecord::size : blank.data(); };
    decode_employer(record(0), record(1), p.employer);

    if (!there) {
        set_first_run_defaults(p.employer);
        return;
    }
    decode_records(r, p.employees, 2);  // after the two employer records
}

void load_checks(Payroll& p) {
    p.checks.resize(1);
    const RecordFileRead r = read_record_file(p.check_file, CheckRecord::size);
    if (r.status == RecordFileRead::Status::missing) return;
    p.ui.put_prompt(16, 23, "             Loading Payroll Checks             ");
    if (check_loaded(p.ui, p.check_file, r)) decode_records(r, p.checks);
}

std::vector<std::string> books_file_paths(const Payroll& p) {
    return start_check_paths(payroll_book_files, p.ui.settings.data_path, p.params.history_file_count);
}

std::vector<std::uint8_t> employee_file_bytes(const Payroll& p) {
    std::vector<std::uint8_t> bytes(2 * EmployeeRecord::size);
    encode_employer(p.employer, bytes.data(), bytes.data() + EmployeeRecord::size);
    const std::vector<std::uint8_t> rest = record_bytes(std::span(p.employees).subspan(1));
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

std::vector<std::uint8_t> check_file_bytes(const Payroll& p) {
    return record_bytes(std::span(p.checks).subspan(1));
}

UnsavedWork unsaved_work(const Payroll& p) {
    UnsavedWork w;
    w.files = {{check_file_name, check_file_bytes(p)}, {employee_file_name, employee_file_bytes(p)}};
    w.access = NewFileAccess::owner_only;
    return w;
}

void save_books(Payroll& p) { save_work(p.ui, unsaved_work(p)); }

void rotate_history_checks(Payroll& p) {
    if (count_records(p.check_file, CheckRecord::size) < 1) return;
    p.ui.clear_inner_area();
    p.ui.put_prompt(23, 11, "Saving prior period payroll checks");
    // The oldest file goes as the one before it takes its name; a missing
    // file leaves its successor missing too.
    FileStep step(p.ui.settings.data_path);
    for (int k = p.params.history_file_count - 1; k >= 1; --k)
        step.shift(history_check_file_name(p, k), history_check_file_name(p, k + 1));
    step.shift(p.check_file, history_check_file_name(p, 1));
    step.remove(p.check_file);
    commit_step(p.ui, step);
}

void start_period_totals(Payroll& p) {
    if (p.check_count() > 0) return;
    for (std::size_t i = 1; i < p.employees.size(); ++i) p.employees[i].current_period = Totals{};
}

}  // namespace books::payroll
