#pragma once

#include <QPointer>
#include <QWidget>

#include <map>

#include "ui/notice.h"

class QLabel;

namespace movira::ui {

// A notice in a small window of the program's own, for desktops without a notification
// service: not modal, in the screen's upper right corner where notifications appear, shown
// without taking the focus from what the user is typing in, and there until closed.
class NoticeWindow final : public QWidget {
    Q_OBJECT

public:
    explicit NoticeWindow(const Notice& notice);

    // Another notice of the same action in the same window: the newer one counts.
    void show_notice(const Notice& notice);

signals:
    void action_taken(movira::ui::NoticeAction action);

private:
    void place_in_corner();

    NoticeAction action_;
    QLabel* title_;
    QLabel* text_;
};

// Notices in NoticeWindows, one window per action at a time.
class WindowNotices final : public Notifier {
    Q_OBJECT

public:
    using Notifier::Notifier;
    // The windows go with their maker.
    ~WindowNotices() override;
    void show(const Notice& notice) override;

private:
    std::map<NoticeAction, QPointer<NoticeWindow>> windows_;
};

}  // namespace movira::ui
