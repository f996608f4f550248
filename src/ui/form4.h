#pragma once

#include <QDialog>

class QPushButton;

namespace movira::ui {

// The exit confirmation window; exec() returns what the user chose.
class Form4 final : public QDialog {
    Q_OBJECT

public:
    enum Choice { Cancel = QDialog::Rejected, Exit = 10, Minimize = 11 };

    explicit Form4(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void Form_Activate();

    QPushButton* const minimize_;
};

}  // namespace movira::ui
