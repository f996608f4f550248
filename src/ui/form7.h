#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;

namespace movira::ui {

// "Экспорт архива": the whole archive or one year of it, as CSV, into a file the user names.
class Form7 final : public QDialog {
    Q_OBJECT

public:
    // Asks for the file to write, offering a name; an empty answer writes nothing.
    using ChoosePath = std::function<QString(QWidget& parent, const QString& suggested)>;

    Form7(std::string app_dir, ChoosePath choose_path, QWidget* parent = nullptr);

    // The standard save dialog.
    static QString ask_save_path(QWidget& parent, const QString& suggested);

private:
    void Command1_Click();

    const std::string app_dir_;
    const ChoosePath choose_path_;
    QComboBox* Combo1 = nullptr;
};

}  // namespace movira::ui
