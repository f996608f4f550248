#include "ui/folder_refusal.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstring>

namespace movira::ui {
namespace {

QString what_is_wrong(const QString& folder, const platform::FolderCheck& check) {
    using platform::FolderFault;
    const QString error = QString::fromLocal8Bit(std::strerror(check.error));
    switch (check.fault) {
        case FolderFault::none:
            break;
        case FolderFault::cannot_make:
            return QStringLiteral("Не удалось создать папку %1 (%2).").arg(folder, error);
        case FolderFault::cannot_open:
            return QStringLiteral("Не удалось открыть папку %1 (%2).").arg(folder, error);
        case FolderFault::link:
            return QStringLiteral("%1 — ссылка, а не папка.").arg(folder);
        case FolderFault::not_a_folder:
            return QStringLiteral("%1 — не папка.").arg(folder);
        case FolderFault::another_users:
            return QStringLiteral("Папка %1 принадлежит другому пользователю.").arg(folder);
        case FolderFault::open_to_others:
            return QStringLiteral(
                       "В папку %1 могут писать другие пользователи, а закрыть её "
                       "не удалось (%2).")
                .arg(folder, error);
    }
    return {};
}

}  // namespace

QString folder_refusal_text(const std::string& folder, const platform::FolderCheck& check) {
    return what_is_wrong(QString::fromStdString(folder), check) +
           QStringLiteral(
               "\nВ этой папке Мовира хранит настройки, счётчики и архив; без неё "
               "Мовира не запускается.");
}

void show_folder_refusal(const std::string& folder, const platform::FolderCheck& check) {
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal") return;
    QMessageBox::critical(nullptr, QStringLiteral("Мовира"), folder_refusal_text(folder, check));
}

}  // namespace movira::ui
