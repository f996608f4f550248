#include "program/command_line.h"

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

Answer answer_in(platform::Language language, std::vector<std::string> arguments,
                 const platform::ProgramDirectory& files = FilesIn()) {
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = answer_command_line(
        arguments, files, FixedClock(), platform::FixedMessageLanguage(language), out, err);
    return {status, out.str(), err.str()};
}

Answer answer(std::vector<std::string> arguments,
              const platform::ProgramDirectory& files = FilesIn()) {
    return answer_in(platform::Language::english, std::move(arguments), files);
}

Answer answer_russian(std::vector<std::string> arguments) {
    return answer_in(platform::Language::russian, std::move(arguments));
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
        EXPECT_THAT(result.out, HasSubstr(std::string(" ") + option.name + " "));
    EXPECT_THAT(result.out, HasSubstr("/minsize"));
}

TEST(CommandLine, HelpSpeaksRussianUnderARussianLocaleAndDashHAnswersAsHelp) {
    const Answer english = answer({"--help"});
    EXPECT_EQ(answer({"-h"}).out, english.out);
    const Answer russian = answer_russian({"-h"});
    EXPECT_EQ(russian.status, 0);
    EXPECT_EQ(answer_russian({"--help"}).out, russian.out);
    EXPECT_THAT(russian.out, StartsWith("Использование: movira [/minsize] [ПАРАМЕТР]\n"));
    EXPECT_THAT(russian.out, HasSubstr("  -h, --help   напечатать эту справку и выйти\n"));
    EXPECT_THAT(english.out, HasSubstr("  -h, --help   print this help and exit\n"));
    for (const AnsweringOption& option : answering_options())
        EXPECT_THAT(russian.out, HasSubstr(std::string(" ") + option.name + " "));
    EXPECT_EQ(russian.out.find("print"), std::string::npos) << russian.out;
}

TEST(CommandLine, TheUsageQuestionGivesTheUsageAndEndsWithTwoWithoutStarting) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"/?"}, {"/minsize", "/?"}}) {
        const Answer result = answer(words);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, StartsWith("Usage: movira"));
    }
    EXPECT_THAT(answer_russian({"/?"}).err, StartsWith("Использование: movira"));
}

TEST(CommandLine, VersionIsTheProjectsOne) {
    const Answer result = answer({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "movira " MOVIRA_VERSION "\n");
    EXPECT_THAT(result.out, ::testing::MatchesRegex("movira [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"));
}

TEST(CommandLine, ErrorsSpeakTheLocalesLanguage) {
    const struct {
        std::vector<std::string> words;
        const char* english;
        const char* russian;
    } cases[] = {
        {{"--wher"},
         "movira: unknown option --wher\nUsage:",
         "movira: неизвестный параметр --wher\nИспользование:"},
        {{"--report", "2026-13"},
         "movira: --report: \"2026-13\" is not --csv, --calls or one YEAR or YEAR-MONTH\n",
         "movira: --report: \"2026-13\" — не --csv, не --calls и не один ГОД или ГОД-МЕСЯЦ\n"},
        {{"--calendar"},
         "movira: --calendar takes one FILE\n",
         "movira: --calendar ждёт один ФАЙЛ\n"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(answer(c.words).err, StartsWith(c.english));
        EXPECT_THAT(answer_russian(c.words).err, StartsWith(c.russian));
    }
}

TEST(CommandLine, AnUnknownOptionPrintsTheUsageToStderrAndEndsWithTwo) {
    for (const char* option : {"--wher", "-H", "-", "--where=x", "-minsize"}) {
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

TEST(CommandLine, CalendarAddsTheYearsDaysOnceAndSaysWhat) {
    const testing::TemporaryDirectory folder;
    folder.write_file("tariffs.ini", "[days_off]\r\ni=1\r\n1=14.2.2025\r\n");
    folder.write_file("2025.xml",
                      "<calendar year=\"2025\"><days><day d=\"05.02\" t=\"1\"/>"
                      "<day d=\"11.01\" t=\"3\"/></days></calendar>");
    const FilesIn files(folder.path());
    const Answer first = answer({"--calendar", folder.file("2025.xml")}, files);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, "2025: 1 день отдыха, 1 рабочий день\n");
    EXPECT_EQ(first.err, "");
    const std::string written = folder.read_file("tariffs.ini");
    EXPECT_EQ(written,
              "[days_off]\r\ni=2\r\n1=14.2.2025\r\n2=2.5.2025\r\n"
              "[work_days]\r\ni=1\r\n1=1.11.2025\r\n");
    const Answer again = answer({"--calendar", folder.file("2025.xml")}, files);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "2025: нового нет, все дни уже в списках\n");
    EXPECT_EQ(folder.read_file("tariffs.ini"), written);
}

TEST(CommandLine, CalendarRefusesWhatIsNoCalendarWithTwoAndWritesNothing) {
    const testing::TemporaryDirectory folder;
    folder.write_file("bad.xml", "<calendar year=\"2025\">\n<days>\n<day d=\"02.31\" t=\"1\"/>\n");
    folder.write_file("empty.xml", "");
    const FilesIn files(folder.path());
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--calendar", folder.file("bad.xml")},
         "movira: " + folder.file("bad.xml") +
             ": строка 3: день d=«02.31» — не дата 2025 года (пишется месяц.день, например "
             "05.02); ничего не записано\n"},
        {{"--calendar", folder.file("empty.xml")},
         "movira: " + folder.file("empty.xml") + ": строка 1: файл пуст; ничего не записано\n"},
        {{"--calendar"}, "movira: --calendar ждёт один ФАЙЛ\n"},
        {{"--calendar", "a.xml", "b.xml"}, "movira: --calendar ждёт один ФАЙЛ\n"},
    };
    for (const auto& [words, said] : cases) {
        const Answer result = answer_in(platform::Language::russian, words, files);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, said);
    }
    EXPECT_EQ(folder.read_file("tariffs.ini"), "");
}

TEST(CommandLine, ACalendarThatCannotBeWrittenEndsWithOne) {
    const testing::TemporaryDirectory folder;
    folder.write_file("2025.xml",
                      "<calendar year=\"2025\"><days><day d=\"05.02\" t=\"1\"/>"
                      "</days></calendar>");
    const FilesIn gone(folder.file("gone"));
    const Answer result =
        answer_in(platform::Language::russian, {"--calendar", folder.file("2025.xml")}, gone);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "movira: не удалось записать " + folder.file("gone") +
                              "/tariffs.ini; он остался прежним\n");
    EXPECT_EQ(answer({"--calendar", folder.file("2025.xml")}, gone).err,
              "movira: cannot write " + folder.file("gone") + "/tariffs.ini; it is as it was\n");
}

TEST(CommandLine, ACalendarIsNeverWrittenThroughALinkedDataFolder) {
    const testing::TemporaryDirectory folder;
    folder.write_file("2025.xml",
                      "<calendar year=\"2025\"><days><day d=\"05.02\" t=\"1\"/>"
                      "</days></calendar>");
    std::filesystem::create_directory(folder.file("elsewhere"));
    std::filesystem::create_directory(folder.file("data"));
    std::filesystem::create_directory_symlink(folder.file("elsewhere"), folder.file("data/movira"));
    const platform::UserProgramDirectory files("/usr/bin", folder.file("data").c_str(), "/nohome");
    const Answer result = answer({"--calendar", folder.file("2025.xml")}, files);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("; nothing is written\n"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("elsewhere")));
}

}  // namespace
}  // namespace movira
