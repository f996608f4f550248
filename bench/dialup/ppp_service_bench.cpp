// One tick of the watch on the Linux service, beside the floor: the same file reads done
// bare, with no parsing.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialup/ppp_service.h"
#include "platform/text_chars.h"

namespace {

using namespace movira::dialup;

std::string tree(const char* name) { return std::string(MOVIRA_FIXTURES) + "/dialup/" + name; }

// What the metering clock asks on every tick that may have news.
std::size_t tick(DialupService& service) {
    std::size_t digits = 0;
    for (const Link& link : service.links())
        if (const auto number = service.number(link.entry_name))
            digits += movira::platform::digits_only(number->text).size();
    return digits;
}

struct Read {
    enum class Kind { folder, file, status };
    std::string path;
    Kind kind;
};

// The reads of a tick that scans with nothing changed: its one scan lists the pid folders,
// reads the pid files and the interfaces, and checks by stat that the files each pid's
// number came from are those it read before (the process folder stands for its proc/ files).
std::vector<Read> tick_reads(const std::string& root, bool two_links) {
    std::vector<Read> reads;
    const auto add = [&](Read::Kind kind, std::initializer_list<const char*> paths) {
        for (const char* path : paths) reads.push_back({root + "/" + path, kind});
    };
    add(Read::Kind::folder, {"run", "run/pppd"});
    if (!two_links) return reads;
    add(Read::Kind::file,
        {"run/ppp-Работа.pid", "run/ppp0.pid", "sys/class/net/ppp0/type",
         "sys/class/net/ppp0/flags", "sys/class/net/ppp1/type", "sys/class/net/ppp1/flags"});
    add(Read::Kind::status,
        {"proc/1801", "etc/ppp/options", "etc/ppp/peers/provider", "etc/chatscripts/pap",
         "proc/1802", "etc/ppp/options", "etc/chatscripts/work"});
    return reads;
}

std::size_t read_bare(const Read& read) {
    std::size_t bytes = 0;
    if (read.kind == Read::Kind::folder) {
        DIR* folder = opendir(read.path.c_str());
        if (folder == nullptr) return 0;
        while (const dirent* entry = readdir(folder)) bytes += entry->d_reclen;
        closedir(folder);
        return bytes;
    }
    if (read.kind == Read::Kind::status) {
        struct stat status {};
        return ::stat(read.path.c_str(), &status) == 0 ? static_cast<std::size_t>(status.st_size)
                                                       : 0;
    }
    const int file = open(read.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char chunk[4096];
    for (ssize_t got; (got = ::read(file, chunk, sizeof chunk)) > 0;)
        bytes += static_cast<std::size_t>(got);
    close(file);
    return bytes;
}

void BM_Tick(benchmark::State& state, const char* name, std::size_t expected_digits) {
    PppService service(tree(name), Watching::every_listing);
    if (tick(service) != expected_digits) state.SkipWithError("fixture tree not read as expected");
    for (auto _ : state) benchmark::DoNotOptimize(tick(service));
}

void BM_Floor(benchmark::State& state, const char* name, bool two_links) {
    const auto reads = tick_reads(tree(name), two_links);
    for (auto _ : state)
        for (const auto& read : reads) benchmark::DoNotOptimize(read_bare(read));
    state.counters["reads"] = static_cast<double>(reads.size());
}

// A copy of a fixture tree in a temporary folder, for cases made by changing one.
class TreeCopy {
public:
    explicit TreeCopy(const char* name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "movira-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        std::filesystem::copy(tree(name), path_, std::filesystem::copy_options::recursive);
    }
    ~TreeCopy() { std::filesystem::remove_all(path_); }
    TreeCopy(const TreeCopy&) = delete;
    TreeCopy& operator=(const TreeCopy&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// An options file naming itself five times: each level read it five times more.
void BM_HostileOptions(benchmark::State& state) {
    const TreeCopy root("pon_provider");
    std::ofstream options(root.path() + "/etc/ppp/options", std::ios::app);
    for (int i = 0; i < 5; ++i) options << "file /etc/ppp/options\n";
    options.close();
    PppService service(root.path(), Watching::every_listing);
    if (tick(service) != 7) state.SkipWithError("fixture tree not read as expected");
    for (auto _ : state) benchmark::DoNotOptimize(tick(service));
}

// One link up in a tree that also holds 2,000 processes and 500 files in run/ that have
// nothing to do with it, or none; on kernel notices or with a scan on every probe.
void BM_Crowd(benchmark::State& state, Watching watching, bool crowded) {
    const TreeCopy root("pon_provider");
    if (crowded) {
        for (int i = 0; i < 2000; ++i) {
            const std::string process = root.path() + "/proc/" + std::to_string(20000 + i);
            std::filesystem::create_directories(process);
            std::ofstream(process + "/cmdline") << "/usr/bin/worker" << '\0' << i << '\0';
        }
        for (int i = 0; i < 500; ++i)
            std::ofstream(root.path() + "/run/daemon" + std::to_string(i) + ".pid") << i;
    }
    PppService service(root.path(), watching);
    if (tick(service) != 7) state.SkipWithError("fixture tree not read as expected");
    if ((watching == Watching::notices) != service.notified())
        state.SkipWithError("no kernel notices");
    for (auto _ : state) benchmark::DoNotOptimize(tick(service));
}

BENCHMARK_CAPTURE(BM_Tick, no_link, "no_link", 0);
BENCHMARK_CAPTURE(BM_Tick, one_link, "pon_provider", 7);
BENCHMARK(BM_HostileOptions);
BENCHMARK_CAPTURE(BM_Crowd, notices_empty, Watching::notices, false);
BENCHMARK_CAPTURE(BM_Crowd, notices_crowded, Watching::notices, true);
BENCHMARK_CAPTURE(BM_Crowd, every_listing_empty, Watching::every_listing, false);
BENCHMARK_CAPTURE(BM_Crowd, every_listing_crowded, Watching::every_listing, true);
BENCHMARK_CAPTURE(BM_Floor, no_link, "no_link", false);
BENCHMARK_CAPTURE(BM_Tick, two_links, "two_links", 17);
BENCHMARK_CAPTURE(BM_Floor, two_links, "two_links", true);

}  // namespace
