// The profile layer against its floor (the bare file work it cannot avoid) and against
// QSettings doing the same accesses. Every access opens its file anew, as in the program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/meter_files.h"
#include "core/meter_state.h"
#include "daily_archive.h"
#include "storage/number_text.h"
#include "storage/profile_file.h"
#include "temporary_directory.h"

namespace {

using movira::core::archive_key;
using movira::storage::read_profile_string;
using movira::storage::single_to_text;

constexpr int first_year = 2005;
constexpr int last_year = 2024;  // 20 years of daily keys

void put_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two directories holding the same archive.ini and config.ini: one for our layer and the
// floor, one for QSettings, whose writes change the file's form.
class Files final {
    const movira::testing::TemporaryDirectory root_;  // first: the two folders live in it

public:
    Files() : ours(root_.file("ours")), qt(root_.file("qt")) {
        const std::string archive = movira::bench::daily_archive(first_year, last_year);
        const std::string config =
            "[summa]\r\nsumma_2=12,5\r\nsumma_3=340,75\r\n[calendar]\r\nday=31\r\nmonth=12\r\nyear="
            "2024\r\n";
        for (const auto& dir : {ours, qt}) {
            std::filesystem::create_directory(dir);
            put_file(dir + "/archive.ini", archive);
            put_file(dir + "/config.ini", config);
        }
        archive_size = archive.size();
    }

    const std::string ours;
    const std::string qt;
    std::size_t archive_size = 0;
};

const Files& files() {
    static const Files instance;
    return instance;
}

// The month the archive window shows: December 2024, the last keys of the file, or June
// 2014, half-way.
struct Month {
    int month;
    int year;
};

Month month_of(const benchmark::State& state) {
    return state.range(0) == 0 ? Month{12, 2024} : Month{6, 2014};
}

void set_month_label(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "last month (12.2024)" : "middle month (6.2014)");
}

// --- one month of the archive window: 31 keys ---

void MonthRead(benchmark::State& state) {
    const Month m = month_of(state);
    for (auto _ : state) {
        for (int day = 1; day <= 31; ++day) {
            benchmark::DoNotOptimize(read_profile_string(files().ours, "archive.ini", "archive",
                                                         archive_key(day, m.month, m.year), ""));
        }
    }
    set_month_label(state);
}
BENCHMARK(MonthRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::string whole_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(fd, &status);
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t got = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

void MonthReadFloor(benchmark::State& state) {
    const std::string path = files().ours + "/archive.ini";
    for (auto _ : state) {
        for (int day = 1; day <= 31; ++day) benchmark::DoNotOptimize(whole_file(path));
    }
    state.SetLabel("31 whole-file reads, nothing parsed");
}
BENCHMARK(MonthReadFloor)->Unit(benchmark::kMicrosecond);

void MonthReadQSettings(benchmark::State& state) {
    const Month m = month_of(state);
    const QString path = QString::fromStdString(files().qt + "/archive.ini");
    for (auto _ : state) {
        for (int day = 1; day <= 31; ++day) {
            QSettings settings(path, QSettings::IniFormat);
            benchmark::DoNotOptimize(settings.value(
                QString::fromStdString("archive/" + archive_key(day, m.month, m.year))));
        }
    }
    set_month_label(state);
}
BENCHMARK(MonthReadQSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- one charged minute: today's archive key, then the counters of config.ini ---

// A charged minute on 31 December 2024: the day's archive key, then the counters.
movira::core::MeterState minute_state(long minute) {
    movira::core::MeterState state;
    state.files = {files().ours, ','};
    state.counters.sum_today = static_cast<float>(minute % 100000) / 4;
    state.counters.sum_month = state.counters.sum_today + 340.75F;
    state.counters.saved_day = 31;
    state.counters.saved_month = 12;
    state.counters.saved_year = 2024;
    return state;
}

constexpr movira::platform::LocalTime minute_time{2024, 12, 31, 12, 0, 0, 3};

void ChargedMinute(benchmark::State& state) {
    long minute = 0;
    for (auto _ : state) {
        const movira::core::MeterState meter = minute_state(++minute);
        movira::core::write_archive_entry(meter, minute_time, meter.counters.sum_today);
        movira::core::save_counters(meter);
    }
    state.SetLabel("archive key, then the counters in one replacement; 20-year archive");
}
BENCHMARK(ChargedMinute)->Unit(benchmark::kMicrosecond);

void replace_with_same_bytes(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".floor";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
}

void ChargedMinuteFloor(benchmark::State& state) {
    const std::string archive = files().ours + "/archive.ini";
    const std::string config = files().ours + "/config.ini";
    const std::string archive_bytes = whole_file(archive);
    const std::string config_bytes = whole_file(config);
    for (auto _ : state) {
        replace_with_same_bytes(archive, archive_bytes);
        replace_with_same_bytes(config, config_bytes);
    }
    state.SetLabel("2 x (write same bytes to a temporary, fsync, rename)");
}
BENCHMARK(ChargedMinuteFloor)->Unit(benchmark::kMicrosecond);

void ChargedMinuteQSettings(benchmark::State& state) {
    long minute = 0;
    for (auto _ : state) {
        const QString amount =
            QString::fromStdString(single_to_text(static_cast<float>(++minute % 100000) / 4, ','));
        {
            QSettings archive(QString::fromStdString(files().qt + "/archive.ini"),
                              QSettings::IniFormat);
            archive.setValue(QStringLiteral("archive/31_12_2024"), amount);
        }
        QSettings config(QString::fromStdString(files().qt + "/config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("summa/summa_2"), amount);
        config.setValue(QStringLiteral("summa/summa_3"), amount);
        config.setValue(QStringLiteral("calendar/day"), QStringLiteral("31"));
        config.setValue(QStringLiteral("calendar/month"), QStringLiteral("12"));
        config.setValue(QStringLiteral("calendar/year"), QStringLiteral("2024"));
    }
    state.SetLabel("the same keys, one fresh QSettings per file");
}
BENCHMARK(ChargedMinuteQSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
