// The yardstick for the program's own figures: the least a Qt Widgets program that lives in
// the notification area does — one small window, a tray icon, and a timer firing every second.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QPixmap image(22, 22);
    image.fill(QColor(244, 180, 0));
    QSystemTrayIcon tray{QIcon(image)};
    tray.show();

    QWidget window;
    window.setFixedSize(305, 225);
    window.show();

    unsigned ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1000);

    return QApplication::exec();
}
