// `movira --report --calls` over a log of 10,000 and of 1,000,000 calls beside awk summing
// the same log's amounts: wall time and the peak memory of each process. The log is one call
// every ten minutes up to the end of the reported month, so the month holds the same calls
// in both logs and only the length of the log differs: a reader that held the file would
// show it in its memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "temporary_directory.h"

extern char** environ;

namespace {

using namespace std::chrono;

// A folder holding a copy of the program, whose files are then the ones beside it, and a
// log of `lines` calls ending on 31 December 2026.
class LogFolder final {
public:
    explicit LogFolder(long lines) {
        std::error_code error;
        std::filesystem::create_hard_link(MOVIRA_PROGRAM, program(), error);
        if (error) std::filesystem::copy_file(MOVIRA_PROGRAM, program());
        std::ofstream log(directory_.file("calls.csv"), std::ios::binary);
        log << "start,end,link,number,minutes,amount\n";
        const sys_seconds last = sys_days(2026y / December / 31) + hours(23) + minutes(50);
        for (long i = lines - 1; i >= 0; --i) {
            const sys_seconds start = last - minutes(10) * i + seconds(1);
            const bool home = i % 7 == 0;  // a name that has to be quoted now and then
            log << line(start, home ? "\"Дом, модем\"" : "Provider", i % 9 + 1);
        }
    }

    std::string program() const { return directory_.file("movira"); }
    std::string log() const { return directory_.file("calls.csv"); }

private:
    static std::string line(sys_seconds start, const char* link, long minutes_paid) {
        const auto moment = [](sys_seconds t) {
            const sys_days day = floor<days>(t);
            const year_month_day date(day);
            const hh_mm_ss time(t - day);
            char text[64];
            std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld",
                          static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()),
                          static_cast<long>(time.hours().count()),
                          static_cast<long>(time.minutes().count()),
                          static_cast<long>(time.seconds().count()));
            return std::string(text);
        };
        char amount[32];
        std::snprintf(amount, sizeof amount, "%ld.%02ld", minutes_paid * 3 / 2,
                      minutes_paid % 2 * 50);
        return moment(start) + ',' + moment(start + minutes(minutes_paid) - seconds(2)) + ',' +
               link + ",1234567," + std::to_string(minutes_paid) + ',' + amount + '\n';
    }

    const movira::testing::TemporaryDirectory directory_;
};

const LogFolder& folder(long lines) {
    static std::map<long, std::unique_ptr<LogFolder>> folders;
    auto& made = folders[lines];
    if (!made) made = std::make_unique<LogFolder>(lines);
    return *made;
}

// Runs the command with its output thrown away: its wall time in seconds and its peak
// resident memory in KiB; a time below 0 when it failed.
std::pair<double, long> run(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto begin = steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {-1, 0};
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return {-1, 0};
    const double elapsed = duration<double>(steady_clock::now() - begin).count();
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {passed ? elapsed : -1, usage.ru_maxrss};
}

void measure(benchmark::State& state, const std::vector<std::string>& words) {
    long peak = 0;
    for (auto _ : state) {
        const auto [elapsed, kib] = run(words);
        if (elapsed < 0) {
            state.SkipWithError("the command failed");
            break;
        }
        state.SetIterationTime(elapsed);
        peak = std::max(peak, kib);
    }
    state.counters["peak_kib"] = static_cast<double>(peak);
}

void BM_ReportCalls(benchmark::State& state) {
    const LogFolder& log = folder(state.range(0));
    measure(state, {log.program(), "--report", "--calls", "2026-12"});
}

void BM_AwkSum(benchmark::State& state) {
    const LogFolder& log = folder(state.range(0));
    measure(state, {"/usr/bin/awk", "-F,", "{ sum += $6 } END { print sum }", log.log()});
}

// Both over the same two logs, timed as whole processes.
void over_both_logs(benchmark::internal::Benchmark* bench) {
    bench->ArgName("lines")->Arg(10'000)->Arg(1'000'000)->UseManualTime()->Iterations(5)->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_ReportCalls)->Apply(over_both_logs);
BENCHMARK(BM_AwkSum)->Apply(over_both_logs);

}  // namespace
