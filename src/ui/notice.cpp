#include "ui/notice.h"

namespace movira::ui {

QString notice_action_caption(NoticeAction action) {
    return action == NoticeAction::numbers ? QStringLiteral("Задать номера…")
                                           : QStringLiteral("Предел счёта…");
}

}  // namespace movira::ui
