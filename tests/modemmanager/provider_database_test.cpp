// The providers' database read from a small file in the real database's format: whole, in
// pieces of any size, broken, too large, absent.
#include "modemmanager/provider_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mock_network_manager.h"
#include "temporary_directory.h"

namespace movira::modemmanager {
namespace {

using ::testing::HasSubstr;
using testing::spin_until;

constexpr const char* kFixture = MOVIRA_FIXTURES "/modemmanager/serviceproviders.xml";

QByteArray fixture_bytes() {
    QFile file(kFixture);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

ProviderTable parse_in_pieces(const QByteArray& bytes, qsizetype piece) {
    ProviderParser parser;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        parser.add(QByteArrayView(bytes.mid(at, piece)));
    parser.finish();
    EXPECT_EQ(parser.error().toStdString(), "");
    return parser.take();
}

struct Expected {
    const char* code;
    const char* name;  // nullptr: no such network
    const char* balance_code;
};

// Names: the Russian one where given, else the first without a language (never an APN's or
// an English one); balance codes only from a plain <ussd> of <balance-check>.
const Expected kExpected[] = {
    {"25001", "MTS", "*100#"},      // a later country's same code is passed over
    {"25002", "МегаФон", "*100#"},  // blanks around the code trimmed
    {"25028", "Билайн", "*102#"},   // two networks of one provider
    {"25099", "Билайн", "*102#"},
    {"25020", "Tele2", ""},                     // DTMF, SMS and a menu answer are no code to send
    {"250035", "Top-up only & odd codes", ""},  // a code to fill in is none
    {"2503x", nullptr, ""},                     // not digits
    {"2535", nullptr, ""},                      // an MCC of two digits
    {"25003", nullptr, ""},
};

TEST(ProviderParserTest, EachNetworkHasItsProvidersNameAndBalanceCodeInPiecesOfAnySize) {
    const QByteArray bytes = fixture_bytes();
    for (const qsizetype piece : {qsizetype{1}, qsizetype{7}, qsizetype{4096}, bytes.size()}) {
        const ProviderTable table = parse_in_pieces(bytes, piece);
        EXPECT_EQ(table.size(), 6u) << piece;
        for (const Expected& expected : kExpected) {
            const Provider* found = table.find(expected.code);
            if (expected.name == nullptr) {
                EXPECT_EQ(found, nullptr) << expected.code;
                continue;
            }
            ASSERT_NE(found, nullptr) << expected.code << " in pieces of " << piece;
            EXPECT_EQ(found->name, expected.name) << expected.code;
            EXPECT_EQ(found->balance_code, expected.balance_code) << expected.code;
        }
    }
}

TEST(ProviderParserTest, ABrokenFileKeepsTheProvidersReadWholeBeforeTheFault) {
    const QByteArray bytes = fixture_bytes();
    const qsizetype tele2 = bytes.indexOf("<name>Tele2");
    ASSERT_GT(tele2, 0);
    for (const QByteArray& broken :
         {bytes.left(tele2), bytes.left(tele2) + "</gsm></country>", bytes.left(tele2) + "<\x01"}) {
        ProviderParser parser;
        parser.add(broken);
        parser.finish();
        EXPECT_NE(parser.error().toStdString(), "");
        const ProviderTable table = parser.take();
        EXPECT_NE(table.find("25002"), nullptr);
        EXPECT_EQ(table.find("25020"), nullptr);
    }
}

TEST(ProviderParserTest, ElementsNestedWithoutEndAreRefused) {
    ProviderParser parser;
    QByteArray deep = "<serviceproviders>";
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    parser.add(deep);
    EXPECT_NE(parser.error().toStdString(), "");
}

class ProviderDatabaseTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
};

TEST_F(ProviderDatabaseTest, TheFileIsReadOnceAPieceATurnOfTheLoop) {
    ProviderDatabase database(kFixture, 256);
    int ready = 0;
    QObject::connect(&database, &ProviderDatabase::ready, [&] { ++ready; });
    database.load();
    // Nothing is parsed before the loop turns: the call returns at once.
    EXPECT_FALSE(database.loaded());
    EXPECT_EQ(database.find("25001"), nullptr);
    ASSERT_TRUE(spin_until([&] { return database.loaded(); }));
    EXPECT_EQ(database.find("25099")->name, "Билайн");
    database.load();
    spin_until([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(ready, 1);
}

TEST_F(ProviderDatabaseTest, AMissingFileIsQuietATooLargeOneIsNotRead) {
    ::testing::internal::CaptureStderr();
    ProviderDatabase missing(folder.file("none.xml"));
    missing.load();
    EXPECT_TRUE(missing.loaded());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    const std::string large = folder.file("large.xml");
    {
        std::ofstream out(large);
        out << "<serviceproviders>";
    }
    std::filesystem::resize_file(large, ProviderDatabase::max_size + 1);
    ::testing::internal::CaptureStderr();
    ProviderDatabase too_large(large);
    too_large.load();
    EXPECT_TRUE(too_large.loaded());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("not read"));
}

TEST_F(ProviderDatabaseTest, AFifoInItsPlaceIsNeitherWaitedOnNorRead) {
    const std::string fifo = folder.file("fifo.xml");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    ProviderDatabase database(fifo);
    database.load();
    EXPECT_TRUE(database.loaded());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("not a regular file"));
}

TEST_F(ProviderDatabaseTest, ABrokenFileIsSaidOnce) {
    const QByteArray bytes = fixture_bytes();
    const std::string broken = folder.file("broken.xml");
    {
        std::ofstream out(broken);
        out << bytes.left(bytes.indexOf("<name>Tele2")).toStdString()
            << "</provider></serviceproviders>";
    }
    ::testing::internal::CaptureStderr();
    ProviderDatabase database(broken, 128);
    database.load();
    ASSERT_TRUE(spin_until([&] { return database.loaded(); }));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("not well formed"));
    EXPECT_EQ(database.find("25001")->balance_code, "*100#");
}

}  // namespace
}  // namespace movira::modemmanager
