#include "storage/profile_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "file_bytes.h"
#include "storage/atomic_file.h"
#include "storage/number_text.h"
#include "storage/read_rules.h"
#include "temporary_directory.h"

namespace movira::storage {
namespace {

using movira::testing::TemporaryDirectory;
using testing::file_bytes;
using testing::put_file;

const std::string reader_fixtures = std::string(MOVIRA_FIXTURES) + "/storage/reader";
const std::string writer_fixtures = std::string(MOVIRA_FIXTURES) + "/storage/writer";
constexpr std::string_view no_value = "<default>";

struct ReadCase {
    std::string section;
    std::string key;
    std::string expected;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << '[' << c.section << "] " << c.key; }

class LineEnds : public ::testing::TestWithParam<std::tuple<std::string, ReadCase>> {};

TEST_P(LineEnds, EveryStyleReadsAlike) {
    const auto& [file, c] = GetParam();
    EXPECT_EQ(read_profile_string(reader_fixtures, file, c.section, c.key, no_value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LineEnds,
    ::testing::Combine(
        ::testing::Values("crlf.ini", "lf.ini", "cr.ini"),
        ::testing::Values(ReadCase{"summa", "summa_2", "12,5"},
                          ReadCase{"summa", "summa_3", "340,75"}, ReadCase{"calendar", "day", "5"},
                          ReadCase{"calendar", "month", "3"},  // the last line, without a line end
                          ReadCase{"calendar", "year", std::string(no_value)})));

TEST(ReadProfileString, SkipsTheByteOrderMark) {
    EXPECT_EQ(read_profile_string(reader_fixtures, "bom.ini", "summa", "summa_2", no_value), "7");
}

class Rules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Rules, ReadsAsTheProfileFunctionsDo) {
    const auto& c = GetParam();
    EXPECT_EQ(read_profile_string(reader_fixtures, "rules.ini", c.section, c.key, no_value),
              c.expected)
        << '[' << c.section << "] " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    RulesIni, Rules,
    ::testing::Values(
        ReadCase{"tariffs_work", "0", "6"}, ReadCase{"TARIFFS_WORK", "0", "6"},
        ReadCase{" \ttariffs_work ", "0", "6"},  // the caller's blanks count neither
        ReadCase{"tariffs_work", "1", "7,5"}, ReadCase{"tariffs_work", "2", "8"},
        ReadCase{"tariffs_work", " 2\t", "8"},
        ReadCase{"tariffs_work", "3", ""},  // empty, not the default
        ReadCase{"tariffs_work", "4", "12,5"}, ReadCase{"tariffs_work", "5", "13"},
        ReadCase{"tariffs_work", "6", "\"14'"},  // quotes that do not match stay
        ReadCase{"tariffs_work", "7", ""}, ReadCase{"tariffs_work", "8", "\""},
        ReadCase{"tariffs_work", "no equals sign here", std::string(no_value)},
        ReadCase{"tariffs_work", "9", "first"}, ReadCase{"tariffs_work", "11", "eleven"},
        ReadCase{"tariffs_work", "вход", "кириллица"},
        ReadCase{"tariffs_work", "Вход", "кириллица"}, ReadCase{"tariffs_work", "ЁЛКА", "ёж"},
        ReadCase{"tariffs_work", "10", std::string(no_value)},  // commented out here, and the
                                                                // second section is never searched
        ReadCase{"tariffs_work", "orphan", std::string(no_value)},
        ReadCase{"tariffs_work", "long", std::string(98, 'x') + "Ж"},  // 99 characters
        ReadCase{"ПРАЗДНИКИ", "1", "7.1"}, ReadCase{"spaced name", "k", "v"},
        ReadCase{"missing", "0", std::string(no_value)}));

TEST(ReadProfileString, MissingFileGivesTheDefaultTrimmed) {
    TemporaryDirectory dir;
    EXPECT_EQ(read_profile_string(dir.path(), "config.ini", "summa", "summa_3", " \t0 "), "0");
    EXPECT_EQ(read_profile_string(dir.path(), "config.ini", "summa", "summa_2", ""), "");
}

std::set<std::string> names_in(const TemporaryDirectory& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

struct WriteCase {
    std::string name;
    std::string before;  // fixture, or "" for no file
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteFixtures : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteFixtures, KeepsEveryOtherByte) {
    const auto& c = GetParam();
    TemporaryDirectory dir;
    if (!c.before.empty())
        put_file(dir.file("config.ini"), file_bytes(writer_fixtures + "/" + c.before));
    write_profile_string(dir.path(), "config.ini", c.section, c.key, c.value);
    EXPECT_EQ(file_bytes(dir.file("config.ini")), file_bytes(writer_fixtures + "/" + c.after));
    EXPECT_EQ(names_in(dir), std::set<std::string>{"config.ini"});  // no temporary left
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteFixtures,
                         ::testing::Values(WriteCase{"ReplaceInPlace", "before.ini", "summa",
                                                     "summa_2", "13", "after_replace.ini"},
                                           WriteCase{"NewKeyAfterLastKeyOfSection", "before.ini",
                                                     "summa", "extra", "1", "after_new_key.ini"},
                                           WriteCase{"NewSectionAtTheEnd", "before.ini", "archive",
                                                     "5_3_2004", "12,5", "after_new_section.ini"},
                                           WriteCase{"NewFileWithCrLf", "", "archive", "5_3_2004",
                                                     "12,5", "after_new_file.ini"}),
                         [](const auto& tested) { return tested.param.name; });

TEST(WriteProfileString, AmountsRoundTripUnderEitherSeparator) {
    TemporaryDirectory dir;
    write_profile_string(dir.path(), "config.ini", "summa", "summa_2", single_to_text(12.5f, ','));
    write_profile_string(dir.path(), "config.ini", "summa", "summa_3",
                         single_to_text(12345678.0f, '.'));
    EXPECT_EQ(read_profile_string(dir.path(), "config.ini", "summa", "summa_2", ""), "12,5");
    EXPECT_EQ(read_amount(read_profile_string(dir.path(), "config.ini", "summa", "summa_2", "")),
              12.5f);
    EXPECT_EQ(read_amount(read_profile_string(dir.path(), "config.ini", "summa", "summa_3", "")),
              12345680.0f);
}

TEST(WriteProfileString, KeepsTheModeOfTheReplacedFile) {
    TemporaryDirectory dir;
    put_file(dir.file("config.ini"), "[summa]\r\nsumma_2=1\r\n");
    ASSERT_EQ(::chmod(dir.file("config.ini").c_str(), 0640), 0);
    write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "2");
    struct stat status {};
    ASSERT_EQ(::stat(dir.file("config.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(read_profile_string(dir.path(), "config.ini", "summa", "summa_2", ""), "2");
}

TEST(WriteProfileString, SameValueLeavesTheFileAlone) {
    TemporaryDirectory dir;
    put_file(dir.file("config.ini"), "[calendar]\r\nday=5\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(dir.file("config.ini").c_str(), &before), 0);
    write_profile_string(dir.path(), "config.ini", "calendar", "day", "5");
    struct stat after {};
    ASSERT_EQ(::stat(dir.file("config.ini").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(WriteProfileString, HugeSingleLineFileIsReadAndKept) {
    TemporaryDirectory dir;
    const std::string line(10u << 20, '5');
    put_file(dir.file("archive.ini"), line);
    EXPECT_EQ(read_profile_string(dir.path(), "archive.ini", "archive", "5_3_2004", "none"),
              "none");
    write_profile_string(dir.path(), "archive.ini", "archive", "5_3_2004", "1");
    EXPECT_EQ(file_bytes(dir.file("archive.ini")), line + "\r\n[archive]\r\n5_3_2004=1\r\n");
}

TEST(WriteProfileString, BinaryFileTakesTheKeyAndReadsItBack) {
    TemporaryDirectory dir;
    std::mt19937 random(5);
    std::string junk(64 * 1024, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    put_file(dir.file("archive.ini"), junk);
    write_profile_string(dir.path(), "archive.ini", "archive", "5_3_2004", "12,5");
    EXPECT_EQ(read_profile_string(dir.path(), "archive.ini", "archive", "5_3_2004", ""), "12,5");
}

// Every file under the directory, with its inode, kind, mode, size and bytes (the inode
// shows a replacement even where the bytes cannot be read).
std::map<std::string, std::string> snapshot(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        const std::string bytes = entry.is_regular_file() ? file_bytes(entry.path().string()) : "";
        files[entry.path().string()] = std::to_string(status.st_ino) + ":" +
                                       std::to_string(status.st_mode) + ":" +
                                       std::to_string(status.st_size) + ":" + bytes;
    }
    return files;
}

bool running_as_root() { return ::geteuid() == 0; }

const std::string old_config = "; kept\r\n[summa]\r\nsumma_2=12,5\r\n";

struct FailureCase {
    std::string name;
    bool stops_only_others_than_root;  // file permissions do not stop root
    std::function<void(const TemporaryDirectory&)> set_up;
    std::function<void()> tear_down = [] {};
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedWrite : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedWrite, ChangesNothingAndRaisesNothing) {
    const auto& c = GetParam();
    if (c.stops_only_others_than_root && running_as_root()) {
        GTEST_SKIP() << "running as root, whom file permissions do not stop; the other cases of "
                        "this table make the write fail in ways that stop root too";
    }
    TemporaryDirectory dir;
    put_file(dir.file("config.ini"), old_config);
    c.set_up(dir);
    const auto before = snapshot(dir.path());
    EXPECT_NO_THROW(write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "13"));
    EXPECT_NO_THROW(write_profile_string(dir.path(), "config.ini", "calendar", "day", "5"));
    c.tear_down();
    EXPECT_EQ(snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FailedWrite,
    ::testing::Values(FailureCase{"DirectoryInPlaceOfTheFile", false,
                                  [](const TemporaryDirectory& dir) {
                                      std::filesystem::remove(dir.file("config.ini"));
                                      std::filesystem::create_directory(dir.file("config.ini"));
                                  }},
                      FailureCase{"PipeInPlaceOfTheFile", false,
                                  [](const TemporaryDirectory& dir) {
                                      std::filesystem::remove(dir.file("config.ini"));
                                      ASSERT_EQ(::mkfifo(dir.file("config.ini").c_str(), 0644), 0);
                                  }},
                      FailureCase{"FileSizeLimitAsAFullDisk", false,
                                  [](const TemporaryDirectory&) {
                                      // The temporary cannot grow past 8 bytes; SIGXFSZ would end
                                      // the test.
                                      std::signal(SIGXFSZ, SIG_IGN);
                                      const rlimit limit{8, RLIM_INFINITY};
                                      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
                                  },
                                  [] {
                                      const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
                                      ::setrlimit(RLIMIT_FSIZE, &unlimited);
                                  }},
                      FailureCase{"DirectoryWithoutWritePermission", true,
                                  [](const TemporaryDirectory& dir) {
                                      ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
                                  },
                                  [] {}},
                      FailureCase{"UnreadableFile", true,
                                  [](const TemporaryDirectory& dir) {
                                      ASSERT_EQ(::chmod(dir.file("config.ini").c_str(), 0200), 0);
                                  },
                                  [] {}}),
    [](const auto& tested) { return tested.param.name; });

const ProfileEntry counters[] = {{"summa", "summa_2", "13"},
                                 {"calendar", "day", "5"},
                                 {"calendar", "month", "12"},
                                 {"calendar", "year", "2026"}};

TEST(WriteProfileStrings, GivesTheBytesOfTheSameWritesOneByOne) {
    TemporaryDirectory grouped;
    TemporaryDirectory single;
    put_file(grouped.file("config.ini"), old_config);
    put_file(single.file("config.ini"), old_config);
    write_profile_strings(grouped.path(), "config.ini", counters);
    for (const ProfileEntry& entry : counters)
        write_profile_string(single.path(), "config.ini", entry.section, entry.key, entry.value);
    EXPECT_EQ(file_bytes(grouped.file("config.ini")), file_bytes(single.file("config.ini")));
}

TEST(WriteProfileStrings, ReplacesTheFileWithAllOrNone) {
    TemporaryDirectory dir;
    put_file(dir.file("config.ini"), old_config);
    // Room for the first key alone: written one by one, the new amount would stand beside
    // the old date.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{old_config.size() + 8, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    write_profile_strings(dir.path(), "config.ini", counters);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(file_bytes(dir.file("config.ini")), old_config);
}

TEST(ReadProfileString, PipeOrDirectoryGivesTheDefaultWithoutWaiting) {
    TemporaryDirectory dir;
    ASSERT_EQ(::mkfifo(dir.file("config.ini").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.file("tariffs.ini"));
    EXPECT_EQ(read_profile_string(dir.path(), "config.ini", "summa", "summa_2", "d"), "d");
    EXPECT_EQ(read_profile_string(dir.path(), "tariffs.ini", "phones", "i", "0"), "0");
}

TEST(WriteProfileString, PathThroughARegularFileCreatesNothing) {
    TemporaryDirectory dir;
    put_file(dir.file("not_a_directory"), "x");
    write_profile_string(dir.file("not_a_directory"), "config.ini", "summa", "summa_2", "1");
    EXPECT_EQ(file_bytes(dir.file("not_a_directory")), "x");
    EXPECT_EQ(
        read_profile_string(dir.file("not_a_directory"), "config.ini", "summa", "summa_2", "d"),
        "d");
}

// --- Temporaries and links -----------------------------------------------------------------

// The names of the files created in the folder while write runs.
std::vector<std::string> names_created(const TemporaryDirectory& dir,
                                       const std::function<void()>& write) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    write();
    std::vector<std::string> names;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            names.emplace_back(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return names;
}

TEST(WriteProfileString, EachWriteHasATemporaryOfItsOwnBesideTheFile) {
    TemporaryDirectory dir;
    put_file(dir.file("config.ini"), old_config);
    const auto created = names_created(dir, [&] {
        write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "1");
        write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "2");
    });
    ASSERT_EQ(created.size(), 2u);
    EXPECT_NE(created[0], created[1]);
    for (const std::string& name : created)
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(config\.ini\.tmp\.[A-Za-z0-9]{6})")))
            << name;
    EXPECT_EQ(names_in(dir), std::set<std::string>{"config.ini"});
}

TEST(WriteProfileString, ANewFileTakesTheModeThatTheUmaskLeaves) {
    TemporaryDirectory dir;
    const mode_t old_mask = ::umask(027);
    write_profile_string(dir.path(), "archive.ini", "archive", "5_3_2004", "1");
    ::umask(old_mask);
    struct stat status {};
    ASSERT_EQ(::stat(dir.file("archive.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(RemoveLeftoverTemporaries, TakesAwayACrashsTemporariesOfTheFileOnly) {
    TemporaryDirectory dir;
    const std::set<std::string> leftovers = {"config.ini.tmp.Ab3xY9", "config.ini.tmp"};
    const std::set<std::string> others = {"config.ini",           "config.ini.tmp.toolong",
                                          "config.ini.tmp.ab_de", "archive.ini.tmp.abcdef",
                                          "config.ini.bak",       "held.tmp"};
    for (const auto& name : leftovers) put_file(dir.file(name), "x");
    for (const auto& name : others) put_file(dir.file(name), "x");
    std::filesystem::create_directory(dir.file("config.ini.tmp.dirABC"));
    // A writer of another copy that is still at work holds its temporary locked.
    put_file(dir.file("config.ini.tmp.inUse1"), "x");
    const int held = ::open(dir.file("config.ini.tmp.inUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    remove_leftover_temporaries(dir.file("config.ini"));
    ::close(held);

    std::set<std::string> expected = others;
    expected.insert({"config.ini.tmp.dirABC", "config.ini.tmp.inUse1"});
    EXPECT_EQ(names_in(dir), expected);
}

constexpr uid_t nobody = 65534;

bool gives_away(const std::string& path) { return ::lchown(path.c_str(), nobody, nobody) == 0; }

struct AttributesCase {
    const char* name;
    mode_t mode;
    uid_t owner;
    gid_t group;
};

class ReplacedFile : public ::testing::TestWithParam<AttributesCase> {};

// The replacement keeps whichever of the mode, the owner and the group differ from a new file's.
TEST_P(ReplacedFile, KeepsItsModeOwnerAndGroup) {
    const AttributesCase& c = GetParam();
    TemporaryDirectory dir;
    put_file(dir.file("config.ini"), old_config);
    ASSERT_EQ(::chmod(dir.file("config.ini").c_str(), c.mode), 0);
    ASSERT_EQ(::lchown(dir.file("config.ini").c_str(), c.owner, c.group), 0) << "needs root";
    const mode_t old_mask = ::umask(022);  // a new file's mode: 0644
    write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "13");
    ::umask(old_mask);
    struct stat status {};
    ASSERT_EQ(::stat(dir.file("config.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.group);
    EXPECT_EQ(file_bytes(dir.file("config.ini")), "; kept\r\n[summa]\r\nsumma_2=13\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedFile,
                         ::testing::Values(AttributesCase{"ModeAlone", 0600, ::geteuid(),
                                                          ::getegid()},
                                           AttributesCase{"OwnerAlone", 0644, nobody, ::getegid()},
                                           AttributesCase{"GroupAlone", 0644, ::geteuid(), nobody},
                                           AttributesCase{"All", 0640, nobody, nobody}),
                         [](const auto& tested) { return tested.param.name; });

TEST(WriteProfileString, ALinkedFileIsReplacedWhereItLivesAndTheLinkStays) {
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.file("elsewhere"));
    put_file(dir.file("elsewhere/real.ini"), old_config);
    ASSERT_EQ(::chmod(dir.file("elsewhere/real.ini").c_str(), 0604), 0);
    std::filesystem::create_symlink("elsewhere/real.ini", dir.file("config.ini"));

    write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "13");

    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("config.ini")));
    EXPECT_EQ(file_bytes(dir.file("elsewhere/real.ini")), "; kept\r\n[summa]\r\nsumma_2=13\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(dir.file("elsewhere/real.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"config.ini", "elsewhere"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("elsewhere")), {}), 1);
}

struct RefusedLinkCase {
    std::string name;
    std::function<bool(const TemporaryDirectory&)> set_up;  // false: cannot be set up here
};
void PrintTo(const RefusedLinkCase& c, std::ostream* os) { *os << c.name; }

class RefusedLink : public ::testing::TestWithParam<RefusedLinkCase> {};

TEST_P(RefusedLink, WritesNothingAndSaysSoOnce) {
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.file("theirs"));
    if (!GetParam().set_up(dir)) GTEST_SKIP() << "only root can hand a file to another user";
    const auto before = snapshot(dir.path());
    ::testing::internal::CaptureStderr();
    write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "13");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("config.ini"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RefusedLink,
    ::testing::Values(RefusedLinkCase{"ToAFileOfAnotherUser",
                                      [](const TemporaryDirectory& dir) {
                                          put_file(dir.file("theirs/secret.ini"),
                                                   "[summa]\r\nsumma_2=1\r\n");
                                          ::chmod(dir.file("theirs/secret.ini").c_str(), 0644);
                                          std::filesystem::create_symlink(
                                              dir.file("theirs/secret.ini"),
                                              dir.file("config.ini"));
                                          return gives_away(dir.file("theirs/secret.ini"));
                                      }},
                      RefusedLinkCase{"LeadingNowhere",
                                      [](const TemporaryDirectory& dir) {
                                          std::filesystem::create_symlink(
                                              dir.file("theirs/none.ini"), dir.file("config.ini"));
                                          return true;
                                      }},
                      RefusedLinkCase{"ToAFolder",
                                      [](const TemporaryDirectory& dir) {
                                          std::filesystem::create_symlink(dir.file("theirs"),
                                                                          dir.file("config.ini"));
                                          return true;
                                      }}),
    [](const auto& tested) { return tested.param.name; });

// A settings file and the call log refused for what stands at their path: each writer says
// why in words, never strerror's "Invalid argument", and leaves the folder as it was.
struct RefusedFileCase {
    std::string name;
    std::function<bool(const std::string& path)> set_up;  // false: cannot be set up here
    std::string why;
};
void PrintTo(const RefusedFileCase& c, std::ostream* os) { *os << c.name; }

class RefusedFile : public ::testing::TestWithParam<RefusedFileCase> {};

TEST_P(RefusedFile, IsSaidInWordsAndLeftAlone) {
    TemporaryDirectory dir;
    const std::string config = dir.file("config.ini");
    const std::string log = dir.file("calls.csv");
    if (!GetParam().set_up(config) || !GetParam().set_up(log))
        GTEST_SKIP() << "only root can hand a file to another user";
    const auto before = snapshot(dir.path());
    ::testing::internal::CaptureStderr();
    write_profile_string(dir.path(), "config.ini", "summa", "summa_2", "13");
    EXPECT_FALSE(append_lines(log, "header\n", "line\n"));
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "movira: not writing " + config + ", " + GetParam().why + "\n" +
                  "movira: not writing " + log + ", " + GetParam().why + "\n");
    EXPECT_EQ(snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RefusedFile,
    ::testing::Values(RefusedFileCase{"APipe",
                                      [](const std::string& path) {
                                          return ::mkfifo(path.c_str(), 0600) == 0;
                                      },
                                      "not a regular file"},
                      RefusedFileCase{"AFolder",
                                      [](const std::string& path) {
                                          return std::filesystem::create_directory(path);
                                      },
                                      "a folder, not a regular file"},
                      RefusedFileCase{"ALinkToAFileOfAnotherUser",
                                      [](const std::string& path) {
                                          put_file(path + ".theirs", "[summa]\r\n");
                                          std::filesystem::create_symlink(path + ".theirs", path);
                                          return gives_away(path + ".theirs");
                                      },
                                      "a link to a file of another user"}),
    [](const auto& tested) { return tested.param.name; });

}  // namespace
}  // namespace movira::storage
