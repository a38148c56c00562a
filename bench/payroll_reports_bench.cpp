// The payroll's longest reports on a full payroll (1000 employees, 1000
// checks in the period and nine history files of 1000 checks): the payroll
// ledger, which looks at every check for every employee, the history of
// every employee, and the quarterly summary over all the files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/printer.h"
#include "common/record_file.h"
#include "common/ui.h"
#include "payroll/employee_history.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_ledger.h"
#include "payroll/payroll_routines.h"
#include "payroll/quarterly_summary.h"

namespace {

using namespace books;
using namespace books::payroll;

// Print jobs go nowhere.
class NullPrinter : public bench::QuietPlatform {
public:
    std::string setting(const std::string& name) override { return name == printer_setting ? "/dev/null" : ""; }
};

struct FullPayroll {
    Console con;
    bench::AnswerKeys keys;
    NullPrinter platform;
    Ui ui{con, keys, platform, ProgramKind::payroll};
    Payroll p{ui};
    std::filesystem::path dir, old_cwd = std::filesystem::current_path();

    explicit FullPayroll(std::string answers) : keys(std::move(answers)) {
        dir = std::filesystem::temp_directory_path() / "books-bench-payroll-reports";
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        ui.settings.data_path = dir.string() + "/";
        set_first_run_defaults(p.employer);
        p.report_date = "4/30/91";
        for (int i = 0; i < 1000; ++i) {
            EmployeeRecord e = EmployeeRecord::blank();
            e.name = "Employee " + std::to_string(i);
            e.ssn = "123456789";
            for (std::size_t k = 0; k < total_slots; ++k) e.year_to_date[k] = e.quarter_to_date[k] = 100.0 * static_cast<double>(k + 1);
            p.employees.push_back(e);
        }
        for (int i = 0; i < 1000; ++i) p.checks.push_back(check_of(i));
    }
    ~FullPayroll() {
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }

    CheckRecord check_of(int i) const {
        CheckRecord c = CheckRecord::blank();
        c.employee_name = p.employees[static_cast<std::size_t>(1 + (i * 7) % 1000)].name;
        c.check_number = std::to_string(1000 + i);
        c.month = 4;
        c.day = 12;
        c.year = 91;
        for (std::size_t k = 0; k < check_slots; ++k) c.amounts[k] = 10.0 * static_cast<double>(k + 1);
        return c;
    }

    void history_files() {
        const auto bytes = record_bytes(std::span(p.checks).subspan(1));
        for (int n = 1; n <= p.params.history_file_count; ++n)
            (void)write_file_atomic(history_check_file_name(p, n), bytes);
    }
};

void BM_PayrollLedger(benchmark::State& state) {
    FullPayroll f("\r");
    for (auto _ : state) print_payroll_ledger(f.p);
}
BENCHMARK(BM_PayrollLedger)->Unit(benchmark::kMillisecond);

void BM_EmployeeHistoryOfAll(benchmark::State& state) {
    // All employees, to the file history.txt with headings.
    FullPayroll f("AFhistory.txt\rn");
    f.history_files();
    for (auto _ : state) print_employee_history(f.p);
}
BENCHMARK(BM_EmployeeHistoryOfAll)->Unit(benchmark::kMillisecond);

void BM_QuarterlySummary(benchmark::State& state) {
    // The history files a month apart from January (PR9.PRC) to September,
    // the period in October: every quarter has checks. Each run reads the
    // nine files as the command line does.
    FullPayroll f("");
    for (int n = 1; n <= f.p.params.history_file_count; ++n) {
        std::vector<CheckRecord> checks(f.p.checks.begin() + 1, f.p.checks.end());
        for (CheckRecord& c : checks) c.month = static_cast<std::uint8_t>(10 - n);
        (void)write_file_atomic(history_check_file_name(f.p, n), record_bytes(std::span(checks)));
    }
    for (std::size_t i = 1; i < f.p.checks.size(); ++i) f.p.checks[i].month = 10;
    for (auto _ : state) {
        f.p.report.open_memory(false);
        benchmark::DoNotOptimize(write_quarterly_summary(f.p));
        (void)f.p.report.close();
    }
}
BENCHMARK(BM_QuarterlySummary)->Unit(benchmark::kMillisecond);

}  // namespace
