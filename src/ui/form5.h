#pragma once

#include <QDialog>

#include "core/meter_state.h"
#include "platform/local_clock.h"

namespace movira::ui {

// The archive window: one month of daily amounts from archive.ini, and their total.
class Form5 final : public QDialog {
    Q_OBJECT

public:
    Form5(const core::MeterState& state, const platform::Clock& clock,
          QWidget* parent = nullptr);
};

}  // namespace movira::ui
