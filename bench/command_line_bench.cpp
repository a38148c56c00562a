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

#include "bench/process_runs.h"
#include "sample/full_books.h"

namespace {

namespace fs = std::filesystem;
using books::bench::median_run;
using books::bench::Run;
using books::bench::run_once;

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
    comparison_counters(state, ours, theirs, "ledger");
}

void BM_BalanceSheetProcessVsLedgerBalance(benchmark::State& state) { compare(state, "balance-sheet", "balance"); }
BENCHMARK(BM_BalanceSheetProcessVsLedgerBalance)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GeneralLedgerProcessVsLedgerRegister(benchmark::State& state) {
    compare(state, "general-ledger", "register");
}
BENCHMARK(BM_GeneralLedgerProcessVsLedgerRegister)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
