#include "bench/process_runs.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace books::bench {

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

bool median_run(const std::vector<std::string>& command, int times, Run& median,
                const std::function<void()>& before_each) {
    std::vector<double> wall, cpu;
    median.peak_kb = 0;
    for (int i = 0; i < times; ++i) {
        if (before_each) before_each();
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

void comparison_counters(benchmark::State& state, const Run& ours, const Run& theirs, const std::string& their_name) {
    state.counters["ledra_ms"] = ours.wall_ms;
    state.counters[their_name + "_ms"] = theirs.wall_ms;
    state.counters["ratio_wall"] = theirs.wall_ms / ours.wall_ms;
    state.counters["ratio_cpu"] = theirs.cpu_ms / ours.cpu_ms;
    state.counters["best_ratio_wall"] = theirs.best_wall_ms / ours.best_wall_ms;
    state.counters["ledra_peak_kb"] = static_cast<double>(ours.peak_kb);
}

}  // namespace books::bench
