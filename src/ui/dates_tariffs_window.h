#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "core/list_refusals.h"
#include "core/meter_files.h"
#include "core/meter_state.h"

class QCalendarWidget;
class QLabel;
class QListWidget;

namespace movira::ui {

// The window "Даты и тарифы номеров": days off and working days of one year each, chosen
// from a calendar or loaded from a calendar file, and the billed numbers that have a tariff of
// their own. It edits copies; "ОК" takes them into the meter and into tariffs.ini, "Отмена"
// leaves both alone (a loaded calendar is written when loaded).
class DatesTariffsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit DatesTariffsWindow(core::MeterState& state, QWidget* parent = nullptr);

    // The date the two "add" buttons take.
    QCalendarWidget& calendar() const { return *calendar_; }
    // "Загрузить календарь…" once the file is chosen: its days go into tariffs.ini at once,
    // as from the command line, and into the lists shown, so that "ОК" keeps them too.
    void load_calendar(const std::string& path);

private:
    void build_dates_frame();
    void build_tariffs_frame();
    void add_date(core::DatedList list);
    void remove_date(core::DatedList list);
    void show_dates(core::DatedList list);
    void mark_calendar();
    void show_numbers();
    void edit_own_tariff();
    void drop_own_tariff();
    void take();
    void choose_calendar();

    // Why the calendar's date may not go into the list; empty when it may.
    QString refusal(core::DatedList list, const storage::DatedDay& date) const;
    std::vector<std::string>& texts(core::DatedList list);
    QListWidget& list_widget(core::DatedList list) const;
    // The numbers the lower list shows: the billed ones, then own tariffs of others.
    std::vector<std::string> shown_numbers() const;
    core::NumberTariff* own_tariff(const std::string& digits);
    // Why the file's own tariff of the number was not taken as written; empty when it was.
    QString notices_of(const std::string& digits) const;
    void forget_notices_of(const std::string& digits);

    core::MeterState& state_;
    core::DatedTexts dated_;
    std::vector<core::NumberTariff> own_tariffs_;
    std::vector<core::TariffNotice> notices_;  // of the own tariffs as the file holds them

    QCalendarWidget* calendar_ = nullptr;
    QListWidget* days_off_list_ = nullptr;
    QListWidget* work_days_list_ = nullptr;
    QListWidget* numbers_list_ = nullptr;
    QLabel* refusal_label_ = nullptr;  // why the last addition was refused
};

}  // namespace movira::ui
