// Loading and saving a full payroll (1000 employees, 1000 checks).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/ui.h"
#include "payroll/payroll_files.h"

namespace {

using namespace books;
using namespace books::payroll;

struct FullPayroll {
    Console con;
    bench::NoKeys keys;
    bench::QuietPlatform platform;
    Ui ui{con, keys, platform, ProgramKind::payroll};
    Payroll p{ui};
    std::string dir;

    FullPayroll() {
        dir = (std::filesystem::temp_directory_path() / "books-bench-payroll/").string();
        std::filesystem::create_directories(dir);
        ui.settings.data_path = dir;
        set_file_names(p);
        set_first_run_defaults(p.employer);
        for (int i = 0; i < 1000; ++i) {
            EmployeeRecord e = EmployeeRecord::blank();
            e.name = "Employee " + std::to_string(i);
            e.pay_rate = 10 + i % 20;
            p.employees.push_back(e);
            CheckRecord c = CheckRecord::blank();
            c.employee_name = e.name;
            c.check_number = std::to_string(1000 + i);
            p.checks.push_back(c);
        }
    }
    ~FullPayroll() { std::filesystem::remove_all(dir); }
};

void BM_SavePayroll(benchmark::State& state) {
    FullPayroll f;
    for (auto _ : state) {
        save_books(f.p);
    }
}
BENCHMARK(BM_SavePayroll)->Unit(benchmark::kMicrosecond);

void BM_LoadPayroll(benchmark::State& state) {
    FullPayroll f;
    save_books(f.p);
    for (auto _ : state) {
        load_employees(f.p);
        load_checks(f.p);
        benchmark::DoNotOptimize(f.p.employees.size());
    }
}
BENCHMARK(BM_LoadPayroll)->Unit(benchmark::kMicrosecond);

}  // namespace
