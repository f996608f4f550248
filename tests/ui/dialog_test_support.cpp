#include "dialog_test_support.h"

#include <QDir>
#include <QTest>

#include <fstream>
#include <sstream>

namespace movira::testing {

void type_into(QLineEdit& box, const QString& text) {
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

QWidgetList tab_chain(QWidget& window) {
    QWidgetList chain;
    for (QWidget* at = window.nextInFocusChain(); at && at != &window;
         at = at->nextInFocusChain()) {
        // As Tab itself skips them: a hidden, disabled or proxied control takes no focus.
        if ((at->focusPolicy() & Qt::TabFocus) && at->isEnabled() && at->isVisibleTo(&window) &&
            !at->focusProxy())
            chain << at;
    }
    return chain;
}

std::string ProgramDirectory::path() const { return directory_.path().toStdString(); }

void ProgramDirectory::write(std::string_view file, std::string_view content) const {
    std::ofstream(path() + "/" + std::string(file), std::ios::binary) << content;
}

std::string ProgramDirectory::read(std::string_view file) const {
    std::ifstream in(path() + "/" + std::string(file), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

QStringList ProgramDirectory::files() const {
    return QDir(directory_.path()).entryList(QDir::Files);
}

}  // namespace movira::testing
