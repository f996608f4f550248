#include "ui/modem_status.h"

namespace movira::ui {

QString modem_status_text(const ModemStatus& modem) {
    QString text = modem.operator_name.empty() ? QStringLiteral("нет сети")
                                               : QString::fromStdString(modem.operator_name);
    if (modem.roaming) text += QStringLiteral(", в роуминге");
    return text + QStringLiteral(", сигнал %1 %").arg(modem.signal_percent);
}

QString modem_status_line(const ModemStatus& modem) {
    const QString where =
        modem.interface.empty()
            ? QStringLiteral("Модем")
            : QStringLiteral("Модем %1").arg(QString::fromStdString(modem.interface));
    return QStringLiteral("%1: %2").arg(where, modem_status_text(modem));
}

}  // namespace movira::ui
