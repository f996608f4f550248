#pragma once

#include <QObject>
#include <QString>

namespace movira::ui {

// The window a notice offers to open.
enum class NoticeAction { numbers, limit };

// A warning the user must see: the first-start notice and the limit's warnings.
struct Notice {
    QString title;
    QString text;
    NoticeAction action = NoticeAction::numbers;
    bool critical = false;  // the limit is spent
};

// The caption of a notice's action: its button, or its entry in a notification.
QString notice_action_caption(NoticeAction action);

// Shows notices and says when the user takes one's action. Showing returns at once; the
// action is for the caller to queue, since it opens a modal window.
class Notifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void show(const Notice& notice) = 0;

signals:
    void action_taken(movira::ui::NoticeAction action);
};

}  // namespace movira::ui
