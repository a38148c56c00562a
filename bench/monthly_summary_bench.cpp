// `ledra --report monthly-summary` as a whole process on books at the
// record limits with a full history: the full books' month (6000
// transactions) copied into all twelve history files, 78,000 entries read.
// Against the floor, `ledra --version` (a start and an exit), the counters
// give the median wall and CPU times of each, the time above the floor
// (above_floor_ms) and the peak memory; the PDF run adds books-pdf and its
// drawing library.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/process_runs.h"
#include "sample/full_books.h"

namespace {

namespace fs = std::filesystem;
using books::bench::median_run;
using books::bench::Run;

struct FullHistory {
    fs::path dir = fs::temp_directory_path() / ("books-monthly-bench-" + std::to_string(getpid()));
    std::string books = (dir / "books").string() + "/";
    std::string ledra = std::string(BOOKS_PROGRAM_DIR) + "/ledra";
    bool ready = false;

    FullHistory() {
        fs::create_directories(dir);
        ready = books::sample::create_full_directory(books, 11).empty();
        std::error_code ec;
        for (int n = 1; ready && n <= 12; ++n)
            ready = fs::copy_file(books + "LEDRA.TRN", books + "GL" + std::to_string(n) + ".TRN", ec);
    }
    ~FullHistory() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

FullHistory& full_history() {
    static FullHistory b;
    return b;
}

void against_the_floor(benchmark::State& state, const std::vector<std::string>& arguments) {
    FullHistory& b = full_history();
    if (!b.ready) {
        state.SkipWithError("the full books could not be made");
        return;
    }
    std::vector<std::string> command{b.ledra};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back(b.books);
    Run ours, floor;
    for (auto _ : state) {
        if (!median_run(command, 31, ours) || !median_run({b.ledra, "--version"}, 31, floor)) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(ours.wall_ms / 1e3);
    }
    state.counters["summary_ms"] = ours.wall_ms;
    state.counters["summary_cpu_ms"] = ours.cpu_ms;
    state.counters["floor_ms"] = floor.wall_ms;
    state.counters["above_floor_ms"] = ours.wall_ms - floor.wall_ms;
    state.counters["peak_kb"] = static_cast<double>(ours.peak_kb);
}

void BM_MonthlySummaryProcess(benchmark::State& state) { against_the_floor(state, {"--report", "monthly-summary"}); }
BENCHMARK(BM_MonthlySummaryProcess)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MonthlySummaryPdfProcess(benchmark::State& state) {
    const std::string pdf = (full_history().dir / "summary.pdf").string();
    against_the_floor(state, {"--report", "monthly-summary", "--output", pdf});
}
BENCHMARK(BM_MonthlySummaryPdfProcess)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
