// The profile layer against its floor (the bare file work it cannot avoid) and against
// QSettings doing the same accesses. Every access opens its file anew, as in the program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/civil_date.h"
#include "storage/number_text.h"
#include "storage/profile_file.h"

namespace {

using movira::storage::read_profile_string;
using movira::storage::single_to_text;
using movira::storage::write_profile_string;

constexpr int first_year = 2005;
constexpr int last_year = 2024;  // 20 years of daily keys

std::string archive_key(int day, int month, int year) {
    return std::to_string(day) + "_" + std::to_string(month) + "_" + std::to_string(year);
}

void put_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two directories holding the same archive.ini and config.ini: one for our layer and the
// floor, one for QSettings, whose writes change the file's form.
class Files final {
public:
    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "movira-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        ours = root_ + "/ours";
        qt = root_ + "/qt";
        std::string archive = "[archive]\r\n";
        for (int year = first_year; year <= last_year; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= movira::platform::days_in_month(year, month); ++day) {
                    const auto amount = static_cast<float>((day * 37 + month * 11 + year) % 500) / 4;
                    archive += archive_key(day, month, year) + "=" + single_to_text(amount, ',') + "\r\n";
                }
            }
        }
        const std::string config = "[summa]\r\nsumma_2=12,5\r\nsumma_3=340,75\r\n[calendar]\r\nday=31\r\nmonth=12\r\nyear=2024\r\n";
        for (const auto& dir : {ours, qt}) {
            std::filesystem::create_directory(dir);
            put_file(dir + "/archive.ini", archive);
            put_file(dir + "/config.ini", config);
        }
        archive_size = archive.size();
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string ours;
    std::string qt;
    std::size_t archive_size = 0;

private:
    std::string root_;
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
            benchmark::DoNotOptimize(
                read_profile_string(files().ours, "archive.ini", "archive", archive_key(day, m.month, m.year), ""));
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
            benchmark::DoNotOptimize(
                settings.value(QString::fromStdString("archive/" + archive_key(day, m.month, m.year))));
        }
    }
    set_month_label(state);
}
BENCHMARK(MonthReadQSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- one charged minute: today's archive key, then the counters of config.ini ---

struct Write {
    const char* file;
    const char* section;
    const char* key;
};

// The amounts change every minute; the date keys keep their value all day.
constexpr Write minute_writes[] = {
    {"archive.ini", "archive", "31_12_2024"}, {"config.ini", "summa", "summa_2"},
    {"config.ini", "summa", "summa_3"},       {"config.ini", "calendar", "day"},
    {"config.ini", "calendar", "month"},      {"config.ini", "calendar", "year"},
};

std::string minute_value(const Write& w, long minute) {
    const std::string key = w.key;
    if (key == "day") return "31";
    if (key == "month") return "12";
    if (key == "year") return "2024";
    return single_to_text(static_cast<float>(minute % 100000) / 4, ',');
}

void ChargedMinute(benchmark::State& state) {
    long minute = 0;
    for (auto _ : state) {
        ++minute;
        for (const Write& w : minute_writes) {
            write_profile_string(files().ours, w.file, w.section, w.key, minute_value(w, minute));
        }
    }
    state.SetLabel("6 writes, 20-year archive");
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
        for (int i = 0; i < 5; ++i) replace_with_same_bytes(config, config_bytes);
    }
    state.SetLabel("6 x (write same bytes to a temporary, fsync, rename)");
}
BENCHMARK(ChargedMinuteFloor)->Unit(benchmark::kMicrosecond);

void ChargedMinuteQSettings(benchmark::State& state) {
    long minute = 0;
    for (auto _ : state) {
        ++minute;
        for (const Write& w : minute_writes) {
            QSettings settings(QString::fromStdString(files().qt + "/" + w.file), QSettings::IniFormat);
            settings.setValue(QString::fromStdString(std::string(w.section) + "/" + w.key),
                              QString::fromStdString(minute_value(w, minute)));
        }
    }
    state.SetLabel("6 writes, fresh QSettings each");
}
BENCHMARK(ChargedMinuteQSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
