// One watch tick and one charged minute of the metering clock, on the test doubles; the
// start-up load of tariffs.ini beside a bare read of it.
#include <benchmark/benchmark.h>

#include <string>

#include "core/meter_files.h"
#include "daily_archive.h"
#include "fixture_file.h"
#include "meter_rig.h"
#include "storage/atomic_file.h"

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
    if (years > 0)
        rig.directory.write_file("archive.ini", movira::bench::daily_archive(2004 - years, 2003));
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

// The start-up load of tariffs.ini: the hourly tariffs alone, and behind a line of 10 MiB.
// Its floor is one bare read of the same file, which no load can do without.
std::string tariffs_text(bool long_line) {
    const std::string tariffs = movira::testing::fixture_text("core/hourly_tariffs.ini");
    return long_line ? std::string(10u << 20, 'x') + "\r\n" + tariffs : tariffs;
}

void BM_LoadTariffs(benchmark::State& bench) {
    MeterRig rig(local_time(2004, 3, 10, 10));
    rig.directory.write_file("tariffs.ini", tariffs_text(bench.range(0) != 0));
    for (auto _ : bench) {
        movira::core::load_tariffs(rig.state);
        benchmark::DoNotOptimize(rig.state.main_tariff.values.tariffs_work);
    }
}
BENCHMARK(BM_LoadTariffs)->ArgName("long_line")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LoadTariffsFloor(benchmark::State& bench) {
    MeterRig rig(local_time(2004, 3, 10, 10));
    rig.directory.write_file("tariffs.ini", tariffs_text(bench.range(0) != 0));
    const std::string path = rig.directory.file("tariffs.ini");
    for (auto _ : bench) benchmark::DoNotOptimize(movira::storage::read_whole_file(path));
}
BENCHMARK(BM_LoadTariffsFloor)->ArgName("long_line")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The settings window's "ОК": its 50 keys in one replacement of tariffs.ini, new rates each
// time so that the file is written.
void BM_SaveTariffs(benchmark::State& bench) {
    MeterRig rig(local_time(2004, 3, 10, 10));
    rig.directory.write_file("tariffs.ini", tariffs_text(bench.range(0) != 0));
    movira::core::load_tariffs(rig.state);
    movira::core::TariffValues values = rig.state.main_tariff.values;
    float rate = 0;
    for (auto _ : bench) {
        values.tariffs_work[9] = ++rate;
        movira::core::change_main_tariff(rig.state, values);
    }
}
// Wall time: the replacement waits for the disk.
BENCHMARK(BM_SaveTariffs)
    ->ArgName("long_line")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
