#pragma once

#include <QDialog>

class QPushButton;

namespace movira::ui {

// The exit confirmation window; exec() returns what the user chose.
class ExitQuestion final : public QDialog {
    Q_OBJECT

public:
    enum Choice { Cancel = QDialog::Rejected, Exit = 10, Minimize = 11 };

    explicit ExitQuestion(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void focus_minimize();

    QPushButton* const minimize_;
};

}  // namespace movira::ui
