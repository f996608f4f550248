#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <array>
#include <cstdint>
#include <string_view>

class QMenu;
class QWidget;

namespace movira::ui {

// The record the icon is added and removed with, in the shell's first, 88-byte form.
struct NotifyIconData {
    std::uint32_t cbSize = 0;
    std::uintptr_t hWnd = 0;
    std::uintptr_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    QIcon hIcon;
    std::array<char, 64> szTip{};  // zero-terminated UTF-8
};

inline constexpr std::uint32_t notify_icon_data_size = 88;
inline constexpr std::uint32_t nif_message = 1;
inline constexpr std::uint32_t nif_icon = 2;
inline constexpr std::uint32_t nif_tip = 4;
inline constexpr std::uint32_t wm_rbuttondown = 516;

// The tip as the record holds it: its first 63 characters at most, cut further to whole
// characters that leave room for the terminating zero in 64 bytes.
std::array<char, 64> tip_field(std::string_view tip);

// The program's icon in the notification area, for the whole life of the process.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    TrayIcon();

    void tray_add(QWidget& window, const QIcon& icon, std::string_view tip);
    void tray_remove();

    // The tooltip after the first: the record keeps the tip the icon was added with.
    void show_tip(const QString& tip);
    QString tip() const { return icon_.toolTip(); }
    // Another picture for the icon after the first (the bill over its limit, and back).
    void show_icon(const QIcon& icon);
    QIcon icon() const { return icon_.icon(); }
    void set_menu(QMenu& menu);

    const NotifyIconData& record() const { return record_; }
    bool shown() const { return icon_.isVisible(); }

    // What the desktop reports of the icon; only a double click of the left button counts.
    void icon_event(QSystemTrayIcon::ActivationReason reason);

signals:
    void double_clicked();

private:
    NotifyIconData record_;
    QSystemTrayIcon icon_;
    QElapsedTimer last_single_click_;
};

}  // namespace movira::ui
