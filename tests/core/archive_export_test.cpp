#include "core/archive_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "temporary_directory.h"

namespace movira::core {
namespace {

using namespace std::chrono;

// Written by hand: days out of order, a section name in capitals, both decimal separators,
// keys that name no real day or are not in the program's form, a key given twice.
constexpr char odd_archive[] =
    "[ARCHIVE]\r\n"
    "5_12_2026=12,5\r\n"
    "31_4_2026=99\r\n"  // April has 30 days
    "1_1_2027=3.25\r\n"
    " 29_2_2024 = 7 \r\n"  // blanks around the name and the value
    "29_2_2025=8\r\n"      // not a leap year
    "05_12_2026=1\r\n"     // leading zero: the program never reads it
    "5_12_2026=77\r\n"     // the first of a name is the one the program reads
    "31_12_2026=1,234568E+07\r\n"
    "note=hello\r\n"
    "1_13_2026=4\r\n"
    "30_4_2026=\r\n"  // empty: a day with 0
    "[other]\r\n"
    "6_12_2026=5\r\n";

TEST(ArchiveExport, OneSortedLinePerRealDateAndTheOddKeysCounted) {
    const testing::TemporaryDirectory directory;
    directory.write_file("archive.ini", odd_archive);
    const ArchiveExport result =
        export_archive({directory.path()}, directory.file("out.csv"), std::nullopt);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.days, 5);
    EXPECT_EQ(result.skipped, 5);  // 31_4, 29_2_2025, 05_12, note, 1_13; the second 5_12 is hidden
    EXPECT_EQ(directory.read_file("out.csv"),
              "date,amount\n"
              "2024-02-29,7.00\n"
              "2026-04-30,0.00\n"
              "2026-12-05,12.50\n"
              "2026-12-31,12345680.00\n"
              "2027-01-01,3.25\n");
}

TEST(ArchiveExport, OneYearOnly) {
    const testing::TemporaryDirectory directory;
    directory.write_file("archive.ini", odd_archive);
    const ArchiveExport result =
        export_archive({directory.path()}, directory.file("out.csv"), year(2026));
    EXPECT_EQ(result.days, 3);
    EXPECT_EQ(directory.read_file("out.csv"),
              "date,amount\n2026-04-30,0.00\n2026-12-05,12.50\n2026-12-31,12345680.00\n");
}

TEST(ArchiveExport, NoArchiveGivesTheHeaderAlone) {
    const testing::TemporaryDirectory directory;
    const ArchiveExport result =
        export_archive({directory.path()}, directory.file("out.csv"), std::nullopt);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(directory.read_file("out.csv"), "date,amount\n");
}

TEST(ArchiveExport, AFolderThatCannotBeWrittenIsSaidAndLeavesNothing) {
    const testing::TemporaryDirectory directory;
    directory.write_file("archive.ini", odd_archive);
    const ArchiveExport result =
        export_archive({directory.path()}, directory.file("missing/out.csv"), std::nullopt);
    EXPECT_FALSE(result.written);
}

TEST(ArchiveExport, AnArchiveThatCannotBeReadGivesNoFile) {
    // A file of the header alone would pass for an archive without a charge.
    const testing::TemporaryDirectory directory;
    ASSERT_TRUE(std::ofstream(directory.file("archive.ini")));
    std::filesystem::resize_file(directory.file("archive.ini"), (64u << 20) + 1);
    const ArchiveExport result =
        export_archive({directory.path()}, directory.file("out.csv"), std::nullopt);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(std::filesystem::exists(directory.file("out.csv")));
}

}  // namespace
}  // namespace movira::core
