#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace movira::platform {

// The rounds of asynchronous calls by which a program keeps what it knows of a daemon on a
// D-Bus bus, so that what it keeps changes only by a round's whole answer.
//
// A round is asked at each refresh() and when the daemon appears on the bus; a refresh while
// one is out asks once more after it ends. No call starts the daemon. An answer is handed on
// only while its round is the one out and none of the round's calls went unanswered: a call
// unanswered within the call timeout ends its round as unanswered, drops the rest of its
// answers, and the next round is asked after the retry interval. A daemon that leaves the
// bus takes the round out with it; its late answers are dropped too. A round unanswered is
// said each time, a daemon absent once until it answers again.
class BusRounds final : public QObject {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds call_timeout{200};
        std::chrono::milliseconds retry{5000};
    };
    // How a round ended; `left` is the daemon leaving the bus, which ends any round.
    enum class Outcome { answered, unanswered, absent, left };
    using Answer = std::function<void(const QDBusMessage&)>;
    // The daemon's bus name, and what is said when it does not answer or is not there.
    struct Daemon {
        QString service;
        std::string unanswered;
        std::string absent;
    };

    // `ask` sends a round's first calls, one at least; `ended` hears how the round ended, once
    // its last call did.
    BusRounds(Daemon daemon, Timing timing, std::function<void()> ask,
              std::function<void(Outcome)> ended);

    // Watches the daemon's name on `bus`, once; false, watching nothing, for a bus that is not
    // connected. The first round waits for refresh(), so that the caller's own signals are
    // connected before the daemon is asked.
    bool watch(const QDBusConnection& bus);
    const QDBusConnection& bus() const { return bus_; }

    void refresh();
    bool asking() const { return asking_; }
    // A call of the round out, sent from `ask` or from an answer of the same round.
    void send(QDBusMessage message, Answer answered);
    // The calls sent to the daemon since the start.
    std::uint64_t calls_sent() const { return calls_sent_; }

private:
    struct Round;

    void owner_changed(const QString& new_owner);
    void forget_round();
    void finish(const Round& round);

    const Daemon daemon_;
    const Timing timing_;
    const std::function<void()> ask_;
    const std::function<void(Outcome)> ended_;
    QDBusConnection bus_{QString()};
    QDBusServiceWatcher owner_watch_;
    QTimer retry_;
    std::shared_ptr<Round> round_;
    std::uint64_t calls_sent_ = 0;
    std::uint64_t generation_ = 0;  // answers of an older round are dropped
    bool asking_ = false;
    bool asked_again_ = false;  // a refresh came while a round was out
    bool said_absent_ = false;
};

// The first argument of a reply; none for a reply without arguments.
QVariant first_argument(const QDBusMessage& reply);

}  // namespace movira::platform
