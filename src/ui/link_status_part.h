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

// What the program sees of the dial-up links: a link up without a number, else the number
// last dialled, with a button that bills it and whether it is charged now; every link that is
// up; and the modems with their operator, roaming and signal. Follows the watch once a second.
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
    // The number last dialled, for the billed list being edited.
    void add_requested(const std::string& digits);
    // A link up without a number, to be billed by its name at once.
    void add_link_requested(const std::string& entry);

private:
    // The first link up that dials no number (not one whose number is unreadable); null
    // when none does.
    const core::SeenLink* link_without_number() const;
    void show_link_without_number(const core::SeenLink& link);
    void show_last_dialled();
    // A link billed by volume: its traffic (the call's, when `charged`) and the period's, to
    // follow the line that says whether it is charged.
    QString traffic_words(bool charged) const;
    void name_button(const QString& name);

    const core::MeterState& state_;
    const core::MeteringClock& metering_;
    const GroupLookup group_of_;
    Listed listed_;
    const std::vector<ModemStatus>* modems_;
    QLabel* last_number_ = nullptr;  // the link without a number, or the number last dialled
    QLabel* charged_now_ = nullptr;  // whether it is charged now
    QLabel* links_up_ = nullptr;
    QPushButton* add_last_ = nullptr;
    QTimer refresh_timer_{this};
};

}  // namespace movira::ui
