// show_days of the archive window over an archive.ini holding twenty years of days: each
// month shown reads 31 keys, each read opening and searching the whole file anew.
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/meter_state.h"
#include "daily_archive.h"
#include "platform/local_clock.h"
#include "ui/archive_window.h"

namespace {

using movira::platform::LocalTime;

constexpr int first_year = 2006;
constexpr int last_year = 2025;

class FixedClock final : public movira::platform::Clock {
public:
    LocalTime now() const override { return {last_year, 12, 31, 23, 59, 0, 4}; }
};

void write_twenty_years(const QString& directory) {
    std::ofstream(directory.toStdString() + "/archive.ini", std::ios::binary)
        << movira::bench::daily_archive(first_year, last_year);
}

struct ArchiveRig {
    QTemporaryDir directory;
    movira::core::MeterState state;
    FixedClock clock;
    std::unique_ptr<movira::ui::ArchiveWindow> window;

    explicit ArchiveRig(bool with_archive) {
        if (with_archive) write_twenty_years(directory.path());
        state.files.folder = directory.path().toStdString();
        window = std::make_unique<movira::ui::ArchiveWindow>(state, clock);
    }

    void select(int year, int month) {
        window->findChild<QComboBox*>("Combo2")->setCurrentText(QString::number(year));
        window->findChild<QComboBox*>("Combo1")->setCurrentIndex(month - 1);
    }
};

// The month the window opens on, whose keys stand at the end of the file.
void BM_ShowDaysLastMonth(benchmark::State& state) {
    ArchiveRig rig(true);
    for (auto _ : state) rig.window->show_days();
    state.SetItemsProcessed(state.iterations() * 31);
}
BENCHMARK(BM_ShowDaysLastMonth)->Unit(benchmark::kMillisecond);

// The oldest month, whose keys stand at the start.
void BM_ShowDaysFirstMonth(benchmark::State& state) {
    ArchiveRig rig(true);
    rig.select(first_year, 1);
    for (auto _ : state) rig.window->show_days();
    state.SetItemsProcessed(state.iterations() * 31);
}
BENCHMARK(BM_ShowDaysFirstMonth)->Unit(benchmark::kMillisecond);

// No archive.ini at all: what the labels cost by themselves.
void BM_ShowDaysWithoutArchive(benchmark::State& state) {
    ArchiveRig rig(false);
    for (auto _ : state) rig.window->show_days();
}
BENCHMARK(BM_ShowDaysWithoutArchive)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
