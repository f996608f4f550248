#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "core/meter_folder.h"
#include "core/report_request.h"

namespace movira::core {

// The report of the archive or of the log of calls, from the meter's files, as of the day
// `today` (the forecast's day). Reads the files and nothing else: it may run beside the
// program, and writes nothing.
//
// A month: every day of it with a charge, the month's total and the forecast of the billing
// period that holds today (or the month's last day, for a month gone by). A year: the twelve
// month totals and the year's. Calls: the calls begun in the month or year, and their sum.
//
// Empty when the report was written; else the line to say on stderr: a file that is there
// but cannot be read is never taken for an empty one.
std::string write_report(std::ostream& out, const ReportRequest& request, const MeterFiles& files,
                         std::chrono::sys_days today);

}  // namespace movira::core
