#include "platform/qt/bus_rounds.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>

#include <utility>

#include "platform/warn.h"

namespace movira::platform {

namespace {

bool unanswered(QDBusError::ErrorType error) {
    return error == QDBusError::NoReply || error == QDBusError::Timeout;
}

// Without auto-start the bus answers NameHasNoOwner, which Qt files under Other.
bool nobody_there(const QDBusError& error) {
    return error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoServer ||
           error.type() == QDBusError::Disconnected ||
           error.name() == u"org.freedesktop.DBus.Error.NameHasNoOwner";
}

}  // namespace

QVariant first_argument(const QDBusMessage& reply) {
    const QList<QVariant> arguments = reply.arguments();
    return arguments.isEmpty() ? QVariant() : arguments.first();
}

struct BusRounds::Round {
    std::uint64_t generation = 0;
    int pending = 0;
    bool timed_out = false;
    bool absent = false;
};

BusRounds::BusRounds(Daemon daemon, Timing timing, std::function<void()> ask,
                     std::function<void(Outcome)> ended)
    : daemon_(std::move(daemon)), timing_(timing), ask_(std::move(ask)), ended_(std::move(ended)) {
    retry_.setSingleShot(true);
    retry_.setInterval(timing_.retry);
    connect(&retry_, &QTimer::timeout, this, &BusRounds::refresh);
}

bool BusRounds::watch(const QDBusConnection& bus) {
    bus_ = bus;
    if (!bus_.isConnected()) return false;
    owner_watch_.setConnection(bus_);
    owner_watch_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    owner_watch_.addWatchedService(daemon_.service);
    connect(&owner_watch_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& new_owner) {
                owner_changed(new_owner);
            });
    return true;
}

void BusRounds::owner_changed(const QString& new_owner) {
    forget_round();
    if (new_owner.isEmpty()) ended_(Outcome::left);
    else refresh();
}

void BusRounds::forget_round() {
    ++generation_;
    asking_ = false;
    asked_again_ = false;
    retry_.stop();
}

void BusRounds::refresh() {
    if (asking_) {
        asked_again_ = true;
        return;
    }
    asking_ = true;
    retry_.stop();
    round_ = std::make_shared<Round>();
    round_->generation = ++generation_;
    ask_();
}

void BusRounds::send(QDBusMessage message, Answer answered) {
    // A daemon that is not running is not to be started for us.
    message.setAutoStartService(false);
    ++round_->pending;
    ++calls_sent_;
    const auto timeout = static_cast<int>(timing_.call_timeout.count());
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, timeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, round = round_, answered = std::move(answered)](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (round->generation != generation_) return;
                const QDBusMessage reply = call->reply();
                if (reply.type() == QDBusMessage::ErrorMessage) {
                    // Any other error is an object gone meanwhile: the signal of its going
                    // asks again.
                    const QDBusError error = call->error();
                    round->timed_out = round->timed_out || unanswered(error.type());
                    round->absent = round->absent || nobody_there(error);
                } else if (!round->timed_out) {
                    answered(reply);
                }
                if (--round->pending == 0) finish(*round);
            });
}

void BusRounds::finish(const Round& round) {
    asking_ = false;
    Outcome outcome = Outcome::answered;
    if (round.timed_out) {
        outcome = Outcome::unanswered;
        platform::warn(daemon_.unanswered);
        retry_.start();
    } else if (round.absent) {
        outcome = Outcome::absent;
        if (!said_absent_) platform::warn(daemon_.absent);
        said_absent_ = true;
    } else {
        said_absent_ = false;
    }
    ended_(outcome);
    if (asked_again_) {
        asked_again_ = false;
        refresh();
    }
}

}  // namespace movira::platform
