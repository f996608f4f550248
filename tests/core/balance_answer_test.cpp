// The operator's balance answer kept in config.ini, and the codes the modem may be asked to
// send.
#include "core/balance_answer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/iso_time.h"
#include "simulated_clock.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using ::testing::HasSubstr;

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BalanceAnswerTest : public ::testing::Test {
protected:
    // The answer as the next start reads it back.
    std::string round_trip(const std::string& text) {
        EXPECT_TRUE(save_balance_answer(files, {when, "*100#", text}));
        const auto read = load_balance_answer(files);
        EXPECT_TRUE(read.has_value());
        if (!read) return "none";
        EXPECT_EQ(iso_date_time(read->time), "2026-12-22T09:05:07");
        EXPECT_EQ(read->code, "*100#");
        return read->text;
    }

    testing::TemporaryDirectory folder;
    MeterFiles files{folder.path(), ','};
    platform::LocalTime when = testing::local_time(2026, 12, 22, 9, 5, 7);
};

TEST_F(BalanceAnswerTest, AnAnswerReadsBackAsTheNetworkSentItOnceMadeSafe) {
    const std::string long_russian = std::string(200, 'x') + [] {
        std::string text;
        for (int i = 0; i < 150; ++i) text += "Баланс ";
        return text;
    }();
    const struct {
        std::string sent;
        std::string kept;
    } cases[] = {
        {"Баланс: 123,45 р.", "Баланс: 123,45 р."},
        {"  blanks at both ends  ", "  blanks at both ends  "},
        {"lines\r\nof a\rmenu\n1> more", "lines\nof a\nmenu\n1> more"},
        {R"(a \n that is no break, "quotes", ; and = )",
         R"(a \n that is no break, "quotes", ; and = )"},
        {"\x1b[2Jbell\a", " [2Jbell "},
        {"", ""},
        // Past 1024 bytes the text is cut at the start of a character.
        {long_russian, long_russian.substr(0, 200 + 63 * 13 + 4)},
    };
    for (const auto& c : cases) EXPECT_EQ(round_trip(c.sent), c.kept) << c.sent;
}

TEST_F(BalanceAnswerTest, AShorterAnswerReplacesALongerOneAndTheRestOfTheFileStays) {
    std::ofstream(folder.file("config.ini")) << "[summa]\nsumma_2=1,5\n";
    round_trip(std::string(500, 'a'));
    EXPECT_EQ(round_trip("short"), "short");
    EXPECT_THAT(file_text(folder.file("config.ini")), HasSubstr("[summa]\nsumma_2=1,5\n"));
}

TEST_F(BalanceAnswerTest, AnAnswerWrittenByHandOrTornIsNotTakenForOne) {
    const char* const configs[] = {
        "",
        "[balance]\ntime=2026-12-22T09:05:07\ncode=*100#\n",  // no count of parts
        "[balance]\ntime=yesterday\nparts=1\ntext_1=x\n",
        "[balance]\ntime=2026-12-22T09:05:07\nparts=99999999999\n",
        "[balance]\ntime=2026-12-22T09:05:07\nparts=-1\n",
    };
    for (const char* config : configs) {
        std::ofstream(folder.file("config.ini")) << config;
        EXPECT_FALSE(load_balance_answer(files).has_value()) << config;
    }
}

TEST(BalanceCodeTest, OnlyADialledCodeIsABalanceCode) {
    for (const char* code : {"*100#", "#102#", "*105*1#", "*+7#"})
        EXPECT_TRUE(is_balance_code(code)) << code;
    for (const char* code : {"", "100", "*100# ", "*1*CODE#", "*100#;rm", "*10\n0#",
                             "*123456789012345678901234567890123#"})
        EXPECT_FALSE(is_balance_code(code)) << code;
}

TEST(BalanceCodeTest, TheUsersCodeIsReadFromTariffsIniAndANonCodeIsSaid) {
    testing::TemporaryDirectory folder;
    const MeterFiles files{folder.path(), '.'};
    EXPECT_EQ(balance_code_setting(files), "");
    std::ofstream(folder.file("tariffs.ini")) << "[balance]\nussd = *100# \n";
    EXPECT_EQ(balance_code_setting(files), "*100#");
    std::ofstream(folder.file("tariffs.ini")) << "[balance]\nussd=*111*PIN#\n";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(balance_code_setting(files), "");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("no balance code"));
}

}  // namespace
}  // namespace movira::core
