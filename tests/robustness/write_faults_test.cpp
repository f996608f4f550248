// The real program metering while its folder turns read-only, and while its file system is
// full: metering goes on in memory, the files on disk stay whole and as they were, and the
// first write after the fault clears brings them up to date; a call that ends meanwhile is
// logged then. Root is needed to make these
// faults (a bind mount, a small tmpfs), inside a mount namespace of the test's own so that
// nothing outside sees them; elsewhere the tests skip.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/call_log.h"
#include "program_run.h"
#include "storage/profile_file.h"
#include "stored_counters.h"

namespace movira::robustness {
namespace {

using namespace std::chrono;

constexpr int clock_scale = 300;  // a charged minute every 200 ms
constexpr milliseconds minute{60000 / clock_scale};
constexpr int fault_minutes = 10;

// Why the faults cannot be made here; empty when they can.
std::string private_mounts_refused() {
    if (geteuid() != 0) return "not root: no bind mount or tmpfs can be made";
    if (unshare(CLONE_NEWNS) != 0)
        return std::string("no mount namespace: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    return {};
}

// A mount over the program folder, taken away when it goes.
class Mounted final {
public:
    explicit Mounted(std::string path) : path_(std::move(path)) {}
    ~Mounted() { clear(); }
    void clear() {
        if (!path_.empty()) umount2(path_.c_str(), MNT_DETACH);
        path_.clear();
    }

private:
    std::string path_;
};

// Fills the file system that holds `path` to the last byte.
void fill_up(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(1 << 16, 'x');
    for (std::size_t size = block.size(); size > 0;) {
        if (write(fd, block.data(), size) < 0) size /= 2;
    }
    close(fd);
}

class WriteFaultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { refused_ = new std::string(private_mounts_refused()); }
    static void TearDownTestSuite() { delete refused_; }

    void SetUp() override {
        if (!refused_->empty()) GTEST_SKIP() << *refused_;
    }

    void start(const std::string& dialup_root = dialup_fixture()) {
        folder.put_program();
        folder.write("tariffs.ini", billed_tariffs());
        program = start_program(folder, clock_scale, dialup_root);
        ASSERT_TRUE(charged_at_least(2));
    }

    // A small tmpfs over the program folder, with room for the program and its files; none
    // when it cannot be mounted.
    std::unique_ptr<Mounted> small_file_system() const {
        const std::string size =
            "size=" + std::to_string(ProgramFolder::program_bytes() / 1024 + 1024) + "k";
        if (mount("tmpfs", folder.path().c_str(), "tmpfs", 0, size.c_str()) != 0) return nullptr;
        return std::make_unique<Mounted>(folder.path());
    }

    bool charged_at_least(long minutes) const {
        return eventually([&] {
            const auto counters = stored_counters(folder);
            return counters && counters->today >= minutes;
        });
    }

    // While the fault lasts the files keep their bytes; after it, the first write carries
    // every minute charged in memory meanwhile.
    void expect_metering_through_fault(const std::function<void()>& clear_fault) {
        const auto before = stored_counters(folder);
        const auto config = folder.read("config.ini");
        const auto archive = folder.read("archive.ini");
        ASSERT_TRUE(before && config && archive);
        for (int i = 0; i < fault_minutes; ++i) {
            std::this_thread::sleep_for(minute);
            EXPECT_EQ(folder.read("config.ini"), config);
            EXPECT_EQ(folder.read("archive.ini"), archive);
        }
        EXPECT_TRUE(program->running());
        clear_fault();

        ASSERT_TRUE(charged_at_least(before->today + 1));
        const auto after = stored_counters(folder);
        EXPECT_TRUE(parses_whole(*folder.read("config.ini")) &&
                    parses_whole(*folder.read("archive.ini")));
        if (after->same_date(*before)) {
            // Half the minutes of the fault at least: the machine may be slow.
            EXPECT_GE(after->today, before->today + fault_minutes / 2)
                << "minutes of the fault lost";
            EXPECT_GE(after->archive_today.value_or(0), after->today);
        }
        program->send(SIGTERM);
        EXPECT_EQ(program->wait_for_exit(seconds(20)), 0);
    }

    static std::string* refused_;
    const ProgramFolder folder;
    std::unique_ptr<testing::ProgramProcess> program;
};

std::string* WriteFaultTest::refused_ = nullptr;

TEST_F(WriteFaultTest, FolderTurnedReadOnlyWhileMetering) {
    start();
    const std::string path = folder.path();
    ASSERT_EQ(mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
    Mounted read_only(path);
    ASSERT_EQ(mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    expect_metering_through_fault([&] { read_only.clear(); });
}

TEST_F(WriteFaultTest, FileSystemFullWhileMetering) {
    const auto tmpfs = small_file_system();
    if (!tmpfs) GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    start();
    const std::string filler = folder.file("filler");
    fill_up(filler);
    expect_metering_through_fault([&] { unlink(filler.c_str()); });
    program.reset();
}

TEST_F(WriteFaultTest, ACallEndedOnAFullFileSystemIsLoggedOnceThereIsRoom) {
    const auto tmpfs = small_file_system();
    if (!tmpfs) GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    // The dial-up root outside the full file system, so that the link can drop.
    const testing::TemporaryDirectory dialup;
    std::filesystem::copy(dialup_fixture(), dialup.path(),
                          std::filesystem::copy_options::recursive);
    start(dialup.path());
    const std::string filler = folder.file("filler");
    fill_up(filler);
    std::filesystem::remove(dialup.path() + "/run/ppp0.pid");
    std::this_thread::sleep_for(3 * minute);
    EXPECT_TRUE(core::read_calls({folder.path()}).empty()) << "logged on a full disk";
    EXPECT_TRUE(program->running());

    unlink(filler.c_str());
    ASSERT_TRUE(eventually([&] { return core::read_calls({folder.path()}).size() == 1; }))
        << "the call was lost";
    EXPECT_TRUE(eventually([&] {
        return storage::read_profile_string(folder.path(), "config.ini", "unlogged_calls", "i",
                                            "") == "0";
    }));
    program->send(SIGTERM);
    EXPECT_EQ(program->wait_for_exit(seconds(20)), 0);
    EXPECT_EQ(core::read_calls({folder.path()}).size(), 1u);
    program.reset();
}

}  // namespace
}  // namespace movira::robustness
