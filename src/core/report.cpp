/*
 * Writes one of three plain-text reports to a stream: the days of a month, the months of a year,
 * or the logged calls of either. The entry point at the end picks the writer from the request, and
 * each writer reads the archive or the call log afresh from the program directory, so no state is
 * shared with a running meter. A CSV request prints comma-separated lines, otherwise the rows
 * gather in a table that can be printed only once the widest cell of each column is known.
 */
#include "core/report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/archive_days.h"
#include "core/archive_export.h"
#include "core/bill_settings.h"
#include "core/bill_status.h"
#include "core/call_log.h"
#include "core/iso_time.h"
#include "core/meter_state.h"
#include "platform/text_chars.h"

namespace movira::core {

using namespace std::chrono;

namespace {

constexpr const char* month_names[] = {"январь",   "февраль", "март",   "апрель",
                                       "май",      "июнь",    "июль",   "август",
                                       "сентябрь", "октябрь", "ноябрь", "декабрь"};
// Indexed by the C encoding of a weekday, so Sunday has to stay first.
constexpr const char* weekday_names[] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};

// Rubles with kopecks, as a bill shows them.
std::string rubles(double amount) {
    // Room for the largest float, which has 39 digits before the point.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

std::string month_title(year_month month) {
    // The month must be 1 to 12, as it indexes the names without a check.
    return std::string(month_names[static_cast<unsigned>(month.month()) - 1]) + " " +
           std::to_string(static_cast<int>(month.year()));
}

std::string iso_month(year_month month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(month.year()),
                  static_cast<unsigned>(month.month()));
    return text;
}

std::string iso_moment(const platform::LocalTime& moment) {
    // The date takes the first ten characters, so index 10 is the mark between date and time; a
    // space there reads better in a table.
    std::string text = iso_date_time(moment);
    text[10] = ' ';
    return text;
}

// Rows of cells printed in columns: the first columns left-aligned, the last `right` ones
// right-aligned, widths counted in characters, not bytes.
class Table final {
public:
    explicit Table(std::size_t right) : right_(right) {}
    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    // Two passes: the first finds each column's width over all rows, heading and totals included,
    // the second pads and prints.
    void write(std::ostream& out) const {
        std::vector<std::size_t> widths;
        for (const auto& row : rows_) {
            // Only ever grows, so a row shorter than the others is allowed.
            widths.resize(std::max(widths.size(), row.size()));
            for (std::size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], length(row[i]));
        }
        for (const auto& row : rows_) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                // The width is the maximum of these same lengths, so the unsigned subtraction
                // cannot wrap.
                const std::string padding(widths[i] - length(row[i]), ' ');
                if (i > 0) line += "  ";
                // With six columns and right_ = 2, cells 4 and 5 get their padding in front (4 + 2
                // >= 6), and cells 0 to 3 get it behind.
                line += i + right_ >= widths.size() ? padding + row[i] : row[i] + padding;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out << line << '\n';
        }
    }

private:
    static std::size_t length(std::string_view text) {
        // Counts the bytes that start a character: "вс" is four bytes in UTF-8 but two columns
        // wide, and padding by bytes would shift the Cyrillic rows.
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return !platform::is_utf8_continuation(c); }));
    }

    const std::size_t right_;
    std::vector<std::vector<std::string>> rows_;
};

// The day the forecast is taken on: today, or the month's last day for a month gone by.
sys_days forecast_day(year_month month, sys_days today) {
    const sys_days first = sys_days(month / 1);
    const sys_days last = sys_days(month / std::chrono::last);
    // A month still ahead gives its first day. For March, a today of 10 March gives 10 March, and
    // one of 2 May gives 31 March.
    return today < first ? first : std::min(today, last);
}

void write_month(std::ostream& out, const ReportRequest& request, const std::string& app_dir,
                 sys_days today) {
    const year_month month = request.year / *request.month;
    const ArchiveDays archive = read_archive(app_dir);
    // A fresh record that serves only to carry the directory in and the limit and bill day out.
    MeterState settings;
    settings.app_dir = app_dir;
    load_bill_settings(settings);
    const sys_days first = sys_days(month / 1);
    const sys_days last = sys_days(month / std::chrono::last);
    // The total covers the calendar month, while the forecast below belongs to the billing period
    // around the chosen day, so the two may span different days.
    const double total = archive_sum(archive, first, last);
    const sys_days on = forecast_day(month, today);
    const BillStatus bill = bill_status(archive, settings.month_limit, settings.bill_day, on);
    // A period that starts after today has nothing to forecast from and shows 0: with bills
    // starting on the 1st, a report on April made in March prints 0.00.
    const bool begun = today >= bill.period.first;
    const double forecast = begun ? bill.forecast : 0;

    std::vector<ArchiveDay> days;
    // Both ends count, as the first and the last day belong to the month.
    std::copy_if(archive.days.begin(), archive.days.end(), std::back_inserter(days),
                 [&](const ArchiveDay& d) { return first <= d.date && d.date <= last; });
    if (request.csv) {
        out << archive_csv(days);
        out << "total," << rubles(total) << "\nforecast," << rubles(forecast) << '\n';
        return;
    }
    out << "Архив за " << month_title(month) << '\n';
    Table table(1);
    table.add({"Дата", "День", "Сумма, р."});
    for (const ArchiveDay& d : days) {
        const unsigned day_of_week = std::chrono::weekday(d.date).c_encoding();  // 0 = Sunday
        table.add({iso_date(d.date), weekday_names[day_of_week], rubles(d.amount)});
    }
    table.add({"Итого", "", rubles(total)});
    table.add({"Прогноз", "", rubles(forecast)});
    table.write(out);
    out << "Период счёта: " << iso_date(bill.period.first) << " — " << iso_date(bill.period.last)
        << (settings.month_limit > 0 ? ", предел " + rubles(settings.month_limit) : std::string())
        << '\n';
}

void write_year(std::ostream& out, const ReportRequest& request, const std::string& app_dir) {
    const ArchiveDays archive = read_archive(app_dir);
    Table table(1);
    table.add({"Месяц", "Сумма, р."});
    if (request.csv) out << "month,amount\n";
    double total = 0;
    for (unsigned m = 1; m <= 12; ++m) {
        const year_month month = request.year / std::chrono::month(m);
        const double amount =
            archive_sum(archive, sys_days(month / 1), sys_days(month / std::chrono::last));
        // Adds the unrounded amounts, so the total may differ from the sum of the printed ones:
        // three months of 0.004 print as 0.00 each but total 0.01.
        total += amount;
        if (request.csv) out << iso_month(month) << ',' << rubles(amount) << '\n';
        table.add({iso_month(month) + " " + month_names[m - 1], rubles(amount)});
    }
    if (request.csv) {
        out << "total," << rubles(total) << '\n';
        return;
    }
    table.add({"Итого", rubles(total)});
    out << "Архив за " << static_cast<int>(request.year) << " год\n";
    table.write(out);
}

void write_calls(std::ostream& out, const ReportRequest& request, const std::string& app_dir) {
    // A call belongs to the period it started in: one from 23:50 on 31 March to 00:10 on 1 April
    // is listed under March only. Without a month in the request the year alone decides.
    const auto in_period = [&](const CallRecord& call) {
        return call.start.year == static_cast<int>(request.year) &&
               (!request.month ||
                call.start.month == static_cast<int>(static_cast<unsigned>(*request.month)));
    };
    std::vector<CallRecord> calls = read_calls(app_dir);
    std::erase_if(calls, [&](const CallRecord& call) { return !in_period(call); });
    if (request.csv) {
        out << calls_header;
        for (const CallRecord& call : calls) {
            // Put back into the form the log's line writer takes; the end goes beside it, since
            // OpenCall has no field for one.
            const OpenCall line{call.start,   call.start,  call.link, call.number,
                                call.minutes, call.amount, 0};
            out << call_line(line, call.end);
        }
        return;
    }
    out << "Звонки за "
        << (request.month ? month_title(request.year / *request.month)
                          : std::to_string(static_cast<int>(request.year)) + " год")
        << '\n';
    // Minutes and amount, the last two columns, are numbers and align right.
    Table table(2);
    table.add({"Начало", "Конец", "Связь", "Номер", "Минут", "Сумма, р."});
    int minutes = 0;
    double total = 0;
    for (const CallRecord& call : calls) {
        table.add({iso_moment(call.start), iso_moment(call.end), call.link, call.number,
                   std::to_string(call.minutes), rubles(call.amount)});
        minutes += call.minutes;
        total += call.amount;
    }
    table.add({"Итого", "", "", "", std::to_string(minutes), rubles(total)});
    table.write(out);
}

}  // namespace

void write_report(std::ostream& out, const ReportRequest& request, const std::string& app_dir,
                  sys_days today) {
    // Calls are tested first because a month may come with them, and then only narrows the list.
    // The month writer dereferences the month, so it must be reached only when one is set.
    if (request.calls) {
        write_calls(out, request, app_dir);
    } else if (request.month) {
        write_month(out, request, app_dir, today);
    } else {
        write_year(out, request, app_dir);
    }
}

}  // namespace movira::core
