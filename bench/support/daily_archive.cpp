#include "daily_archive.h"

#include "core/meter_files.h"
#include "platform/civil_date.h"
#include "storage/number_text.h"

namespace movira::bench {

std::string daily_archive(int first_year, int last_year) {
    std::string text = "[archive]\r\n";
    for (int year = first_year; year <= last_year; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= platform::days_in_month(year, month); ++day) {
                const auto amount = static_cast<float>((day * 37 + month * 11 + year) % 500) / 4;
                text += core::archive_key(day, month, year) + "=" +
                        storage::single_to_text(amount, ',') + "\r\n";
            }
        }
    }
    return text;
}

std::string daily_volume(int first_year, int last_year) {
    std::string text = "[volume]\r\n";
    for (int year = first_year; year <= last_year; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= platform::days_in_month(year, month); ++day)
                text += core::archive_key(day, month, year) + "=" +
                        std::to_string((day * 7919 + month * 104729 + year) % 300000) + "\r\n";
    return text;
}

}  // namespace movira::bench
