// show_days of the archive window over an archive.ini holding twenty years of days: each
// month shown reads the file once and looks up the days of its year and of the bill's period.
// Beside it, its chart: a month drawn, against the reading of its figures (the archive, the call
// log, the bill) that show_days does first.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/bill_status.h"
#include "core/chart_figures.h"
#include "core/meter_state.h"
#include "core/traffic_bill.h"
#include "daily_archive.h"
#include "platform/local_clock.h"
#include "ui/archive_window.h"
#include "ui/bar_chart.h"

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
        << movira::bench::daily_archive(first_year, last_year)
        << movira::bench::daily_volume(first_year, last_year);
}

struct ArchiveRig {
    QTemporaryDir directory;
    movira::core::MeterState state;
    FixedClock clock;
    std::unique_ptr<movira::ui::ArchiveWindow> window;

    explicit ArchiveRig(bool with_archive) {
        if (with_archive) write_twenty_years(directory.path());
        state.files.folder = directory.path().toStdString();
        state.bill.month_limit = 3000;
        state.bill.traffic_limit_mb = 5000;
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

// What the chart's month takes to read: the archive and its traffic, the year's figures and
// the two bills.
void BM_ReadMonthFigures(benchmark::State& state) {
    ArchiveRig rig(true);
    using namespace std::chrono;
    for (auto _ : state) {
        const auto read = movira::core::read_archive_spans(
            rig.state.files, {{sys_days(2025y / 1 / 1), sys_days(2025y / 12 / 31)},
                              {sys_days(2025y / 12 / 1), sys_days(2025y / 12 / 31)}});
        benchmark::DoNotOptimize(
            movira::core::year_figures(read.amounts, read.volume, rig.state.files, last_year));
        benchmark::DoNotOptimize(
            movira::core::bill_status(read.amounts, 3000, 1, sys_days(2025y / 12 / 31)));
        benchmark::DoNotOptimize(
            movira::core::traffic_bill(read.volume, 5000, 1, sys_days(2025y / 12 / 31)));
    }
}
BENCHMARK(BM_ReadMonthFigures)->Unit(benchmark::kMillisecond);

// The same month drawn: the chart painted whole into an image of its size, of the money or
// of the megabytes, each with its limit's lines.
void BM_DrawMonth(benchmark::State& state) {
    ArchiveRig rig(true);
    rig.window->findChild<QComboBox*>("Combo3")->setCurrentIndex(static_cast<int>(state.range(0)));
    auto& chart = *rig.window->findChild<movira::ui::BarChart*>("Chart1");
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) chart.render(&image);
}
BENCHMARK(BM_DrawMonth)->ArgName("figure")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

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
