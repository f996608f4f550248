// Qt's own texts, the standard menus and buttons, in Russian.
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include "ui/qt_translations.h"

namespace movira::ui {
namespace {

TEST(QtTranslations, QtsOwnTextsAreRussianUnderARussianLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    load_qt_translations(*QCoreApplication::instance());
    const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QLocale::setDefault(before);
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(copy, "&Копировать");
    EXPECT_EQ(cancel, "Отмена");
}

}  // namespace
}  // namespace movira::ui
