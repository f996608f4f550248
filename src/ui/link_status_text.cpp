#include "ui/link_status_text.h"

#include <cerrno>

namespace movira::ui {

QString link_status_line(const core::SeenLink& link, bool billed, const GroupLookup& group_of) {
    const QString name = QString::fromStdString(link.entry);
    if (link.digits.empty() && link.text.empty())
        return QStringLiteral("«%1»: номер не прочитан — %2")
            .arg(name, number_problem_text(link.problem, group_of));
    // As the link gives it, so that an APN or a written-out number is recognised; a text
    // without digits matches no billed number.
    const std::string& shown = link.text.empty() ? link.digits : link.text;
    return QStringLiteral("«%1»: %2 — %3")
        .arg(name, QString::fromStdString(shown),
             billed ? QStringLiteral("платный") : QStringLiteral("бесплатный"));
}

QString number_problem_text(const platform::FileProblem& problem, const GroupLookup& group_of) {
    const QString path = QString::fromStdString(problem.path);
    if (problem.path.empty()) return QStringLiteral("в настройках соединения не найден номер.");
    switch (problem.error) {
        case EACCES:
        case EPERM: {
            const std::string group = group_of(problem.path);
            const QString owner = group.empty()
                                      ? QStringLiteral("которая владеет им (обычно dip)")
                                      : QStringLiteral("«%1»").arg(QString::fromStdString(group));
            return QStringLiteral(
                       "нет прав на чтение файла %1. Его может читать программа "
                       "пользователя из группы %2: добавьте себя в эту группу и войдите "
                       "в систему заново.")
                .arg(path, owner);
        }
        case ENOENT:
            return QStringLiteral("файл %1 не найден.").arg(path);
        case EISDIR:
        case EINVAL:
            return QStringLiteral("%1 — не обычный файл.").arg(path);
        case EFBIG:
            return QStringLiteral("файл %1 слишком велик.").arg(path);
        default:
            return QStringLiteral("файл %1 не удалось прочитать (ошибка %2).")
                .arg(path)
                .arg(problem.error);
    }
}

}  // namespace movira::ui
