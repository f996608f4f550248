#include "ui/notice_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/program_icon.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

constexpr int text_width = 320;  // pixels: a notification's width on most desktops

}  // namespace

NoticeWindow::NoticeWindow(const Notice& notice)
    : action_(notice.action), title_(new QLabel(this)), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("NoticeWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    register_fonts();
    setFont(window_font());
    setWindowIcon(window_icon(drawn_program_icon()));

    QFont heading = window_font();
    heading.setBold(true);
    title_->setFont(heading);
    text_->setWordWrap(true);
    text_->setFixedWidth(text_width);
    text_->setTextFormat(Qt::PlainText);
    title_->setTextFormat(Qt::PlainText);

    auto* act = new QPushButton(notice_action_caption(action_), this);
    act->setObjectName(QStringLiteral("Act"));
    act->setFont(control_font());
    auto* close_button = new QPushButton(QStringLiteral("Закрыть"), this);
    close_button->setObjectName(QStringLiteral("Close"));
    close_button->setFont(control_font());
    connect(act, &QPushButton::clicked, this, [this] {
        emit action_taken(action_);
        close();
    });
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(act);
    buttons->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    show_notice(notice);
}

void NoticeWindow::show_notice(const Notice& notice) {
    setWindowTitle(QStringLiteral("Мовира: ") + notice.title);
    title_->setText(notice.title);
    text_->setText(notice.text);
    // A screen reader reads the window's text when it comes up.
    setAccessibleDescription(notice.text);
    adjustSize();
    place_in_corner();
    show();
    raise();
}

void NoticeWindow::place_in_corner() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const int margin = style()->pixelMetric(QStyle::PM_LayoutTopMargin) * 2;
    move(area.right() - width() - margin, area.top() + margin);
}

WindowNotices::~WindowNotices() {
    for (const auto& [action, window] : windows_) delete window.data();
}

void WindowNotices::show(const Notice& notice) {
    QPointer<NoticeWindow>& window = windows_[notice.action];
    if (window) {
        window->show_notice(notice);
        return;
    }
    window = new NoticeWindow(notice);
    connect(window, &NoticeWindow::action_taken, this, &Notifier::action_taken);
}

}  // namespace movira::ui
