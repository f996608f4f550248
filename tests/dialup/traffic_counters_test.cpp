// The byte counters of an interface below a root, written by hand as the kernel shows them.
#include "dialup/traffic_counters.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "case_name.h"
#include "temporary_directory.h"

namespace movira::dialup {
namespace {

class CountersRoot {
public:
    CountersRoot() { std::filesystem::create_directories(statistics()); }
    std::filesystem::path statistics() const {
        return std::filesystem::path(root_.path()) / "sys/class/net/ppp0/statistics";
    }
    void write(const char* counter, const std::string& text) const {
        std::ofstream(statistics() / counter) << text;
    }
    const std::string& path() const { return root_.path(); }

private:
    testing::TemporaryDirectory root_;
};

TEST(TrafficCounters, ReadsBothCountsAndReadsThemAfreshFromTheSameFiles) {
    const CountersRoot root;
    root.write("rx_bytes", "123456\n");
    root.write("tx_bytes", "789\n");
    TrafficCounters counters(root.path());
    auto bytes = counters.read("ppp0");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->received, 123456u);
    EXPECT_EQ(bytes->sent, 789u);
    // Rewritten in place, as the kernel's are: the kept descriptors see the new counts.
    root.write("rx_bytes", "2000000\n");
    bytes = counters.read("ppp0");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->received, 2000000u);
}

struct BadCounter {
    const char* name;
    const char* interface;
    const char* received;  // nullptr: no file; "" with fifo: a FIFO in its place
    bool fifo;
};

class TrafficCountersRefuse : public ::testing::TestWithParam<BadCounter> {};

// Nothing is counted, nothing waits, nothing crashes; and good counts later are read.
TEST_P(TrafficCountersRefuse, AndReadAgainOnceMended) {
    const CountersRoot root;
    root.write("tx_bytes", "5\n");
    if (GetParam().fifo) ASSERT_EQ(::mkfifo((root.statistics() / "rx_bytes").c_str(), 0600), 0);
    else if (GetParam().received) root.write("rx_bytes", GetParam().received);
    TrafficCounters counters(root.path());
    EXPECT_FALSE(counters.read(GetParam().interface));
    std::filesystem::remove(root.statistics() / "rx_bytes");
    root.write("rx_bytes", "7\n");
    const auto bytes = counters.read("ppp0");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->received, 7u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrafficCountersRefuse,
                         ::testing::Values(BadCounter{"Missing", "ppp0", nullptr, false},
                                           BadCounter{"Fifo", "ppp0", nullptr, true},
                                           BadCounter{"Empty", "ppp0", "", false},
                                           BadCounter{"NotANumber", "ppp0", "12ab\n", false},
                                           BadCounter{"Negative", "ppp0", "-5\n", false},
                                           BadCounter{"PastSixtyFourBits", "ppp0",
                                                      "99999999999999999999999\n", false},
                                           BadCounter{"NoInterface", "", "1\n", false},
                                           BadCounter{"ClimbingName", "../ppp0", "1\n", false}),
                         testing::CaseName());

}  // namespace
}  // namespace movira::dialup
