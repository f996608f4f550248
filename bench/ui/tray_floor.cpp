// The floor for the program's own figures: the least a Qt Widgets program that lives in the
// notification area does. A tray icon, a 305×225 window, a timer firing every second that does
// nothing. With --label the window shows one Cyrillic label, the fair floor for a program that
// shows text; with /minsize the window stays hidden, as the program's hidden start.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <string_view>

int main(int argc, char** argv) {
    bool label = false;
    bool hidden = false;
    for (int i = 1; i < argc; ++i) {
        label = label || std::string_view(argv[i]) == "--label";
        hidden = hidden || std::string_view(argv[i]) == "/minsize";
    }

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QPixmap image(22, 22);
    image.fill(QColor(244, 180, 0));
    QSystemTrayIcon tray{QIcon(image)};
    tray.show();

    QWidget window;
    window.setFixedSize(305, 225);
    if (label) (new QLabel(QStringLiteral("Текущее соединение:"), &window))->move(16, 24);
    if (!hidden) window.show();

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(1000);

    return QApplication::exec();
}
