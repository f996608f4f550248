#pragma once

#include <QGroupBox>
#include <QTimer>

#include <functional>
#include <string>

#include "core/meter_state.h"
#include "core/metering_clock.h"
#include "ui/link_status_text.h"
#include "ui/modem_status.h"
#include "ui/twips_controls.h"

class QLabel;
class QPushButton;

namespace movira::ui {

// What the program sees of the dial-up links: the number last dialled, with a button that
// adds it to the billed list and whether it is charged now, and every link that is up.
// and the modems with their operator, roaming and signal. Follows the watch once a second.
class LinkStatusPart final : public QGroupBox {
    Q_OBJECT

public:
    LinkStatusPart(QWidget& parent, const TwipsPlace& place, const core::MeterState& state,
                   const core::MeteringClock& metering, GroupLookup group_of,
                   const std::vector<ModemStatus>* modems = nullptr);

    // Whether the billed list being edited holds the digits already: "В платные" is then off.
    using Listed = std::function<bool(const std::string& digits)>;
    void set_listed(Listed listed);

    void refresh();

signals:
    void add_requested(const std::string& digits);

private:
    const core::MeterState& state_;
    const core::MeteringClock& metering_;
    const GroupLookup group_of_;
    Listed listed_;
    const std::vector<ModemStatus>* modems_;
    QLabel* last_number_ = nullptr;  // the number last dialled
    QLabel* charged_now_ = nullptr;  // whether it is charged now
    QLabel* links_up_ = nullptr;
    QPushButton* add_last_ = nullptr;
    QTimer refresh_timer_{this};
};

}  // namespace movira::ui
