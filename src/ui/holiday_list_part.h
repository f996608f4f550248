#pragma once

#include <QGroupBox>

#include <string>
#include <vector>

#include "core/meter_state.h"
#include "platform/local_clock.h"
#include "ui/twips_controls.h"

class QComboBox;
class QListWidget;

namespace movira::ui {

// The holidays of the numbers window: a list of the entries as written ("7.1"), a day and
// a month chosen from lists that hold only real days, "Добавить", "Удалить" and the fixed
// public holidays of Russia; and Russia's calendar of this year and the next as the program
// carries them, each written into the dated lists of tariffs.ini at once.
class HolidayListPart final : public QGroupBox {
    Q_OBJECT

public:
    HolidayListPart(QWidget& parent, const TwipsPlace& place, core::MeterState& state,
                    const platform::Clock& clock);

    void set_entries(std::vector<std::string> entries);
    const std::vector<std::string>& entries() const { return entries_; }

private:
    void fill_days();
    void add_chosen();
    void remove_selected();
    void add_public_holidays();
    void add_year_button(const char* name, const TwipsPlace& place, int year);
    bool listed(const std::string& day) const;
    void show_entries(int selected);

    core::MeterState& state_;
    std::vector<std::string> entries_;
    QListWidget* list_ = nullptr;
    QComboBox* month_list_ = nullptr;
    QComboBox* day_list_ = nullptr;
};

}  // namespace movira::ui
