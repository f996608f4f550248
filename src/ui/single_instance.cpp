#include "ui/single_instance.h"

#include <QLocalSocket>
#include <QStandardPaths>

namespace movira::ui {

namespace {

constexpr int connect_timeout_ms = 1000;

}  // namespace

UserInstance::UserInstance(const QString& directory)
    : lock_(directory + "/movira.lock"), socket_path_(directory + "/movira.socket") {
    // Only a dead owner makes the lock stale, never its age: the program runs for weeks.
    lock_.setStaleLockTime(0);
}

bool UserInstance::claim() {
    if (lock_.tryLock(0)) {
        listen();
        return true;
    }
    // A runtime directory that cannot hold the lock must not keep the meter from running.
    if (lock_.error() != QLockFile::LockFailedError) return true;
    ask_running_copy();
    return false;
}

void UserInstance::listen() {
    // The lock is ours, so a socket file left there belongs to a copy that was killed.
    QLocalServer::removeServer(socket_path_);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            peer->deleteLater();
            emit show_requested();
        }
    });
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socket_path_);
}

void UserInstance::ask_running_copy() const {
    // Connecting is the whole request; a copy still starting up simply misses it.
    QLocalSocket socket;
    socket.connectToServer(socket_path_);
    if (socket.waitForConnected(connect_timeout_ms)) socket.disconnectFromServer();
}

QString user_runtime_directory() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace movira::ui
