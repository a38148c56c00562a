// Loading and saving the payroll's files, the first-run set-up and the
// rotation of the history check files.
#pragma once

#include <cstdint>
#include <vector>

#include "common/suite_files.h"
#include "common/unsaved_work.h"
#include "payroll/payroll_state.h"

namespace books::payroll {

inline constexpr const char* employee_file_name = file_names::employees;
inline constexpr const char* check_file_name = file_names::checks;

// Builds the two file names from the data path.
void set_file_names(Payroll& p);

// The employer set-up from records 1 and 2 and the employees from the rest.
// A missing file is a first run (the defaults below, no employees); a
// missing directory stops with the bad-path message, a file that cannot be
// read with one naming it.
void load_employees(Payroll& p);

// The set-up of a first run, over the values of the blank template.
void set_first_run_defaults(EmployerSettings& e);

// The current checks; a missing file means none, one that cannot be read
// stops the program.
void load_checks(Payroll& p);

// Every file the payroll reads or moves: the employees, the checks and the
// history files it keeps; checked at start.
std::vector<std::string> books_file_paths(const Payroll& p);

// The save, as one step: the check file and the employee file rewritten
// whole; warns and tries again until it is done.
void save_books(Payroll& p);

// The run's tables as the save would write them, for a recovery folder.
UnsavedWork unsaved_work(const Payroll& p);

// The bytes the two saves write.
std::vector<std::uint8_t> employee_file_bytes(const Payroll& p);
std::vector<std::uint8_t> check_file_bytes(const Payroll& p);

// Start of a new payroll period, as one step: when the check file holds
// checks, each history file moves up a number (the oldest is dropped) and
// the check file becomes PR1.PRC. Missing history files are skipped.
void rotate_history_checks(Payroll& p);

// A period that starts with no checks starts every employee's current
// totals at zero.
void start_period_totals(Payroll& p);

}  // namespace books::payroll
