#include "command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace movira {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class FilesIn final : public platform::ProgramDirectory {
public:
    std::string path() const override { return "/home/u/.local/share/movira"; }
    std::string program_path() const override { return "/usr/bin"; }
};

struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Answer answer(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = answer_command_line(arguments, FilesIn(), out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, WordsThatAreNoOptionsLeaveTheProgramToRun) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"/minsize"}, {"/MINSIZE"}, {"/minsize", "extra"},
          {"-session", "1234abc"}, {"-platform=offscreen"}}) {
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
        EXPECT_THAT(result.err, StartsWith(std::string("movira: unknown option ") + option + "\n"
                                           "Usage: movira"));
    }
}

}  // namespace
}  // namespace movira
