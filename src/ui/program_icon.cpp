#include "ui/program_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace movira::ui {

namespace {

// One drawn image per size, so the tray's 16 and 22 pixels are not blurred by scaling.
constexpr std::array<int, 7> drawn_sides = {16, 22, 24, 32, 48, 64, 128};

// Decodes a drawn image only when a size is asked for, as a PNG: QIcon::addFile would probe
// every image-format plugin (and load libjpeg) to learn that a PNG is a PNG.
class DrawnIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int wanted = std::min(size.width(), size.height());
        const int side = nearest_drawn_side(wanted);
        QPixmap& image = decoded_[side];
        if (image.isNull()) image = decoded(side);
        if (side <= wanted) return image;
        return image.scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int wanted = std::min(size.width(), size.height());
        const int side = std::min(nearest_drawn_side(wanted), wanted);
        return {side, side};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : drawn_sides) sizes.append(QSize(side, side));
        return sizes;
    }

    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("movira-drawn"); }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

private:
    // Told the format and not to guess it, the reader asks no image-format plugin.
    static QPixmap decoded(int side) {
        QImageReader reader(QStringLiteral(":/icons/movira-%1.png").arg(side), "PNG");
        reader.setAutoDetectImageFormat(false);
        return QPixmap::fromImage(reader.read());
    }

    // The smallest drawn side that is not smaller than asked, else the largest.
    static int nearest_drawn_side(int wanted) {
        const auto found = std::find_if(drawn_sides.begin(), drawn_sides.end(),
                                        [wanted](int side) { return side >= wanted; });
        return found == drawn_sides.end() ? drawn_sides.back() : *found;
    }

    std::map<int, QPixmap> decoded_;
};

// A window's icon at the sizes that title bars, taskbars and window lists draw. Qt's X11
// window decodes every size an icon lists and sends them all to the X server (_NET_WM_ICON):
// the drawn 128 pixels alone are 64 KiB, a theme's 256 pixels 256 KiB, about a millisecond
// of the start, for a window that taskbars and task switchers leave out (a tool window).
constexpr std::array<int, 5> window_sides = {16, 22, 24, 32, 48};

class WindowIconEngine final : public QIconEngine {
public:
    explicit WindowIconEngine(QIcon icon) : icon_(std::move(icon)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon_.pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon_.actualSize(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : window_sides) sizes.append(QSize(side, side));
        return sizes;
    }

    bool isNull() override { return icon_.isNull(); }
    QString key() const override { return QStringLiteral("movira-window"); }
    QIconEngine* clone() const override { return new WindowIconEngine(*this); }

private:
    QIcon icon_;
};

constexpr char icon_name[] = "io.github.movira.Movira";

}  // namespace

QIcon drawn_program_icon() { return QIcon(new DrawnIconEngine); }

QIcon window_icon(const QIcon& icon) { return QIcon(new WindowIconEngine(icon)); }

// As QIcon::fromTheme with a fallback decides: an icon without sizes is none.
QIcon themed_program_icon() {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(icon_name));
    return themed.isNull() || themed.availableSizes().isEmpty() ? QIcon() : themed;
}

LimitMark limit_mark(const core::BillStatus& status) {
    if (status.over_limit()) return LimitMark::over;
    return status.near_limit() ? LimitMark::near : LimitMark::none;
}

QIcon marked_icon(const QIcon& plain, LimitMark level) {
    if (level == LimitMark::none) return plain;
    // Apart in hue and in brightness, so the two read apart in grey too.
    const QColor colour = level == LimitMark::over ? QColor(220, 0, 0) : QColor(255, 176, 0);
    QIcon marked;
    for (const QSize& size : plain.availableSizes()) {
        QPixmap pixmap = plain.pixmap(size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the icon's width, so it still reads at 16 pixels.
        const int mark = std::max(6, size.width() / 2);
        const QRectF corner(size.width() - mark, size.height() - mark, mark, mark);
        painter.setPen(QPen(Qt::white, std::max(1.0, mark / 8.0)));
        painter.setBrush(colour);
        painter.drawEllipse(corner.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.end();
        marked.addPixmap(pixmap);
    }
    return marked;
}

}  // namespace movira::ui
