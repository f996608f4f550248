#include "modemmanager/ussd_request.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "modemmanager/modem.h"

namespace movira::modemmanager {

namespace {

const QString kService = "org.freedesktop.ModemManager1";
const QString kUssd = "org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd";
// The network's answer is kept to this much.
constexpr std::size_t max_answer = 4096;

QDBusMessage ussd_call(const std::string& path, const QString& method) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, QString::fromStdString(path), kUssd, method);
    message.setAutoStartService(false);
    return message;
}

}  // namespace

UssdRequest::UssdRequest(const QDBusConnection& bus, std::string modem_path, std::string code,
                         std::chrono::milliseconds timeout)
    : bus_(bus), modem_path_(std::move(modem_path)), code_(std::move(code)) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(timeout);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        cancel_session();
        end({UssdOutcome::Kind::timed_out, {}});
    });
}

void UssdRequest::send() {
    if (timeout_.isActive() || ended_) return;
    QDBusMessage message = ussd_call(modem_path_, QStringLiteral("Initiate"));
    message << QString::fromStdString(code_);
    // The bus's own timeout a little later than ours, which decides; D-Bus's limit is hours.
    const int bus_timeout = static_cast<int>(timeout_.intervalAsDuration().count()) + 5000;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, bus_timeout), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            if (ended_) return;
            const QDBusMessage reply = call->reply();
            if (reply.type() == QDBusMessage::ErrorMessage) {
                const QDBusError error = call->error();
                end({UssdOutcome::Kind::refused,
                     bus_text(
                         (error.message().isEmpty() ? error.name() : error.message()).toStdString(),
                         300)});
                return;
            }
            const QList<QVariant> arguments = reply.arguments();
            const QString text = arguments.isEmpty() ? QString() : arguments.first().toString();
            // The network may wait for a reply to a menu; the balance needs none.
            cancel_session();
            end({UssdOutcome::Kind::answered, text.toStdString().substr(0, max_answer)});
        });
    timeout_.start();
}

void UssdRequest::cancel_session() {
    // Its answer matters to nobody: an error says only that no session was open.
    bus_.asyncCall(ussd_call(modem_path_, QStringLiteral("Cancel")), 5000);
}

void UssdRequest::end(UssdOutcome outcome) {
    if (ended_) return;
    ended_ = true;
    timeout_.stop();
    emit finished(outcome);
}

}  // namespace movira::modemmanager
