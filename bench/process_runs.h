// Timing whole processes for the comparisons with other programs: one run
// with its output thrown away, and the median of several.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace books::bench {

struct Run {
    double wall_ms = 0, cpu_ms = 0;
    double best_wall_ms = 0;  // of several runs
    long peak_kb = 0;
};

// Runs the program with its output to /dev/null; false when it failed.
bool run_once(const std::vector<std::string>& command, Run& run);

// The median wall and CPU times of `times` runs, the shortest wall time
// and the largest peak; `before_each` (untimed) sets up each run.
bool median_run(const std::vector<std::string>& command, int times, Run& median,
                const std::function<void()>& before_each = {});

// The counters of a comparison: ledra's and the other program's wall
// times (`their_name`_ms), the wall and CPU ratios, the ratio of the best
// runs and ledra's peak memory.
void comparison_counters(benchmark::State& state, const Run& ours, const Run& theirs, const std::string& their_name);

}  // namespace books::bench
