#include "program/meter_host.h"

#include <algorithm>
#include <utility>

#include "core/bill_change.h"
#include "core/bill_status.h"
#include "core/call_log.h"
#include "core/meter_files.h"
#include "core/meter_start.h"
#include "core/tariffs_reload.h"

namespace movira {

MeterHost::MeterHost(core::MeterState& state, MeterHostServices services,
                     std::vector<std::string> arguments, TimerIntervals intervals)
    : state_(state),
      services_(std::move(services)),
      arguments_(std::move(arguments)),
      window_(state,
              {services_.clock, services_.directory, services_.tray_available,
               services_.autostart_entry, services_.autostart_command, services_.session_bus,
               services_.balance},
              *this),
      metering_(state, services_.clock, services_.connections, *this, window_),
      minute_ms_(intervals.charge_ms),
      first_step_ms_(intervals.charge_ms),
      step_ms_(intervals.charge_ms) {
    // The watch's second may fall on the wake-ups other programs' coarse timers share (Qt
    // moves it by up to 50 ms, keeping its step); the minute must not: a coarse one may run it
    // up to three seconds short or long.
    watch_timer_.setObjectName("Timer1");
    watch_timer_.setTimerType(Qt::CoarseTimer);
    watch_timer_.setInterval(intervals.watch_ms);
    connect(&watch_timer_, &QTimer::timeout, this, &MeterHost::on_watch_tick);
    charge_timer_.setObjectName("Timer2");
    charge_timer_.setTimerType(Qt::PreciseTimer);
    charge_timer_.setInterval(intervals.charge_ms);
    connect(&charge_timer_, &QTimer::timeout, this, &MeterHost::on_charge_tick);

    // Its first event comes when the event loop runs, after the start.
    watch_timer_.start();
    start_up(intervals.settle_ms);
}

void MeterHost::start_up(int settle_ms) {
    if (!services_.instance.claim()) {
        services_.end_process();
        return;
    }
    window_.add_icon();
    // Taken before the read: a write in between then reads as a change.
    tariffs_seen_ = platform::file_identity(tariffs_path());
    core::start_meter(state_,
                      {services_.directory.path(), services_.separator.decimal_separator()});
    window_.show_amounts(state_);
    const bool start_hidden = arguments_.size() == 1 && arguments_.front() == "/minsize";
    // A call that a killed run left open gets its line now.
    core::close_left_call(state_);
    follow_bill_day();
    window_.show_started(start_hidden, settle_ms);
}

void MeterHost::set_steps(int first_step, int step) {
    // In whole milliseconds of a minute's interval: 60 seconds give it exactly.
    const auto share = [&](int seconds) {
        return std::max(1, static_cast<int>(static_cast<long long>(minute_ms_) * seconds / 60));
    };
    first_step_ms_ = share(first_step);
    step_ms_ = share(step);
    const auto ticks = [](int seconds) { return seconds < core::short_step_seconds ? seconds : 0; };
    step_ticks_ = ticks(step);
    first_step_ticks_ = step_ticks_ > 0 ? ticks(first_step) : 0;
}

void MeterHost::start() {
    // QTimer::start would restart a running countdown; the step under way must run on.
    if (charge_timer_.isActive() || counting_ticks_) return;
    if (first_step_ticks_ > 0) {
        count_ticks(first_step_ticks_);
        return;
    }
    charge_timer_.setInterval(first_step_ms_);
    charge_timer_.start();
}

void MeterHost::stop() {
    charge_timer_.stop();
    counting_ticks_ = false;
}

void MeterHost::count_ticks(int ticks) {
    counting_ticks_ = true;
    ticks_left_ = ticks;
}

void MeterHost::exit_program() {
    metering_.log_open_call();
    core::save_counters(state_);
    window_.remove_icon();
    services_.end_process();
}

void MeterHost::reset_amounts() { metering_.reset_counters(); }

bool MeterHost::change_bill_settings(const core::BillSettings& bill) {
    if (!core::change_bill_settings(state_, bill)) return false;
    tariffs_seen_ = platform::file_identity(tariffs_path());
    // The bill taken again: a new limit may lift or bring the mark on the icon.
    bill_taken_on_ = {};
    follow_bill_day();
    return true;
}

void MeterHost::tariffs_written() { tariffs_seen_ = platform::file_identity(tariffs_path()); }

void MeterHost::take_changed_tariffs() {
    const platform::FileIdentity now = platform::file_identity(tariffs_path());
    if (now == tariffs_seen_) return;
    tariffs_seen_ = now;
    if (!core::reload_tariffs(state_)) return;
    // The tip and the icon follow: the first billed number, a new limit.
    bill_taken_on_ = {};
    follow_bill_day();
}

std::string MeterHost::tariffs_path() const { return services_.directory.path() + "/tariffs.ini"; }

void MeterHost::follow_bill_day() {
    const std::chrono::sys_days today = services_.clock.today();
    if (today == bill_taken_on_) return;
    bill_taken_on_ = today;
    window_.show_bill(core::bill_status(state_, today), core::LimitWarning::none);
}

void MeterHost::on_watch_tick() {
    // Counted before the watch, so that a count it starts ends at a later tick.
    const bool step_due = counting_ticks_ && --ticks_left_ == 0;
    metering_.watch_tick();
    // After the watch, as the timers come when both fall due: a link gone at this tick pays
    // no further step, since its stop ended the count.
    if (step_due && counting_ticks_) {
        ticks_left_ = step_ticks_;
        metering_.charge_tick();
    }
    follow_bill_day();
}

void MeterHost::on_charge_tick() {
    if (step_ticks_ > 0) {
        // A long first step (60/1): the short ones after it go on the watch's ticks.
        charge_timer_.stop();
        count_ticks(step_ticks_);
    } else if (charge_timer_.interval() != step_ms_) {
        // After the first step the rest come a step apart; the change restarts the countdown
        // from this expiry, once a call.
        charge_timer_.setInterval(step_ms_);
    }
    metering_.charge_tick();
}

}  // namespace movira
