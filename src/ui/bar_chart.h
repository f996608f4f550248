#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace movira::ui {

// One bar as the chart draws and says it.
struct ChartBar {
    QString label;  // under the bar: "5", "янв"
    QString said;   // its figures in words, for the line under the chart and assistive tools
    double value = 0;
    bool shaded = false;  // a day off
    bool marked = false;  // today, or this month
};

// A line over the bars first to last, at a value of the bars' scale.
struct ChartLine {
    int first = 0;
    int last = 0;
    double value = 0;
    bool dashed = false;
    QString said;  // in the legend and the text alternative
};

// Bars painted by hand, one scale for bars and lines. The pointer or the arrow keys choose a
// bar (current_changed); a click, Enter or the space bar opens it (bar_opened). Assistive
// tools read it as a chart named by its title and the chosen bar, described by every bar's
// figures in words.
class BarChart final : public QWidget {
    Q_OBJECT

public:
    using ValueText = std::function<QString(double)>;

    explicit BarChart(QWidget* parent = nullptr);

    void show_bars(const QString& title, std::vector<ChartBar> bars, std::vector<ChartLine> lines,
                   ValueText scale_text);
    const std::vector<ChartBar>& bars() const { return bars_; }
    int current() const { return current_; }  // -1: none chosen
    void choose(int index);
    // The bars and the lines in words, one to a line.
    QString text_alternative() const;

signals:
    void current_changed(int index);
    void bar_opened(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF plot_area() const;
    QRectF column(int index) const;
    double scale_top() const;
    double height_of(double value) const;
    int bar_at(QPointF point) const;
    void say_current();
    void paint_bars(QPainter& painter) const;
    void paint_lines(QPainter& painter) const;
    void paint_labels(QPainter& painter) const;

    QString title_;
    std::vector<ChartBar> bars_;
    std::vector<ChartLine> lines_;
    ValueText scale_text_;
    double top_ = 1;
    int current_ = -1;
};

}  // namespace movira::ui
