/*
 * Prints the meter's archive of daily amounts, or its call log, as a Russian text table or as CSV,
 * for one month or a whole year. write_report() picks one of four writers. Each reads its files
 * afresh, sends the result to the stream and returns an empty string, or returns the text of a
 * read error for the caller to show. Text rows pass through Table, which must measure every row
 * before it writes the first. The archive reports gather their rows in memory, while the call
 * table reads the log twice instead.
 */
#include "core/report.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/archive_days.h"
#include "core/archive_export.h"
#include "core/bill_settings.h"
#include "core/bill_status.h"
#include "core/call_log.h"
#include "core/iso_time.h"
#include "core/meter_files.h"
#include "core/meter_state.h"
#include "platform/text_chars.h"
#include "storage/number_text.h"

namespace movira::core {

using namespace std::chrono;

namespace {

// Indexed by month number less one, so the order is fixed. The names are UTF-8 with two bytes a
// letter, which is why Table can't take byte counts as widths.
constexpr const char* month_names[] = {"январь",   "февраль", "март",   "апрель",
                                       "май",      "июнь",    "июль",   "август",
                                       "сентябрь", "октябрь", "ноябрь", "декабрь"};
// Sunday comes first because the index is weekday::c_encoding(), which gives 0 for Sunday and 6
// for Saturday.
constexpr const char* weekday_names[] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};

// The month must be a valid 1 to 12: month 0 or 13 would index outside the names.
std::string month_title(year_month month) {
    return std::string(month_names[static_cast<unsigned>(month.month()) - 1]) + " " +
           std::to_string(static_cast<int>(month.year()));
}

std::string iso_month(year_month month) {
    // Seven characters and the terminator for a four-digit year, as in "2024-03"; snprintf cuts
    // anything longer rather than overrun.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(month.year()),
                  static_cast<unsigned>(month.month()));
    return text;
}

std::string iso_moment(const platform::LocalTime& moment) {
    std::string text = iso_date_time(moment);
    // Index 10 is the character right after a ten-character date such as 2024-03-05: a blank there
    // separates date and time for the reader.
    text[10] = ' ';
    return text;
}

using Row = std::vector<std::string>;

// Rows of cells printed in columns: the first columns left-aligned, the last `right` ones
// right-aligned, widths counted in characters, not bytes. Every row is measured before the
// first is written, so a long table need not be held: it may be read twice.
class Table final {
public:
    // Right alignment counts from the last column of the widest row measured, not from the end of
    // the row being written.
    explicit Table(std::size_t right) : right_(right) {}

    void measure(const Row& row) {
        // The column count only grows, so a row shorter than the others may be measured at any
        // point.
        widths_.resize(std::max(widths_.size(), row.size()));
        for (std::size_t i = 0; i < row.size(); ++i)
            widths_[i] = std::max(widths_[i], length(row[i]));
    }

    // The row must have been measured before: a longer cell would make the unsigned subtraction
    // below wrap to a huge padding, and an extra cell would read past the widths.
    void write(std::ostream& out, const Row& row) const {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string padding(widths_[i] - length(row[i]), ' ');
            if (i > 0) line += "  ";
            // With 4 columns and 2 on the right, i = 2 gives 4 >= 4 and is padded on the left,
            // while i = 1 gives 3 and is padded on the right. Adding to i, rather than subtracting
            // from the size, can't wrap when there are fewer columns than right_.
            line += i + right_ >= widths_.size() ? padding + row[i] : row[i] + padding;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }

private:
    static std::size_t length(std::string_view text) {
        // Every UTF-8 character has exactly one byte that is not a continuation, so "март" counts
        // 4 although it takes 8 bytes.
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return !platform::is_utf8_continuation(c); }));
    }

    const std::size_t right_;
    std::vector<std::size_t> widths_;
};

// KiB as MB with two decimals, 1 MB = 1024 KiB.
std::string mb_text(double kib) { return storage::kopecks_text(kib / kib_per_mb); }

// The KiB of one day of the archive's "volume".
double day_kib(const ArchiveDays& volume, sys_days date) { return archive_sum(volume, date, date); }

// Whether the archive's "volume" holds a day from first to last: a report without traffic
// keeps the columns it always had.
bool traffic_between(const ArchiveDays& volume, sys_days first, sys_days last) {
    return std::any_of(volume.days.begin(), volume.days.end(),
                       [&](const ArchiveDay& d) { return first <= d.date && d.date <= last; });
}

void write_rows(std::ostream& out, std::size_t right, const std::vector<Row>& rows) {
    Table table(right);
    for (const Row& row : rows) table.measure(row);
    for (const Row& row : rows) table.write(out, row);
}

// The day the forecast is taken on: today, or the month's last day for a month gone by.
sys_days forecast_day(year_month month, sys_days today) {
    // For March 2024: asked on 10 February it gives 1 March, on 15 March that same day, on 2 April
    // 31 March.
    const sys_days first = sys_days(month / 1);
    const sys_days last = sys_days(month / std::chrono::last);
    return today < first ? first : std::min(today, last);
}

// The text of the line on stderr when the log exists but cannot be read.
std::string calls_unread_text(const MeterFiles& files, int error) {
    const std::string path = files.folder + "/" + std::string(calls_file);
    // EINVAL gets its own words because strerror's "Invalid argument" would tell the user nothing
    // about the path.
    const std::string why = error == EINVAL ? "not a regular file" : std::strerror(error);
    return "cannot read " + path + ": " + why;
}

std::string write_month(std::ostream& out, const ReportRequest& request, const MeterFiles& files,
                        sys_days today) {
    const year_month month = request.year / *request.month;
    const ArchiveDays archive = read_archive(files);
    // Checked before any output, so a failed report leaves the stream untouched.
    if (archive.state == storage::FileState::unreadable) return archive_unread_text(files);
    const BillSettings settings = load_bill_settings(files);
    const sys_days first = sys_days(month / 1);
    const sys_days last = sys_days(month / std::chrono::last);
    const double total = archive_sum(archive, first, last);
    const sys_days on = forecast_day(month, today);
    const BillStatus bill = bill_status(archive, settings.month_limit, settings.bill_day, on);
    // The test is on the billing period, not the calendar month. If the period holding 1 April
    // began on 10 March, a report on April asked for on 20 March still shows a forecast; asked for
    // on 5 March it shows 0.
    const bool begun = today >= bill.period.first;
    const double forecast = begun ? bill.forecast : 0;

    std::vector<ArchiveDay> days;
    std::copy_if(archive.days.begin(), archive.days.end(), std::back_inserter(days),
                 [&](const ArchiveDay& d) { return first <= d.date && d.date <= last; });
    // CSV ends here, before the volume is read, so its columns don't depend on traffic.
    if (request.csv) {
        out << archive_csv(days);
        out << "total," << storage::kopecks_text(total) << "\nforecast,"
            << storage::kopecks_text(forecast) << '\n';
        return {};
    }
    out << "Архив за " << month_title(month) << '\n';
    const ArchiveDays volume = read_archive(files, volume_archive_section);
    const bool traffic = traffic_between(volume, first, last);
    std::vector<Row> rows = {{"Дата", "День", "Сумма, р."}};
    if (traffic) rows[0].push_back("Трафик, МБ");
    for (const ArchiveDay& d : days) {
        const unsigned day_of_week = std::chrono::weekday(d.date).c_encoding();  // 0 = Sunday
        rows.push_back(
            {iso_date(d.date), weekday_names[day_of_week], storage::kopecks_text(d.amount)});
        if (traffic) rows.back().push_back(mb_text(day_kib(volume, d.date)));
    }
    // The empty cell stands under the weekday and keeps the sum in the amount column.
    rows.push_back({"Итого", "", storage::kopecks_text(total)});
    // Summed over the whole month rather than over the rows: a day with traffic but no amount in
    // the archive has no row, yet counts here.
    if (traffic) rows.back().push_back(mb_text(archive_sum(volume, first, last)));
    rows.push_back({"Прогноз", "", storage::kopecks_text(forecast)});
    if (traffic) rows.back().push_back("");
    write_rows(out, traffic ? 2 : 1, rows);
    out << "Период счёта: " << iso_date(bill.period.first) << " — " << iso_date(bill.period.last)
        << (settings.month_limit > 0 ? ", предел " + storage::kopecks_text(settings.month_limit)
                                     : std::string())
        << '\n';
    return {};
}

std::string write_year(std::ostream& out, const ReportRequest& request, const MeterFiles& files) {
    const ArchiveDays archive = read_archive(files);
    if (archive.state == storage::FileState::unreadable) return archive_unread_text(files);
    const ArchiveDays volume = read_archive(files, volume_archive_section);
    // False for CSV, which therefore never gets to the traffic sums in the loop.
    const bool traffic = !request.csv && traffic_between(volume, sys_days(request.year / 1 / 1),
                                                         sys_days(request.year / 12 / 31));
    std::vector<Row> rows = {{"Месяц", "Сумма, р."}};
    if (traffic) rows[0].push_back("Трафик, МБ");
    if (request.csv) out << "month,amount\n";
    double total = 0;
    double total_kib = 0;
    for (unsigned m = 1; m <= 12; ++m) {
        const year_month month = request.year / std::chrono::month(m);
        const sys_days first = sys_days(month / 1);
        const sys_days last = sys_days(month / std::chrono::last);
        const double amount = archive_sum(archive, first, last);
        // Adds the amounts themselves, not their printed texts, so the rows as shown with two
        // decimals may differ slightly from the total.
        total += amount;
        if (request.csv) out << iso_month(month) << ',' << storage::kopecks_text(amount) << '\n';
        rows.push_back(
            {iso_month(month) + " " + month_names[m - 1], storage::kopecks_text(amount)});
        if (!traffic) continue;
        const double kib = archive_sum(volume, first, last);
        total_kib += kib;
        rows.back().push_back(mb_text(kib));
    }
    if (request.csv) {
        out << "total," << storage::kopecks_text(total) << '\n';
        return {};
    }
    rows.push_back({"Итого", storage::kopecks_text(total)});
    if (traffic) rows.back().push_back(mb_text(total_kib));
    out << "Архив за " << static_cast<int>(request.year) << " год\n";
    write_rows(out, traffic ? 2 : 1, rows);
    return {};
}

// A call belongs wholly to the period it started in: one begun on 31 March at 23:50 and ended in
// April is a March call.
bool in_period(const CallRecord& call, const ReportRequest& request) {
    return call.start.year == static_cast<int>(request.year) &&
           (!request.month ||
            call.start.month == static_cast<int>(static_cast<unsigned>(*request.month)));
}

std::string write_calls_csv(std::ostream& out, const ReportRequest& request,
                            const MeterFiles& files) {
    CallLogReader log(files);
    if (log.state() == storage::FileState::unreadable) return calls_unread_text(files, log.error());
    out << six_column_header;
    for (CallRecord call; log.next(call);) {
        if (!in_period(call, request)) continue;
        // Moving the link and number out is fine because the log line needs only call.end from the
        // record afterwards.
        const OpenCall line{call.start,   call.start, std::move(call.link), std::move(call.number),
                            call.minutes, 0,          call.amount,          0};
        // The 6 must agree with six_column_header, or the lines would not match their heading.
        out << call_line(line, call.end, 6);
    }
    // next() returns false at a read failure as well as at the end, so the state tells them apart.
    // The rows already written stay in the stream.
    if (log.state() == storage::FileState::unreadable) return calls_unread_text(files, log.error());
    return {};
}

// A call as the table shows it: its names with nothing a terminal would act on.
Row call_row(const CallRecord& call, bool traffic) {
    Row row = {iso_moment(call.start),
               iso_moment(call.end),
               platform::controls_blanked(call.link),
               platform::controls_blanked(call.number),
               std::to_string(call.minutes),
               storage::kopecks_text(call.amount)};
    if (traffic) row.push_back(mb_text(static_cast<double>(call.in_kib + call.out_kib)));
    return row;
}

// The period's calls and their sums, read once to measure the table, and where in the log
// they lie: the second reading, which writes the rows, reads only that part.
struct CallsRead {
    std::int64_t minutes = 0;  // saturates: a sum of edited lines must not wrap
    double amount = 0;
    double kib = 0;
    std::uint64_t first = 0;
    std::uint64_t end = 0;
};

std::string write_calls_table(std::ostream& out, const ReportRequest& request,
                              const MeterFiles& files) {
    Row header = {"Начало", "Конец", "Связь", "Номер", "Минут", "Сумма, р."};
    CallsRead read;
    CallLogReader log(files);
    // Measured with the MB column and without: only the end tells whether a call had traffic.
    Table wide(3);
    // Minutes and amount are right-aligned here; the wide table adds MB to them.
    Table narrow(2);
    for (CallRecord call; log.next(call);) {
        if (!in_period(call, request)) continue;
        Row row = call_row(call, true);
        wide.measure(row);
        row.pop_back();
        narrow.measure(row);
        read.kib += static_cast<double>(call.in_kib + call.out_kib);
        constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
        // Compared before adding, since signed overflow is undefined: at most - 5, a call of 10
        // minutes is over most - 10, and the sum stays at most.
        read.minutes = read.minutes > most - call.minutes ? most : read.minutes + call.minutes;
        read.amount += call.amount;
        // An end of 0 means no call of the period has been met yet, so the start is taken only
        // once, from the first match.
        if (read.end == 0) read.first = log.begin();
        read.end = log.end();
    }
    // Nothing has been printed yet, so a failure in the first reading gives no half table.
    if (log.state() == storage::FileState::unreadable) return calls_unread_text(files, log.error());
    const bool traffic = read.kib > 0;
    Row total = {
        "Итого", "", "", "", std::to_string(read.minutes), storage::kopecks_text(read.amount)};
    if (traffic) {
        header.push_back("МБ");
        total.push_back(mb_text(read.kib));
    }
    Table& table = traffic ? wide : narrow;
    // Header and total are measured only now, as their number of cells depends on whether there
    // was traffic; a seventh cell in the narrow table would shift its right-aligned columns.
    table.measure(header);
    table.measure(total);

    out << "Звонки за "
        << (request.month ? month_title(request.year / *request.month)
                          : std::to_string(static_cast<int>(request.year)) + " год")
        << '\n';
    table.write(out, header);
    // The log only grows while it is read: its bytes up to the last call stay as they were.
    CallLogReader rows(files, read.first, read.end);
    for (CallRecord call; rows.next(call);) {
        // Filtered again because calls of other periods may lie between the first and last match;
        // those were never measured and must not reach write().
        if (in_period(call, request)) table.write(out, call_row(call, traffic));
    }
    // By now the title and some rows may be out: the caller gets the error text along with a
    // partial table that has no total.
    if (rows.state() == storage::FileState::unreadable)
        return calls_unread_text(files, rows.error());
    table.write(out, total);
    return {};
}

}  // namespace

std::string write_report(std::ostream& out, const ReportRequest& request, const MeterFiles& files,
                         sys_days today) {
    // Calls are decided first, and both call writers accept a request with or without a month.
    // write_month() dereferences the month, so it may be reached only when one is set.
    if (request.calls) {
        return request.csv ? write_calls_csv(out, request, files)
                           : write_calls_table(out, request, files);
    }
    if (request.month) return write_month(out, request, files, today);
    return write_year(out, request, files);
}

}  // namespace movira::core
