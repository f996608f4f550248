#pragma once

#include <QDBusConnection>

#include <functional>

#include "ui/desktop_notices.h"
#include "ui/notice_window.h"

namespace movira::ui {

// A warning always reaches the user: as the desktop's notification where a notification
// service takes it, else in a window of the program's own.
class Notices final : public Notifier {
    Q_OBJECT

public:
    explicit Notices(std::function<QDBusConnection()> session_bus, QObject* parent = nullptr);

    void show(const Notice& notice) override;

private:
    DesktopNotices desktop_;
    WindowNotices windows_;
};

}  // namespace movira::ui
