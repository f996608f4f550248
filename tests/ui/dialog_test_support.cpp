#include "dialog_test_support.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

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

QString message_of(const std::function<void()>& act) {
    QString told;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    act();
    return told;
}

UnwritableTariffs::UnwritableTariffs(const ProgramDirectory& directory)
    : folder_(directory.path()), root_(::geteuid() == 0) {
    const std::string file = folder_ + "/tariffs.ini";
    const std::string theirs = folder_ + "/theirs.ini";
    std::filesystem::rename(file, theirs);
    std::filesystem::create_symlink(theirs, file);
    if (root_) {
        EXPECT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    } else {
        EXPECT_EQ(::chmod(folder_.c_str(), 0555), 0);
    }
}

UnwritableTariffs::~UnwritableTariffs() {
    if (!root_) ::chmod(folder_.c_str(), 0700);
}

}  // namespace movira::testing
