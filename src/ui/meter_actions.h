#pragma once

#include "core/metering_clock.h"

namespace movira::ui {

// What the main window asks of the meter it shows: the way out, the hidden reset, a new limit,
// and word that a settings window has written.
class MeterActions {
public:
    virtual ~MeterActions() = default;

    // Logs the call under way, saves the counters, removes the icon and ends the process.
    virtual void exit_program() = 0;
    // Today's and the month's amounts start again.
    virtual void reset_amounts() = 0;
    // New limits and bill's day, in force only once written; false when nothing changed.
    virtual bool change_bill_settings(const core::BillSettings& bill) = 0;
    // A settings window has closed, which may have written tariffs.ini and put what it wrote in
    // force: the file as it is now is no news to the meter.
    virtual void tariffs_written() = 0;
    // The meter as it runs, for the windows that show the links it saw.
    virtual const core::MeteringClock& metering() const = 0;
};

}  // namespace movira::ui
