#include "ui/bar_chart.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace movira::ui {

namespace {

// Colours that stay apart in grey: dark bars on a white ground, days off on light grey, the
// lines told apart by their dashes as well as their colour.
constexpr QColor bar_colour(40, 70, 150);
constexpr QColor marked_colour(0, 0, 0);
constexpr QColor shade_colour(222, 222, 222);
constexpr QColor line_colour(170, 0, 0);
constexpr QColor axis_colour(128, 128, 128);

constexpr int label_room = 16;   // pixels under the bars for their labels
constexpr int legend_room = 15;  // above them for the legend
constexpr int scale_room = 30;   // and the scale under it

// The least of 1, 2 or 5 times a power of ten that is at least the value.
double round_scale(double value) {
    if (!(value > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= value) return step * power;
    return 10 * power;
}

class AccessibleChart final : public QAccessibleWidget {
public:
    explicit AccessibleChart(BarChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return static_cast<const BarChart*>(widget())->text_alternative();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* chart_interface(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(BarChart::staticMetaObject.className())) return nullptr;
    return new AccessibleChart(static_cast<BarChart*>(object));
}

}  // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    static const bool accessible = (QAccessible::installFactory(chart_interface), true);
    static_cast<void>(accessible);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarChart::show_bars(const QString& title, std::vector<ChartBar> bars,
                         std::vector<ChartLine> lines, ValueText scale_text) {
    title_ = title;
    bars_ = std::move(bars);
    lines_ = std::move(lines);
    scale_text_ = std::move(scale_text);
    top_ = scale_top();
    current_ = -1;
    say_current();
    update();
}

void BarChart::choose(int index) {
    if (bars_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(bars_.size()) - 1);
    if (index == current_) return;
    current_ = index;
    say_current();
    update();
    emit current_changed(index);
}

QString BarChart::text_alternative() const {
    QStringList lines;
    for (const ChartBar& bar : bars_) lines << bar.said;
    for (const ChartLine& line : lines_) lines << line.said;
    return lines.join(QLatin1Char('\n'));
}

void BarChart::say_current() {
    setAccessibleName(current_ < 0 ? title_
                                   : title_ + QStringLiteral(": ") +
                                         bars_[static_cast<std::size_t>(current_)].said);
}

QRectF BarChart::plot_area() const {
    return QRectF(rect()).adjusted(2, scale_room, -2, -label_room);
}

QRectF BarChart::column(int index) const {
    const QRectF plot = plot_area();
    const double width = plot.width() / static_cast<double>(std::max<std::size_t>(bars_.size(), 1));
    return {plot.left() + width * index, plot.top(), width, plot.height()};
}

double BarChart::scale_top() const {
    double tallest = 0;
    for (const ChartBar& bar : bars_) tallest = std::max(tallest, bar.value);
    // A line far above the bars would flatten them: beyond twice the tallest it runs along
    // the top, its value said in the legend.
    double top = tallest;
    for (const ChartLine& line : lines_)
        top = std::max(top, tallest > 0 ? std::min(line.value, 2 * tallest) : line.value);
    return round_scale(top);
}

double BarChart::height_of(double value) const {
    return plot_area().height() * std::clamp(value / top_, 0.0, 1.0);
}

int BarChart::bar_at(QPointF point) const {
    const QRectF plot = plot_area();
    if (bars_.empty() || point.x() < plot.left() || point.x() >= plot.right()) return -1;
    const auto index = static_cast<int>((point.x() - plot.left()) / column(0).width());
    return std::min(index, static_cast<int>(bars_.size()) - 1);
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paint_bars(painter);
    paint_lines(painter);
    paint_labels(painter);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = current_ < 0 ? rect() : column(current_).toAlignedRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void BarChart::paint_bars(QPainter& painter) const {
    const QRectF plot = plot_area();
    for (std::size_t at = 0; at < bars_.size(); ++at) {
        const ChartBar& bar = bars_[at];
        const QRectF place = column(static_cast<int>(at));
        if (bar.shaded) painter.fillRect(place, shade_colour);
        const double inset = std::max(1.0, place.width() * 0.15);
        const double height = height_of(bar.value);
        const QRectF drawn(place.left() + inset, plot.bottom() - height, place.width() - 2 * inset,
                           height);
        painter.fillRect(drawn, bar.marked ? marked_colour : bar_colour);
        if (static_cast<int>(at) == current_)
            painter.fillRect(QRectF(place.left(), plot.bottom() + 1, place.width(), 2),
                             marked_colour);
    }
    painter.setPen(axis_colour);
    painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
}

void BarChart::paint_lines(QPainter& painter) const {
    const QRectF plot = plot_area();
    for (const ChartLine& line : lines_) {
        if (line.first > line.last || bars_.empty()) continue;
        QPen pen(line_colour, 2, line.dashed ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        const double y = plot.bottom() - height_of(line.value);
        painter.drawLine(QPointF(column(line.first).left(), y),
                         QPointF(column(line.last).right(), y));
    }
}

void BarChart::paint_labels(QPainter& painter) const {
    painter.setFont(font());
    const QFontMetrics metrics(font());
    painter.setPen(Qt::black);
    if (scale_text_)
        painter.drawText(QRectF(2, legend_room, width() / 2.0, scale_room - legend_room),
                         Qt::AlignLeft | Qt::AlignVCenter, scale_text_(top_));
    QStringList legend;
    for (const ChartLine& line : lines_)
        legend << (line.dashed ? QStringLiteral("- - ") : QStringLiteral("— ")) + line.said;
    painter.setPen(line_colour);
    painter.drawText(QRectF(2, 0, width() - 4, legend_room), Qt::AlignLeft | Qt::AlignVCenter,
                     legend.join(QStringLiteral("    ")));

    // Every label where they fit, else every second, fifth...; today's always.
    double widest = 0;
    for (const ChartBar& bar : bars_)
        widest = std::max<double>(widest, metrics.horizontalAdvance(bar.label));
    const int every = std::max(1, static_cast<int>(std::ceil((widest + 2) / column(0).width())));
    const int step = every == 1 ? 1 : every <= 2 ? 2 : 5;
    const double top = plot_area().bottom() + 2;
    for (std::size_t at = 0; at < bars_.size(); ++at) {
        const ChartBar& bar = bars_[at];
        const bool first_or_step = at == 0 || (at + 1) % static_cast<std::size_t>(step) == 0;
        // Today's label takes the room of its neighbours'.
        const bool beside_marked = step > 1 && ((at > 0 && bars_[at - 1].marked) ||
                                                (at + 1 < bars_.size() && bars_[at + 1].marked));
        if (!bar.marked && (!first_or_step || beside_marked)) continue;
        QFont face = font();
        face.setBold(bar.marked);
        painter.setFont(face);
        painter.setPen(Qt::black);
        const QRectF place = column(static_cast<int>(at));
        painter.drawText(QRectF(place.center().x() - 20, top, 40, label_room - 2),
                         Qt::AlignHCenter | Qt::AlignTop, bar.label);
    }
}

void BarChart::mouseMoveEvent(QMouseEvent* event) {
    const int index = bar_at(event->position());
    if (index >= 0) choose(index);
}

void BarChart::mousePressEvent(QMouseEvent* event) {
    const int index = bar_at(event->position());
    if (event->button() != Qt::LeftButton || index < 0) return QWidget::mousePressEvent(event);
    choose(index);
    emit bar_opened(index);
}

void BarChart::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(bars_.size()) - 1;
    switch (event->key()) {
        case Qt::Key_Left:
            return choose(std::max(current_ - 1, 0));
        case Qt::Key_Right:
            return choose(current_ + 1);
        case Qt::Key_Home:
            return choose(0);
        case Qt::Key_End:
            return choose(last);
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (current_ >= 0) emit bar_opened(current_);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void BarChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The keyboard starts on today, or the first bar.
    if (current_ < 0) {
        const auto marked = std::find_if(bars_.begin(), bars_.end(),
                                         [](const ChartBar& bar) { return bar.marked; });
        choose(marked == bars_.end() ? 0 : static_cast<int>(marked - bars_.begin()));
    }
    update();
}

void BarChart::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace movira::ui
