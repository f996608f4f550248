#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <string>

namespace movira::modemmanager {

// How a USSD code's request ended.
struct UssdOutcome {
    enum class Kind {
        answered,   // text is the network's answer
        timed_out,  // nothing came in time; the session was cancelled
        refused,    // the modem or ModemManager said no; text is why, as it said it
    };
    Kind kind = Kind::answered;
    std::string text;
};

// One code sent to a modem's network (Modem3gpp.Ussd.Initiate), asynchronously. An answer
// that does not come within the timeout ends the request as timed out (the network takes
// up to half a minute) and cancels the session, so that the next code may start one; a late
// answer is ignored. Emits finished() once.
class UssdRequest final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds default_timeout{30000};

    UssdRequest(const QDBusConnection& bus, std::string modem_path, std::string code,
                std::chrono::milliseconds timeout = default_timeout);

    // Sends the code; once.
    void send();

signals:
    void finished(const movira::modemmanager::UssdOutcome& outcome);

private:
    void end(UssdOutcome outcome);
    void cancel_session();

    QDBusConnection bus_;
    const std::string modem_path_;
    const std::string code_;
    QTimer timeout_;
    bool ended_ = false;
};

}  // namespace movira::modemmanager
