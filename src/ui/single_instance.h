#pragma once

#include <QLockFile>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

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
// process that holds it is gone, and a Unix socket beside it through which a second
// start reaches the first.
class UserInstance final : public QObject, public SingleInstance {
    Q_OBJECT

public:
    explicit UserInstance(const QString& directory);
    ~UserInstance() override;

    bool claim() override;

signals:
    void show_requested();

private:
    void listen();
    void answer_requests();
    void ask_running_copy() const;

    QLockFile lock_;
    const QString socket_path_;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// The per-user runtime directory ($XDG_RUNTIME_DIR or Qt's private fallback).
QString user_runtime_directory();

}  // namespace movira::ui
