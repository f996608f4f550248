#pragma once

#include <QDialog>

#include <functional>

#include "core/meter_state.h"
#include "core/metering_clock.h"
#include "ui/link_status_text.h"
#include "ui/modem_status.h"

class QPushButton;

namespace movira::ui {

class HolidayListPart;
class LinkStatusPart;
class PhoneListPart;

// "Номера и праздники": the billed numbers and the holidays of tariffs.ini, and what the
// program sees of the links. "ОК" writes both lists and puts them in force at once; a
// write that fails is told and changes nothing.
class NumbersWindow final : public QDialog {
    Q_OBJECT

public:
    // Opens the window of dated days and own tariffs over this one.
    using OpenDatesAndTariffs = std::function<void(QWidget& over)>;

    // A button leads to the dated days and own tariffs when open_dates is given; the modems,
    // when given, are shown beside the links.
    NumbersWindow(core::MeterState& state, const core::MeteringClock& metering,
                  GroupLookup group_of, QWidget* parent = nullptr,
                  OpenDatesAndTariffs open_dates = {},
                  const std::vector<ModemStatus>* modems = nullptr);

private:
    void fill_lists();
    void save_lists();
    // Bills a link by its name at once, in tariffs.ini; a write that fails is told.
    void bill_link(const std::string& entry);

    core::MeterState& state_;
    PhoneListPart* phones_ = nullptr;
    HolidayListPart* holidays_ = nullptr;
    LinkStatusPart* links_ = nullptr;
};

}  // namespace movira::ui
