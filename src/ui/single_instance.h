#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace movira::ui {

// Whether this process is the only running copy of the program.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // True when no other copy runs; otherwise the running copy has been asked to show
    // its main window, and this one should end.
    virtual bool claim() = 0;
};

// One copy per user: a lock file in the user's runtime directory, stale as soon as the
// process that holds it is gone, and a local socket beside it through which a second
// start reaches the first.
class UserInstance final : public QObject, public SingleInstance {
    Q_OBJECT

public:
    explicit UserInstance(const QString& directory);

    bool claim() override;

signals:
    void show_requested();

private:
    void listen();
    void ask_running_copy() const;

    QLockFile lock_;
    const QString socket_path_;
    QLocalServer server_;
};

// The per-user runtime directory ($XDG_RUNTIME_DIR or Qt's private fallback).
QString user_runtime_directory();

}  // namespace movira::ui
