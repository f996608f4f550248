#include "ui/about_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>

#include "ui/link_label.h"
#include "ui/maker.h"
#include "ui/readme_window.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

const LabelLayout labels[] = {
    {"Label1", "М о в и р а", {240, 240, 2535, 255}, Qt::AlignLeft},
    {"Label2", maker_name, {3360, 240, 1455, 255}, Qt::AlignRight, navy},
    {"Label5", "Полное описание программы:", {600, 960, 2655, 255}, Qt::AlignLeft},
    {"Label4", "Если вам понравилась программа Мовира,", {600, 1560, 3975, 255}, Qt::AlignLeft},
    {"Label8", "расскажите о ней знакомым, а замечания", {600, 1800, 3975, 255}, Qt::AlignLeft},
    {"Label11", "и пожелания оставляйте на сайте проекта:", {600, 2040, 3975, 255}, Qt::AlignLeft},
    {"Label9", maker_site, {240, 2400, 4575, 255}, Qt::AlignHCenter, navy},
    {"Label3", "Версия", {240, 3120, 630, 195}, Qt::AlignLeft, navy},
    {"Label10", MOVIRA_VERSION, {960, 3120, 615, 255}, Qt::AlignLeft},
};

const LabelLayout read_me_link = {"Label6", "Read Me", {3720, 960, 735, 195}, Qt::AlignRight, navy};

// A vertical dotted rule in the window-text colour, one pixel wide.
class DottedLine final : public QWidget {
public:
    DottedLine(const char* name, int x_twips, int top_twips, int bottom_twips, QWidget* parent)
        : QWidget(parent) {
        setObjectName(name);
        const QRect from = pixels({x_twips, top_twips, 0, bottom_twips - top_twips});
        setGeometry(from.left(), from.top(), 1, from.height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawLine(0, 0, 0, height() - 1);
    }
};

bool open_on_desktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace

QUrl readme_url(const std::string& program_dir) {
    // Program paths are bytes; decodeName reads them as the file system names them.
    const QString folder = QFile::decodeName(QByteArray::fromStdString(program_dir));
    const QString beside = folder + QStringLiteral("/readme.htm");
    // A program installed as <prefix>/bin/movira has its documents in <prefix>/share/doc.
    const QString installed = folder + QStringLiteral("/../share/doc/movira/readme.htm");
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return QUrl::fromLocalFile(QDir::cleanPath(installed));
    return QUrl::fromLocalFile(beside);
}

AboutWindow::AboutWindow(const std::string& program_dir, QWidget* parent)
    : AboutWindow(program_dir, open_on_desktop, parent) {}

AboutWindow::AboutWindow(const std::string& program_dir, DocumentOpener open_document,
                         QWidget* parent)
    : QDialog(parent), readme_(readme_url(program_dir)), open_document_(std::move(open_document)) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("О программе"));
    make_fixed_window(*this, 5055, 3495);

    for (const LabelLayout& layout : labels) add_label(*this, layout);
    new DottedLine("Line1", 240, 720, 2760, this);
    new DottedLine("Line2", 4800, 720, 2760, this);

    LinkLabel* link = add_link(*this, read_me_link);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    connect(link, &LinkLabel::clicked, this, &AboutWindow::open_readme);

    QPushButton* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                 {3360, 3000, 1455, 375}, EnterKey::presses_focused_button);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutWindow::open_readme() {
    if (open_document_(readme_)) return;
    // Over this window, which it leaves usable: open() returns at once.
    auto* shown = new ReadmeWindow(readme_, this);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->open();
}

}  // namespace movira::ui
