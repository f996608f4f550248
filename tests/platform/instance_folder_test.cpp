#include "platform/instance_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temporary_directory.h"

namespace movira::platform {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

constexpr uid_t nobody = 65534;

TEST(InstanceFolder, IsTheRuntimeFolderWhenItIsTheUsersAlone) {
    const TemporaryDirectory runtime;
    const TemporaryDirectory files;
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    EXPECT_EQ(instance_folder(runtime.path().c_str(), files.path()), runtime.path());
    EXPECT_FALSE(fs::exists(files.path() + "/.run"));
}

// What the runtime folder may be when it cannot be used; for each, the lock goes beside the
// files into ".run", made for the user alone, and never into "/".
struct RuntimeCase {
    const char* name;
    // Turns the fresh folder at `path` into the case; returns the value of XDG_RUNTIME_DIR.
    std::string (*make)(const std::string& path);
};

class UnusableRuntimeFolder : public ::testing::TestWithParam<RuntimeCase> {};

TEST_P(UnusableRuntimeFolder, SendsTheLockBesideTheFiles) {
    const TemporaryDirectory scratch;
    const TemporaryDirectory files;
    const std::string runtime = GetParam().make(scratch.path() + "/runtime");
    if (runtime == "needs root") GTEST_SKIP() << "only root can give a folder to another user";
    const std::string chosen =
        instance_folder(runtime == "unset" ? nullptr : runtime.c_str(), files.path());
    EXPECT_EQ(chosen, files.path() + "/.run");
    EXPECT_TRUE(is_private_folder(chosen));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableRuntimeFolder,
    ::testing::Values(RuntimeCase{"unset", [](const std::string&) { return std::string("unset"); }},
                      RuntimeCase{"empty", [](const std::string&) { return std::string(); }},
                      RuntimeCase{"relative",
                                  [](const std::string&) { return std::string("runtime"); }},
                      RuntimeCase{"missing", [](const std::string& path) { return path; }},
                      RuntimeCase{"open_to_others",
                                  [](const std::string& path) {
                                      fs::create_directory(path);
                                      ::chmod(path.c_str(), 0755);
                                      return path;
                                  }},
                      // Made first by another user, as /tmp/runtime-<name> can be.
                      RuntimeCase{"another_users",
                                  [](const std::string& path) {
                                      fs::create_directory(path);
                                      ::chmod(path.c_str(), 0700);
                                      if (::geteuid() != 0) return std::string("needs root");
                                      return ::chown(path.c_str(), nobody, nobody) == 0
                                                 ? path
                                                 : std::string("needs root");
                                  }},
                      RuntimeCase{"a_link_to_a_private_folder",
                                  [](const std::string& path) {
                                      fs::create_directory(path + ".real");
                                      ::chmod((path + ".real").c_str(), 0700);
                                      fs::create_directory_symlink(path + ".real", path);
                                      return path;
                                  }},
                      RuntimeCase{"a_file",
                                  [](const std::string& path) {
                                      ::close(::creat(path.c_str(), 0600));
                                      return path;
                                  }}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(InstanceFolder, ALockFolderThatIsNotTheUsersIsRefusedAloud) {
    const TemporaryDirectory files;
    fs::create_directory(files.path() + "/.run");
    ::chmod((files.path() + "/.run").c_str(), 0777);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(instance_folder(nullptr, files.path()), "");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("movira: not the user's own private folder"));
}

TEST(InstanceFolder, AFolderWhereNoneCanBeMadeIsSaid) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(instance_folder(nullptr, "/nonexistent/movira"), "");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("/nonexistent/movira/.run: No such file or directory"));
}

}  // namespace
}  // namespace movira::platform
