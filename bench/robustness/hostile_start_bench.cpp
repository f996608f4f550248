// From the start of the real program to its first charged minute on disk, on clean files and
// on each broken file that still lets it meter: a broken file must not slow the start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>

#include <unistd.h>

#include "hostile_files.h"
#include "platform/local_clock.h"
#include "storage/profile_file.h"

namespace movira::robustness {
namespace {

constexpr int clock_scale = 1000;  // the first watch tick 1 ms after the start
// Fine against a start of ~20 ms: at the tests' 10 ms every figure came out as 2 or 3 steps.
constexpr std::chrono::microseconds poll_step(250);

bool charged(const ProgramFolder& folder, const std::string& witness) {
    const auto today = platform::SystemClock().now();
    const std::string key = std::to_string(today.day) + "_" + std::to_string(today.month) + "_" +
                            std::to_string(today.year);
    return witness == "archive.ini"
               ? !storage::read_profile_string(folder.path(), "archive.ini", "archive", key, "")
                      .empty()
               : !storage::read_profile_string(folder.path(), "config.ini", "summa", "summa_2", "")
                      .empty();
}

void StartToFirstCharge(benchmark::State& state, const HostileFile* hostile) {
    const std::string witness =
        hostile && hostile->file == "archive.ini" ? "config.ini" : "archive.ini";
    for (auto _ : state) {
        const ProgramFolder folder;
        if (hostile) {
            prepare(folder, *hostile);
        } else {
            folder.put_program();
            folder.write("tariffs.ini", billed_tariffs());
        }
        // The files just written on disk first: the first charge's fsync would otherwise
        // wait for them too, and a 10 MiB file would be timed as its own writing.
        ::sync();
        const auto begin = std::chrono::steady_clock::now();
        const auto program = start_program(folder, clock_scale);
        if (!eventually([&] { return charged(folder, witness); }, std::chrono::seconds(30),
                        poll_step)) {
            state.SkipWithError("no charged minute");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        kill_program(*program);
    }
}

// Only the cases that meter: the others have no first charge to wait for.
void register_start(const std::string& name, const HostileFile* hostile) {
    benchmark::RegisterBenchmark(("StartToFirstCharge/" + name).c_str(), StartToFirstCharge,
                                 hostile)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    register_start("Clean", nullptr);
    for (const HostileFile& hostile : hostile_files())
        if (hostile.damage == Damage::content && hostile.meters)
            register_start(hostile.name, &hostile);
    return true;
}();

}  // namespace
}  // namespace movira::robustness
