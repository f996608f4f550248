/*
 * Builds the table of broken tariffs.ini, config.ini and archive.ini cases and lays one of them
 * out in a program folder. A row holds a pointer to the function that makes the bytes, so long
 * texts and those with today's date are made only when prepare() writes the file. The tariffs
 * texts all keep the number 5551234 and its rates, because their rows expect metering to go on.
 */
#include "hostile_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "platform/local_clock.h"

namespace movira::robustness {

namespace {

// The fixed seed gives the same 4096 bytes on every call, so a failure can be repeated. The
// distribution is over int because the standard does not allow char there, hence the cast.
std::string garbage() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    return bytes;
}

std::string ten_megabyte_line() { return std::string(10u << 20, 'x'); }

// Dropping each line feed turns "a\r\nb" into "a\rb", so a carriage return alone is left to end
// the line.
std::string with_lone_crs(std::string text) {
    std::string result;
    for (const char c : text)
        if (c != '\n') result += c;
    return result;
}

std::string digits_400() { return std::string(400, '9'); }

std::string today_key_values() {
    const auto today = platform::SystemClock().now();
    return "day=" + std::to_string(today.day) + "\r\nmonth=" + std::to_string(today.month) +
           "\r\nyear=" + std::to_string(today.year) + "\r\n";
}

// The damage comes first, so that the reader must get past it to the billed number.
std::string garbage_then_tariffs() { return garbage() + "\r\n" + billed_tariffs(); }
std::string long_line_then_tariffs() { return ten_megabyte_line() + "\r\n" + billed_tariffs(); }
std::string tariffs_with_lone_crs() { return with_lone_crs(billed_tariffs()); }
// EF BB BF is the UTF-8 byte order mark, here before a section header and inside a value. The
// literal is cut before the 5 because a hex escape takes in every hex digit that follows.
std::string tariffs_with_inner_mark() {
    return "[localphone]\r\ntariff=0\r\n\xEF\xBB\xBF[percentes]\r\npercent=\xEF\xBB\xBF"
           "5\r\n" +
           billed_tariffs();
}
// The count promises 2147483647 numbers where only key 1 exists. A loop that believed it would run
// very long, and an int counter could not step past it.
std::string count_of_int_max() {
    return "[phones]\r\ni=2147483647\r\n1=5551234\r\n" + one_ruble_rates();
}
std::string negative_counts() { return billed_tariffs() + "[holidays]\r\ni=-3\r\n1=1.1\r\n"; }
std::string fractional_counts() {
    return "[phones]\r\ni=1.5\r\n1=5551234\r\n" + one_ruble_rates() +
           "[holidays]\r\ni=2.5\r\n1=7.1\r\n";
}
std::string tariffs_of_400_digits() {
    return billed_tariffs() + "[localphone]\r\ntariff=" + digits_400() +
           "\r\n[percentes]\r\npercent=" + digits_400() + "\r\n[holidays]\r\ni=" + digits_400() +
           "\r\n1=" + digits_400() + "." + digits_400() + "\r\n";
}

std::string config_of_400_digits() {
    return "[summa]\r\nsumma_2=" + digits_400() + "\r\nsumma_3=-" + digits_400() +
           "\r\n[calendar]\r\nday=" + digits_400() + "\r\nmonth=" + digits_400() + "." +
           digits_400() + "\r\nyear=" + digits_400() + "E" + digits_400() + "\r\n";
}
// The row for this text asks for 6 today: the 5 saved under summa_2 plus one minute at 1 ruble.
// That comes out only if lone carriage returns end lines and the saved date is read as today.
std::string config_with_lone_crs() {
    return with_lone_crs("[summa]\r\nsumma_2=5\r\nsumma_3=7\r\n[calendar]\r\n" +
                         today_key_values());
}
std::string config_with_inner_mark() {
    return "[calendar]\r\n" + today_key_values() + "\xEF\xBB\xBF[summa]\r\nsumma_2=5\r\n";
}
std::string archive_of_400_digits() {
    const auto today = platform::SystemClock().now();
    return "[archive]\r\n" + std::to_string(today.day) + "_" + std::to_string(today.month) + "_" +
           std::to_string(today.year) + "=" + digits_400() + "\r\n";
}
std::string archive_with_lone_crs() {
    return with_lone_crs("[archive]\r\n1_1_2000=5\r\n2_1_2000=6\r\n");
}
std::string archive_with_inner_mark() {
    return "[archive]\r\n1_1_2000=5\r\n\xEF\xBB\xBF"
           "2_1_2000=6\r\n";
}

}  // namespace

const std::vector<HostileFile>& hostile_files() {
    static const std::vector<HostileFile> cases = {
        {"TariffsBinaryGarbage", "tariffs.ini", Damage::content, garbage_then_tariffs},
        {"TariffsTenMegabyteLine", "tariffs.ini", Damage::content, long_line_then_tariffs},
        {"TariffsCountOfIntMax", "tariffs.ini", Damage::content, count_of_int_max},
        {"TariffsNegativeCount", "tariffs.ini", Damage::content, negative_counts},
        {"TariffsFractionalCounts", "tariffs.ini", Damage::content, fractional_counts},
        {"TariffsNumbersOf400Digits", "tariffs.ini", Damage::content, tariffs_of_400_digits},
        {"TariffsLoneCRs", "tariffs.ini", Damage::content, tariffs_with_lone_crs},
        {"TariffsMarkInTheMiddle", "tariffs.ini", Damage::content, tariffs_with_inner_mark},
        {"TariffsDirectory", "tariffs.ini", Damage::directory, nullptr, false, 0},
        {"TariffsUnreadable", "tariffs.ini", Damage::unreadable, nullptr, false, 0},
        {"ConfigBinaryGarbage", "config.ini", Damage::content, garbage},
        {"ConfigTenMegabyteLine", "config.ini", Damage::content, ten_megabyte_line},
        {"ConfigNumbersOf400Digits", "config.ini", Damage::content, config_of_400_digits},
        {"ConfigLoneCRs", "config.ini", Damage::content, config_with_lone_crs, true, 6},
        {"ConfigMarkInTheMiddle", "config.ini", Damage::content, config_with_inner_mark},
        {"ConfigDirectory", "config.ini", Damage::directory},
        {"ConfigUnreadable", "config.ini", Damage::unreadable},
        {"ArchiveBinaryGarbage", "archive.ini", Damage::content, garbage},
        {"ArchiveTenMegabyteLine", "archive.ini", Damage::content, ten_megabyte_line},
        {"ArchiveNumbersOf400Digits", "archive.ini", Damage::content, archive_of_400_digits},
        {"ArchiveLoneCRs", "archive.ini", Damage::content, archive_with_lone_crs},
        {"ArchiveMarkInTheMiddle", "archive.ini", Damage::content, archive_with_inner_mark},
        {"ArchiveDirectory", "archive.ini", Damage::directory},
        {"ArchiveUnreadable", "archive.ini", Damage::unreadable},
    };
    return cases;
}

void prepare(const ProgramFolder& folder, const HostileFile& hostile) {
    folder.put_program();
    if (hostile.file != "tariffs.ini") folder.write("tariffs.ini", billed_tariffs());
    switch (hostile.damage) {
        case Damage::content:
            folder.write(hostile.file, hostile.content());
            // Only this case calls the pointer, so rows of the other kinds may leave it null.
            break;
        case Damage::directory:
            std::filesystem::create_directory(folder.file(hostile.file));
            break;
        case Damage::unreadable:
            // Written before the mode is taken away, since mode 0 would stop an ordinary user's
            // write as well.
            folder.write(hostile.file, billed_tariffs());
            chmod(folder.file(hostile.file).c_str(), 0);
            break;
    }
}

}  // namespace movira::robustness
