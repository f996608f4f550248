// A minute of one link up charged per second beside the same per minute: the time of the
// watch ticks and charges of the minute, and the file replacements they make (counted by
// inotify as files renamed into place: every INI write is one).
#include <benchmark/benchmark.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <string>

#include "meter_rig.h"

namespace {

using movira::testing::local_time;
using movira::testing::MeterRig;

std::string flat_tariffs(int first_step, int step) {
    std::string text = "[phones]\r\ni=1\r\n1=1234567\r\n";
    for (const char* section : {"[tariffs_work]\r\n", "[tariffs_holiday]\r\n"}) {
        text += section;
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=1,2\r\n";
    }
    return text + "[per_call]\r\nfirst_step=" + std::to_string(first_step) +
           "\r\nstep=" + std::to_string(step) + "\r\n";
}

// Files replaced in the folder since the last call.
int writes_seen(int watch) {
    int writes = 0;
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got <= 0) return writes;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            ++writes;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

// Arg: the step in seconds (1, or 60 for the floor).
void BM_MinuteOfOneLinkUp(benchmark::State& bench) {
    const int step = static_cast<int>(bench.range(0));
    MeterRig rig(local_time(2004, 3, 10, 10));
    rig.directory.write_file("tariffs.ini", flat_tariffs(step, step));
    rig.load_files();
    rig.connections.add_entry("Provider", "1234567");
    rig.connections.connect("Provider");
    rig.advance_seconds(1);  // the call's first step
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, rig.directory.path().c_str(), IN_MOVED_TO);
    long long writes = 0;
    long long minutes = 0;
    for (auto _ : bench) {
        rig.advance_seconds(60);
        writes += writes_seen(watch);
        ++minutes;
    }
    ::close(watch);
    bench.counters["writes_per_minute"] =
        static_cast<double>(writes) / static_cast<double>(minutes);
}
// Wall time: the writes wait for the disk, which CPU time does not show.
BENCHMARK(BM_MinuteOfOneLinkUp)
    ->ArgName("step")
    ->Arg(60)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
