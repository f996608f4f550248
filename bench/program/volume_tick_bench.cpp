// One watch tick of the meter with one link up, the link billed by volume beside the same link
// billed by time only: the pppd service on kernel notices over a copy of a fixture tree, the
// program's own dial-up connections, the metering clock on the simulated clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialup/ppp_service.h"
#include "meter_rig.h"
#include "program/dialup_connections.h"
#include "temporary_directory.h"

namespace {

using movira::testing::local_time;
using movira::testing::MeterRig;

std::string tariffs(bool by_volume) {
    std::string text = "[phones]\r\ni=1\r\n1=5551234\r\n";
    for (const char* section : {"[tariffs_work]\r\n", "[tariffs_holiday]\r\n"}) {
        text += section;
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=1,2\r\n";
    }
    return by_volume ? text + "[volume]\r\nprice=2\r\nstep_kb=100\r\n" : text;
}

void write_count(const std::filesystem::path& path, unsigned long long count) {
    std::ofstream(path) << count << '\n';
}

// Arg: 0 billed by time only, 1 by volume with no traffic, 2 by volume with 1 KiB a tick (the
// counters' rewrite between ticks, which the kernel does for free, is left out of the time).
void BM_TickOneLinkUp(benchmark::State& bench) {
    const int kind = static_cast<int>(bench.range(0));
    movira::testing::TemporaryDirectory root;
    std::filesystem::copy(std::string(MOVIRA_FIXTURES) + "/dialup/pon_provider", root.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path statistics =
        std::filesystem::path(root.path()) / "sys/class/net/ppp0/statistics";
    std::filesystem::create_directories(statistics);
    write_count(statistics / "rx_bytes", 0);
    write_count(statistics / "tx_bytes", 0);
    movira::dialup::PppService service(root.path());
    movira::DialupConnections connections(service, root.path());
    MeterRig rig(local_time(2004, 3, 10, 10), connections);
    rig.directory.write_file("tariffs.ini", tariffs(kind > 0));
    rig.load_files();
    rig.advance_seconds(2);  // the call begun, its counters opened
    unsigned long long received = 0;
    for (auto _ : bench) {
        if (kind == 2) {
            bench.PauseTiming();
            write_count(statistics / "rx_bytes", received += 1024);
            bench.ResumeTiming();
        }
        rig.advance_seconds(1);
    }
    benchmark::DoNotOptimize(rig.state.counters.sum_connection);
}
BENCHMARK(BM_TickOneLinkUp)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
