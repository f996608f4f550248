#include "ui/main_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/file_group.h"
#include "ui/about_window.h"
#include "ui/archive_window.h"
#include "ui/autostart_item.h"
#include "ui/balance_window.h"
#include "ui/bill_tip.h"
#include "ui/dates_tariffs_window.h"
#include "ui/double_click_label.h"
#include "ui/exit_question.h"
#include "ui/export_window.h"
#include "ui/format_amount.h"
#include "ui/limit_window.h"
#include "ui/link_label.h"
#include "ui/maker.h"
#include "ui/no_tray_part.h"
#include "ui/numbers_window.h"
#include "ui/program_icon.h"
#include "ui/reset_question.h"
#include "ui/settings_window.h"
#include "ui/tray_tip.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

const QColor grey(128, 128, 128);

const LabelLayout window_labels[] = {
    {"Label7", "М о в и р а", {120, 120, 1815, 255}, Qt::AlignLeft},
    {"Label11", maker_name, {3000, 120, 1455, 255}, Qt::AlignRight, navy},
};

const LabelLayout frame_labels[] = {
    {"Label1", "Текущее соединение:", {240, 360, 2055, 255}, Qt::AlignLeft, navy},
    {"Label2", "р.", {3840, 360, 255, 255}, Qt::AlignRight, navy},
    {"Label4", "Сегодня:", {240, 840, 2055, 255}, Qt::AlignLeft, navy},
    {"Label5", "р.", {3840, 840, 255, 255}, Qt::AlignRight, navy},
    {"Label8", "Месяц:", {240, 1200, 2055, 255}, Qt::AlignLeft, navy},
    {"Label9", "р.", {3840, 1200, 255, 255}, Qt::AlignRight, navy},
};

const LabelLayout about_link = {"Label12", "[ ? ]", {4080, 360, 315, 195}, Qt::AlignHCenter};
const LabelLayout archive_link = {"Label14", "[ Архив ]", {3285, 1560, 810, 195}, Qt::AlignRight};

constexpr char tray_tip[] = "Мовира";

// Twips, without what a desktop without a notification area adds below the buttons.
constexpr int window_width = 4575;
constexpr int window_height = 3375;

// The amount labels: the button-text colour while a billed connection is up, else grey.
// The idle watch asks for grey every second; a palette set anew, even to the same colour,
// costs a palette change event and a repaint, so only a change of colour touches it.
void paint_amount(QLabel& label, bool active) {
    const QPalette& palette = label.palette();
    const QColor colour = active ? palette.color(QPalette::ButtonText) : grey;
    if (palette.color(QPalette::WindowText) != colour) paint_text(label, colour);
}

QLabel* place_amount(QWidget& frame, const char* name, int top) {
    QLabel* label = add_label(frame, {name, "-", {2640, top, 1095, 255}, Qt::AlignRight});
    paint_amount(*label, false);
    return label;
}

LinkLabel* place_link(QWidget& parent, const LabelLayout& layout, const char* tooltip) {
    LinkLabel* link = add_link(parent, layout);
    link->setToolTip(QString::fromUtf8(tooltip));
    return link;
}

QString amount_text(float amount) {
    return amount == 0 ? QStringLiteral("-") : QString::fromStdString(format_amount(amount));
}

// The amount, and what a screen reader says of it: the caption beside it, the amount, the unit.
void show_amount(QLabel& label, const char* caption, float amount) {
    const QString text = amount_text(amount);
    label.setText(text);
    label.setAccessibleName(
        QStringLiteral("%1 %2 р.")
            .arg(QString::fromUtf8(caption), amount == 0 ? QStringLiteral("0") : text));
}

}  // namespace

MainWindow::MainWindow(core::MeterState& state, MainWindowServices services, MeterActions& actions)
    : state_(state),
      services_(std::move(services)),
      actions_(actions),
      icon_(drawn_program_icon()),
      notices_(services_.session_bus) {
    setObjectName(QStringLiteral("Form1"));
    build_menu();
    connect(&tray_, &TrayIcon::double_clicked, this, &MainWindow::show_in_front);
    // Queued: a notice's action returns at once, and the modal window opens after it.
    connect(
        &notices_, &Notifier::action_taken, this,
        [this](NoticeAction action) {
            if (action == NoticeAction::numbers) open_numbers();
            else open_limit();
        },
        Qt::QueuedConnection);
}

// Built when first shown, so that a hidden start starts neither fontconfig nor the widgets.
void MainWindow::setVisible(bool visible) {
    if (visible && !connection_amount_) build_layout();
    QWidget::setVisible(visible);
}

void MainWindow::build_layout() {
    // A tool window stays off the taskbar; without a tray the taskbar is the only way back.
    make_fixed_window(*this, window_width, height_twips(), tray_available_ ? Qt::Tool : Qt::Window);
    // Also the taskbar entry's name where there is no tray.
    setWindowTitle(QStringLiteral("Мовира"));
    setWindowIcon(window_icon(icon_));

    for (const LabelLayout& layout : window_labels) add_label(*this, layout);

    auto* reset_area = new DoubleClickLabel(this);
    reset_area->setObjectName("Label13");
    reset_area->setGeometry(pixels({3720, 360, 255, 255}));
    reset_area->setAutoFillBackground(true);
    connect(reset_area, &DoubleClickLabel::double_clicked, this,
            [this] { ask_reset(*this, [this] { actions_.reset_amounts(); }); });

    LinkLabel* about = place_link(*this, about_link, " О программе ");
    about->setFont(window_font());
    connect(about, &LinkLabel::clicked, this, &MainWindow::open_about);

    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(pixels({120, 720, 4335, 1935}));
    for (const LabelLayout& layout : frame_labels) add_label(*frame, layout);
    connection_amount_ = place_amount(*frame, "Label3", 360);
    today_amount_ = place_amount(*frame, "Label6", 840);
    month_amount_ = place_amount(*frame, "Label10", 1200);
    LinkLabel* archive = place_link(*frame, archive_link, " Суммы по дням ");
    connect(archive, &LinkLabel::clicked, this, &MainWindow::open_archive);

    QPushButton* settings =
        add_button(*this, QStringLiteral("Command2"), QStringLiteral("Настройка"),
                   {120, 2880, 1455, 375}, EnterKey::presses_focused_button);
    connect(settings, &QPushButton::clicked, this, &MainWindow::open_settings);
    QPushButton* minimize =
        add_button(*this, QStringLiteral("Command1"), QStringLiteral("Свернуть"),
                   {3000, 2880, 1455, 375}, EnterKey::presses_focused_button);
    connect(minimize, &QPushButton::clicked, this, &MainWindow::put_away);

    no_tray_ = std::make_unique<NoTrayPart>(*this, *menu_, window_height);
    no_tray_->set_shown(!tray_available_);

    show_amounts(state_);
    paint_amount(*connection_amount_, billed_link_up_);
}

int MainWindow::height_twips() const {
    return window_height + (tray_available_ ? 0 : NoTrayPart::height);
}

void MainWindow::show_no_tray_part() {
    if (!no_tray_) return;  // not built yet: the build shows it
    no_tray_->set_shown(!tray_available_);
    setFixedHeight(twips_to_pixels(height_twips()));
}

void MainWindow::build_menu() {
    menu_ = new TrayMenu(this);
    menu_->add_window_item(QStringLiteral("Показать"), [this] { show_in_front(); });
    menu_->add_window_item(QStringLiteral("Настройка…"), [this] { open_settings(); });
    menu_->add_window_item(QStringLiteral("Номера и праздники…"), [this] { open_numbers(); });
    menu_->add_window_item(QStringLiteral("Даты и тарифы номеров…"),
                           [this] { open_dates_and_tariffs(); });
    menu_->add_window_item(QStringLiteral("Архив…"), [this] { open_archive(); });
    menu_->add_window_item(QStringLiteral("Предел счёта…"), [this] { open_limit(); });
    menu_->add_window_item(QStringLiteral("Экспорт архива…"), [this] { open_export(); });
    if (services_.balance)
        menu_->add_window_item(QStringLiteral("Баланс…"), [this] { open_balance(); });
    menu_->add_window_item(QStringLiteral("О программе"), [this] { open_about(); });
    new AutostartItem(*menu_, services_.autostart_entry, services_.autostart_command);
    menu_->set_exit_item([this] { actions_.exit_program(); });
    tray_.set_menu(*menu_);
}

void MainWindow::add_icon() { tray_.tray_add(*this, icon_, tray_tip); }

void MainWindow::show_started(bool hidden, int settle_ms) {
    // Asked, not followed: follow_tray() would minimise the window before it is first shown.
    // The window is built when shown, as a tool window only where there is a tray.
    tray_available_ = services_.tray_available();
    // Not at the event loop's first turn: the desktop's first requests for the icon (a
    // StatusNotifierItem host's property reads) and the window's first paint come after it,
    // and would wait for this work.
    QTimer::singleShot(settle_ms, this, &MainWindow::finish_start);
    // Without a notification area a hidden window could not be found again.
    if (!hidden) show();
    else if (!tray_available_) showMinimized();
}

void MainWindow::remove_icon() { tray_.tray_remove(); }

void MainWindow::finish_start() {
    take_theme_icon();
    // Laying out its text starts fontconfig, which would have held back a hidden start's icon.
    if (!knows_billed_number(state_))
        notices_.show({QStringLiteral("Мовира ничего не считает"),
                       QStringLiteral("Пока не задан ни один платный номер, соединения не "
                                      "оплачиваются. Нажмите здесь, чтобы задать номера."),
                       NoticeAction::numbers});
    emit start_finished();
}

// The package installs the drawn images into the hicolor theme too, so normally the picture
// stays as it was; a theme of the user's may bring its own, and by the icon's name a
// StatusNotifierItem host draws it at its own size.
void MainWindow::take_theme_icon() {
    const QIcon themed = themed_program_icon();
    if (themed.isNull()) return;
    icon_ = themed;
    show_tray_icon();
    if (connection_amount_) setWindowIcon(window_icon(icon_));
}

void MainWindow::show_tray_icon() { tray_.show_icon(marked_icon(icon_, limit_mark(bill_))); }

void MainWindow::follow_tray() {
    const bool available = services_.tray_available();
    if (available == tray_available_) return;
    tray_available_ = available;
    show_no_tray_part();
    const bool was_shown = isVisible() && !isMinimized();
    // A tool window stays off the taskbar; a plain window is the only way back without a tray.
    setWindowFlag(Qt::Tool, available);
    setWindowFlag(Qt::Window, true);
    if (available) {
        if (was_shown) show();
        else hide();
    } else if (was_shown) {
        show();
    } else {
        showMinimized();
    }
}

void MainWindow::put_away() {
    if (tray_available_) hide();
    else showMinimized();
}

void MainWindow::show_tip() {
    QString tip = tray_tip_text(state_, billed_link_up_);
    if (knows_billed_number(state_)) tip += bill_tip_lines(bill_);
    if (traffic_) {
        const bool counted = billed_link_up_ && state_.call.traffic_counted;
        tip += traffic_tip_line(counted ? &state_.call : nullptr, *traffic_);
    }
    for (const ModemStatus& modem : modems_) tip += u'\n' + modem_status_text(modem);
    tray_.show_tip(tip);
}

void MainWindow::show_traffic(const core::TrafficStatus& status, core::LimitWarning warning) {
    traffic_ = status;
    show_tip();
    if (warning != core::LimitWarning::none) {
        notices_.show({traffic_warning_title(warning), traffic_warning_text(status),
                       NoticeAction::limit, warning == core::LimitWarning::reached});
    }
}

void MainWindow::show_modems(std::vector<ModemStatus> modems) {
    if (modems == modems_) return;
    modems_ = std::move(modems);
    show_tip();
}

void MainWindow::show_bill(const core::BillStatus& status, core::LimitWarning warning) {
    const LimitMark was_marked = limit_mark(bill_);
    bill_ = status;
    if (limit_mark(status) != was_marked) show_tray_icon();
    show_tip();
    if (warning != core::LimitWarning::none) {
        notices_.show({limit_warning_title(warning), limit_warning_text(status),
                       NoticeAction::limit, warning == core::LimitWarning::reached});
    }
}

template <typename Make>
int MainWindow::run_modal(Make make) {
    if (open_dialog_) {
        open_dialog_->raise();
        open_dialog_->activateWindow();
        return -1;
    }
    auto dialog = make();
    open_dialog_ = &dialog;
    const int result = dialog.exec();
    open_dialog_ = nullptr;
    return result;
}

void MainWindow::show_in_front() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::show_amounts(const core::MeterState& state) {
    show_tip();
    if (!connection_amount_) return;  // not built yet: the build shows them
    show_amount(*connection_amount_, "Текущее соединение", state.counters.sum_connection);
    show_amount(*today_amount_, "Сегодня", state.counters.sum_today);
    show_amount(*month_amount_, "Месяц", state.counters.sum_month);
}

void MainWindow::show_connection_active(bool active) {
    if (connection_amount_) paint_amount(*connection_amount_, active);
    if (active == billed_link_up_) return;
    billed_link_up_ = active;
    show_tip();
}

void MainWindow::closeEvent(QCloseEvent* event) { ask_before_exit(*event); }

void MainWindow::ask_before_exit(QCloseEvent& event) {
    const int choice = run_modal([this] { return ExitQuestion(this); });
    if (choice == ExitQuestion::Exit) actions_.exit_program();
    if (choice == ExitQuestion::Minimize) put_away();
    // The main window is never closed, whatever was chosen.
    event.ignore();
}

void MainWindow::open_settings() {
    const int result = run_modal([this] {
        return SettingsWindow(state_, this,
                              [this](QWidget& settings) { open_numbers_over(settings); });
    });
    if (result != -1) actions_.tariffs_written();
}

void MainWindow::open_dates_and_tariffs() {
    const int result = run_modal([this] { return DatesTariffsWindow(state_, this); });
    if (result != -1) actions_.tariffs_written();
}

void MainWindow::open_about() {
    run_modal([this] { return AboutWindow(services_.directory.program_path(), this); });
}

void MainWindow::open_archive() {
    run_modal([this] { return ArchiveWindow(state_, services_.clock, this); });
}

void MainWindow::open_limit() {
    const auto take = [this](const core::BillSettings& bill) {
        return actions_.change_bill_settings(bill);
    };
    run_modal([&] {
        return LimitWindow(state_.bill, state_.files.decimal_separator, take, state_.files.folder,
                           bill_, this);
    });
}

void MainWindow::open_export() {
    run_modal([this] { return ExportWindow(state_.files, ExportWindow::ask_save_path, this); });
}

void MainWindow::open_balance() {
    run_modal([this] { return BalanceWindow(*services_.balance, this); });
}

void MainWindow::open_numbers() {
    const int result = run_modal([this] {
        return NumbersWindow(
            state_, actions_.metering(), &platform::owning_group, this,
            [this](QWidget& over) { DatesTariffsWindow(state_, &over).exec(); }, &modems_);
    });
    if (result != -1) actions_.tariffs_written();
    // The new list may be the first billed number, or the last one gone.
    if (result == QDialog::Accepted) show_tip();
}

void MainWindow::open_numbers_over(QWidget& settings) {
    NumbersWindow numbers(state_, actions_.metering(), &platform::owning_group, &settings, {},
                          &modems_);
    // The tray menu brings the topmost window to the front while it is open.
    const QPointer<QDialog> outer = open_dialog_;
    open_dialog_ = &numbers;
    const int result = numbers.exec();
    open_dialog_ = outer;
    if (result == QDialog::Accepted) show_tip();
}

}  // namespace movira::ui
