#include "command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "temporary_directory.h"

namespace movira {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class FilesIn final : public platform::ProgramDirectory {
public:
    explicit FilesIn(std::string path = "/home/u/.local/share/movira") : path_(std::move(path)) {}
    std::string path() const override { return path_; }
    std::string program_path() const override { return "/usr/bin"; }

private:
    const std::string path_;
};

// 22 December 2026, a Tuesday.
class FixedClock final : public platform::Clock {
public:
    platform::LocalTime now() const override { return {2026, 12, 22, 10, 0, 0, 3}; }
};

struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Answer answer(std::vector<std::string> arguments, const FilesIn& files = FilesIn()) {
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = answer_command_line(arguments, files, FixedClock(), out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, WordsThatAreNoOptionsLeaveTheProgramToRun) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"/minsize"},
                                                      {"/MINSIZE"},
                                                      {"/minsize", "extra"},
                                                      {"-session", "1234abc"},
                                                      {"-platform=offscreen"}}) {
        const Answer result = answer(arguments);
        EXPECT_FALSE(result.status);
        EXPECT_EQ(result.out + result.err, "");
    }
}

TEST(CommandLine, WherePrintsTheFilesFolder) {
    const Answer result = answer({"--where"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "/home/u/.local/share/movira\n");
}

TEST(CommandLine, HelpListsEveryOption) {
    const Answer result = answer({"/minsize", "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, StartsWith("Usage: movira [/minsize] [OPTION]\n"));
    for (const AnsweringOption& option : answering_options())
        EXPECT_THAT(result.out, HasSubstr(std::string("  ") + option.name + " "));
    EXPECT_THAT(result.out, HasSubstr("/minsize"));
}

TEST(CommandLine, VersionIsTheProgramsNameAndNumber) {
    const Answer result = answer({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, ::testing::MatchesRegex("movira [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"));
}

TEST(CommandLine, AnUnknownOptionPrintsTheUsageToStderrAndEndsWithTwo) {
    for (const char* option : {"--wher", "-h", "-", "--where=x", "-minsize"}) {
        SCOPED_TRACE(option);
        const Answer result = answer({option});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, StartsWith(std::string("movira: unknown option ") + option +
                                           "\n"
                                           "Usage: movira"));
    }
}

TEST(CommandLine, ReportReadsTheFilesFolderAndTouchesNothing) {
    const testing::TemporaryDirectory folder;
    folder.write_file("archive.ini", "[archive]\r\n1_12_2026=10,5\r\n22_12_2026=0.3\r\n");
    const FilesIn files(folder.path());
    const Answer month = answer({"--report", "--csv"}, files);
    EXPECT_EQ(month.status, 0);
    EXPECT_EQ(month.out,
              "date,amount\n2026-12-01,10.50\n2026-12-22,0.30\ntotal,10.80\nforecast,15.22\n");
    EXPECT_EQ(month.err, "");
    const Answer calls = answer({"--report", "--calls", "2026"}, files);
    EXPECT_EQ(calls.status, 0);
    EXPECT_THAT(calls.out, StartsWith("Звонки за 2026 год\n"));
    EXPECT_EQ(std::filesystem::directory_iterator(folder.path())->path().filename(), "archive.ini");
}

TEST(CommandLine, AReportOfAFileThatCannotBeReadEndsWithOneAndOneLine) {
    const testing::TemporaryDirectory folder;
    std::filesystem::create_directory(folder.file("calls.csv"));
    const Answer result = answer({"--report", "--calls"}, FilesIn(folder.path()));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "movira: cannot read " + folder.file("calls.csv") + ": Is a directory; no report\n");
}

TEST(CommandLine, AMalformedReportArgumentEndsWithTwoAndOneLine) {
    const Answer result = answer({"--report", "2026-13"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "movira: --report: \"2026-13\" is not --csv, --calls or one YEAR or YEAR-MONTH\n");
}

}  // namespace
}  // namespace movira
