#pragma once

#include <QString>

#include <string>
#include <vector>

namespace movira::ui {

// What the program shows of one modem.
struct ModemStatus {
    std::string interface;      // the link it serves; "" while it serves none
    std::string operator_name;  // its name, else its code; "" while the modem has no network
    bool roaming = false;
    int signal_percent = 0;
    bool operator==(const ModemStatus&) const = default;
};

// "МТС, в роуминге, сигнал 70 %": the operator, the roaming, the signal.
QString modem_status_text(const ModemStatus& modem);
// A line of "Что видит программа": "Модем ppp0: МТС, в роуминге, сигнал 70 %".
QString modem_status_line(const ModemStatus& modem);

}  // namespace movira::ui
