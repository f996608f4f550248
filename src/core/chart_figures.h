#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <vector>

#include "core/archive_days.h"
#include "core/meter_folder.h"

namespace movira::core {

// What a bar of the archive's chart may stand for. A figure is one more entry here and one
// more column filled by its reader.
enum class Figure : std::size_t { money, minutes, megabytes };
inline constexpr std::size_t figure_count = 3;

// One bar: a day's or a month's value of each figure.
using FigureValues = std::array<double, figure_count>;

inline double value_of(const FigureValues& values, Figure figure) {
    return values[static_cast<std::size_t>(figure)];
}

// The figures of every day of one year, read once for a selection and then drawn as often as
// the window likes: the month's bars are a slice of it, the year's bars its monthly sums.
class YearFigures final {
public:
    explicit YearFigures(int year);

    int year() const { return year_; }
    // The days of month 1..12, from its 1st.
    std::span<const FigureValues> month(int month) const;
    FigureValues month_sum(int month) const;
    // Whether a day of the year has any of the figure.
    bool any(Figure figure) const;

    // The figure of a date; a date outside the year is passed over.
    void add(std::chrono::sys_days date, Figure figure, double value);

private:
    int year_;
    std::chrono::sys_days first_;
    std::vector<FigureValues> days_;  // index = day of the year - 1
};

// The year's amounts from the archive, its MB from the archive's "volume" (KiB), and the
// minutes of its calls from calls.csv: a call's minutes, as its line gives them, count on the
// day it began, as a phone bill lists it.
YearFigures year_figures(const ArchiveDays& archive, const ArchiveDays& volume,
                         const MeterFiles& files, int year);

}  // namespace movira::core
