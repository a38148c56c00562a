// A payroll for the data screen tests: a console, typed keys, a fixed
// platform and the first-run employer set-up, with employees and checks
// put straight into the tables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/payroll_files.h"
#include "payroll/payroll_state.h"
#include "tests/payroll/payroll_builders.h"
#include "tests/support/harness.h"

namespace books::test {

struct DataScreenPayroll : Harness {
    DataScreenPayroll() : Harness(ProgramKind::payroll) {
        payroll::set_first_run_defaults(p.employer);
        // What the main menu would have estimated.
        ui.estimates.memory_remaining = 400000;
        ui.estimates.disk_remaining = 10000000;
    }
    payroll::Payroll p{ui};

    void staff(const std::vector<payroll::EmployeeRecord>& employees) {
        for (const payroll::EmployeeRecord& e : employees) p.employees.push_back(e);
    }
    // Runs a screen on the whole script, which must end by leaving it.
    void run(void (*screen)(payroll::Payroll&), const std::string& script) {
        keys.type(script);
        screen(p);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over";
    }
    // Runs a screen until the script runs out (the screen waits for more).
    void run_until_waiting(void (*screen)(payroll::Payroll&), const std::string& script) {
        keys.type(script);
        EXPECT_THROW(screen(p), ScriptExhausted);
    }
    const payroll::EmployeeRecord& employee_at(long slot) const { return p.employees[static_cast<std::size_t>(slot)]; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < p.employees.size(); ++i) out.push_back(p.employees[i].name.str());
        return out;
    }
};

// Typed texts are padded with blanks to the field length.
inline std::string padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

}  // namespace books::test
