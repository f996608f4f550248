#include "ui/readme_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/regular_file.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

// Far above the read-me's size; a larger file is no read-me of ours.
constexpr std::size_t readme_limit = 4 << 20;

QString readme_html(const QUrl& readme) {
    const std::string path = QFile::encodeName(readme.toLocalFile()).toStdString();
    // Read as every file is: never waiting on a FIFO put in its place.
    const platform::FileBytes file = platform::read_regular_file(path, readme_limit);
    if (file.error != 0) {
        return QStringLiteral("<p>Не удалось прочитать %1: %2.</p>")
            .arg(readme.toLocalFile().toHtmlEscaped(),
                 QString::fromStdString(platform::file_error_text(file.error)).toHtmlEscaped());
    }
    return QString::fromUtf8(file.bytes);
}

}  // namespace

ReadmeWindow::ReadmeWindow(const QUrl& readme, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReadmeWindow"));
    setWindowTitle(QStringLiteral("Описание программы"));
    register_fonts();

    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("ReadmeText"));
    text->setAccessibleName(QStringLiteral("Описание программы"));
    // Pictures and links beside the read-me are found from its folder.
    text->setSearchPaths({QFileInfo(readme.toLocalFile()).absolutePath()});
    text->setOpenExternalLinks(true);
    text->setHtml(readme_html(readme));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    resize(std::min(760, room.width() * 9 / 10), room.height() * 4 / 5);
}

}  // namespace movira::ui
