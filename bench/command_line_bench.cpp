// Whole processes on books at the record limits (800 accounts, 6000
// transactions): `ledra --report balance-sheet` against `ledger balance`
// and `ledra --report general-ledger` against `ledger register` on the
// journal ledra exports, each with its output thrown away. The counters
// give the median wall-clock and CPU time of each program, how many times
// faster ledra is (ratio_wall, ratio_cpu; best_ratio_wall compares the
// fastest runs, which a busy machine disturbs least) and ledra's peak
// memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "sample/full_books.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    double wall_ms = 0, cpu_ms = 0;
    double best_wall_ms = 0;  // of several runs
    long peak_kb = 0;
};

// Runs the program with its output to /dev/null; false when it failed.
bool run_once(const std::vector<std::string>& command, Run& run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    run.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    run.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peak_kb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The median wall and CPU times of `times` runs, the shortest wall time
// and the largest peak.
bool median_run(const std::vector<std::string>& command, int times, Run& median) {
    std::vector<double> wall, cpu;
    median.peak_kb = 0;
    for (int i = 0; i < times; ++i) {
        Run r;
        if (!run_once(command, r)) return false;
        wall.push_back(r.wall_ms);
        cpu.push_back(r.cpu_ms);
        median.peak_kb = std::max(median.peak_kb, r.peak_kb);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    median.wall_ms = wall[wall.size() / 2];
    median.best_wall_ms = wall.front();
    median.cpu_ms = cpu[cpu.size() / 2];
    return true;
}

// The full books and their journal, made once.
struct FullBooks {
    fs::path dir = fs::temp_directory_path() / ("books-process-bench-" + std::to_string(getpid()));
    std::string books = (dir / "books").string(), journal = (dir / "books.journal").string();
    std::string ledra = std::string(BOOKS_PROGRAM_DIR) + "/ledra";
    bool ready = false;

    FullBooks() {
        fs::create_directories(dir);
        Run r;
        ready = books::sample::create_full_directory(books, 11).empty() &&
                run_once({ledra, "--export", "journal", "--output", journal, books}, r);
    }
    ~FullBooks() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

FullBooks& full_books() {
    static FullBooks b;
    return b;
}

void compare(benchmark::State& state, const char* report, const char* ledger_command) {
    FullBooks& b = full_books();
    if (!b.ready) {
        state.SkipWithError("the full books or their journal could not be made");
        return;
    }
    Run ours, theirs;
    for (auto _ : state) {
        if (!median_run({b.ledra, "--report", report, b.books}, 41, ours) ||
            !median_run({"ledger", "-f", b.journal, ledger_command}, 5, theirs)) {
            state.SkipWithError("a run failed (is ledger installed?)");
            return;
        }
        state.SetIterationTime(ours.wall_ms / 1e3);
    }
    state.counters["ledra_ms"] = ours.wall_ms;
    state.counters["ledger_ms"] = theirs.wall_ms;
    state.counters["ratio_wall"] = theirs.wall_ms / ours.wall_ms;
    state.counters["ratio_cpu"] = theirs.cpu_ms / ours.cpu_ms;
    state.counters["best_ratio_wall"] = theirs.best_wall_ms / ours.best_wall_ms;
    state.counters["ledra_peak_kb"] = static_cast<double>(ours.peak_kb);
}

void BM_BalanceSheetProcessVsLedgerBalance(benchmark::State& state) { compare(state, "balance-sheet", "balance"); }
BENCHMARK(BM_BalanceSheetProcessVsLedgerBalance)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GeneralLedgerProcessVsLedgerRegister(benchmark::State& state) {
    compare(state, "general-ledger", "register");
}
BENCHMARK(BM_GeneralLedgerProcessVsLedgerRegister)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
