#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <string>

namespace movira::networkmanager {

// A connection's settings as the daemon hands them out: setting name, then key and value.
using ConnectionSettings = QMap<QString, QVariantMap>;

// The active connection types that may dial.
bool may_dial(const QString& active_type);

// The number text of a connection that dials: the gsm or cdma "number", else the gsm
// "apn", which holds no number but tells the user which link it is. Nothing for a
// connection that does not dial, such as a Bluetooth network (PAN) link.
std::optional<std::string> dialled_text(const ConnectionSettings& settings);

}  // namespace movira::networkmanager
