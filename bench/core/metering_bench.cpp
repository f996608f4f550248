// One watch tick and one charged minute of the metering clock, on the test doubles.
#include <benchmark/benchmark.h>

#include <string>

#include "daily_archive.h"
#include "fixture_file.h"
#include "meter_rig.h"

namespace {

using movira::testing::local_time;
using movira::testing::MeterRig;

void prepare(MeterRig& rig) {
    rig.directory.write_file("tariffs.ini",
                             movira::testing::fixture_text("core/hourly_tariffs.ini"));
    rig.load_files();
    rig.connections.add_entry("Neighbour", "5550000");
    rig.connections.add_entry("Provider", "1234567");
}

// An archive.ini of the given number of years of daily keys, ending before the clock's day.
void write_archive(MeterRig& rig, int years) {
    if (years > 0) rig.directory.write_file("archive.ini", movira::bench::daily_archive(2004 - years, 2003));
}

void BM_WatchTickNoConnection(benchmark::State& bench) {
    MeterRig rig(local_time(2004, 3, 10, 10));
    prepare(rig);
    for (auto _ : bench) rig.meter.watch_tick();
}
BENCHMARK(BM_WatchTickNoConnection);

// An unbilled connection listed first, so both entries are looked up on every tick.
void BM_WatchTickTwoConnections(benchmark::State& bench) {
    MeterRig rig(local_time(2004, 3, 10, 10));
    prepare(rig);
    rig.connections.connect("Neighbour");
    rig.connections.connect("Provider");
    rig.meter.watch_tick();  // the first minute; later ticks only keep the timer going
    for (auto _ : bench) rig.meter.watch_tick();
}
BENCHMARK(BM_WatchTickTwoConnections);

// The rate, the roll-over, the additions and the six file writes of a charged minute.
void BM_ChargeTick(benchmark::State& bench) {
    MeterRig rig(local_time(2004, 3, 10, 10));
    prepare(rig);
    write_archive(rig, static_cast<int>(bench.range(0)));
    rig.meter.charge_tick();
    for (auto _ : bench) rig.meter.charge_tick();
}
// Wall time: the writes wait for the disk, which CPU time does not show.
BENCHMARK(BM_ChargeTick)->Arg(0)->Arg(20)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
