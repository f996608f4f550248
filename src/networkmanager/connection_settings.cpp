#include "connection_settings.h"

namespace movira::networkmanager {

namespace {

QString text_of(const ConnectionSettings& settings, const QString& setting, const QString& key) {
    return settings.value(setting).value(key).toString();
}

}  // namespace

bool may_dial(const QString& active_type) {
    return active_type == u"gsm" || active_type == u"cdma" || active_type == u"bluetooth";
}

std::optional<std::string> dialled_text(const ConnectionSettings& settings) {
    const QString type = text_of(settings, "connection", "type");
    // A phone used as a modem over Bluetooth carries its gsm or cdma setting beside.
    if (type == u"bluetooth" && text_of(settings, "bluetooth", "type") != u"dun")
        return std::nullopt;
    if (type != u"gsm" && type != u"cdma" && type != u"bluetooth") return std::nullopt;
    for (const char* setting : {"gsm", "cdma"}) {
        const QString number = text_of(settings, setting, "number");
        if (!number.isEmpty()) return number.toStdString();
    }
    return text_of(settings, "gsm", "apn").toStdString();
}

}  // namespace movira::networkmanager
