#pragma once

#include <QDialog>

#include "core/meter_state.h"
#include "platform/decimal_separator.h"

namespace movira::ui {

// The tariff settings window: edits copies of the two rate tables, the percent and the
// local rate; "ОК" takes them into the meter and into tariffs.ini.
class Form2 final : public QDialog {
    Q_OBJECT

public:
    Form2(core::MeterState& state, const platform::DecimalSeparator& separator,
          QWidget* parent = nullptr);
};

}  // namespace movira::ui
