// What NetworkManager's links cost the program. A tick over both services beside a tick
// over pppd's alone, the floor; and one round of questions to the daemon, the work that a
// change of its links costs (and that asking once a second would cost every second).
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dialup/combined_service.h"
#include "dialup/ppp_service.h"
#include "mock_network_manager.h"
#include "networkmanager/dial_links.h"
#include "networkmanager/network_manager_source.h"
#include "platform/text_chars.h"

namespace {

using namespace movira;

const std::string kTwoPppdLinks = std::string(MOVIRA_FIXTURES) + "/dialup/two_links";

// What the metering clock asks on every tick that may have news.
std::size_t tick(dialup::DialupService& service) {
    std::size_t digits = 0;
    for (const dialup::Link& link : service.links())
        if (const auto number = service.number(link.entry_name))
            digits += platform::digits_only(number->text).size();
    return digits;
}

void BM_TickPppdAlone(benchmark::State& state) {
    dialup::PppService pppd(kTwoPppdLinks);
    for (auto _ : state) benchmark::DoNotOptimize(tick(pppd));
}
BENCHMARK(BM_TickPppdAlone);

void BM_TickWithNetworkManager(benchmark::State& state) {
    dialup::PppService pppd(kTwoPppdLinks);
    networkmanager::DialLinks network_manager;
    network_manager.replace({{0x80000001, "МТС", "+7 (495) 123-45-67", "ppp7", true, ""}});
    dialup::CombinedService both(network_manager, pppd);
    for (auto _ : state) benchmark::DoNotOptimize(tick(both));
}
BENCHMARK(BM_TickWithNetworkManager);

// From a change the daemon signals to the new list, with one gsm link up. CPU time is the
// program's (all its threads), not the daemon's.
void BM_QuestionRound(benchmark::State& state) {
    int argc = 1;
    char name[] = "network_manager_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    testing::PrivateBus bus;
    testing::MockNetworkManager daemon(bus);
    const QString modem =
        daemon.add_modem("modem0", "ppp0", "/org/freedesktop/ModemManager1/Modem/0");
    const QString active =
        daemon.activate(modem, daemon.add_connection(testing::gsm_settings("МТС", "*99#", "")),
                        testing::MockNetworkManager::kActivated);
    networkmanager::NetworkManagerSource source(bus.connect("bench"));
    int rounds = 0;
    QObject::connect(&source, &networkmanager::NetworkManagerSource::links_asked,
                     [&rounds] { ++rounds; });
    testing::spin_until([&] { return !source.links().empty(); });

    const auto calls_before = source.calls_sent();
    for (auto _ : state) {
        const int before = rounds;
        daemon.set_state(active, testing::MockNetworkManager::kActivated);
        testing::spin_until([&] { return rounds > before; });
    }
    state.counters["calls_per_round"] = benchmark::Counter(
        static_cast<double>(source.calls_sent() - calls_before) / state.iterations());
}
BENCHMARK(BM_QuestionRound)->MeasureProcessCPUTime()->UseRealTime()->Iterations(50);

}  // namespace
