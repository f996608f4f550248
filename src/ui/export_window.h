#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;

namespace movira::ui {

// "Экспорт архива": the whole archive or one year of it, as CSV, into a file the user names.
class ExportWindow final : public QDialog {
    Q_OBJECT

public:
    // Asks for the file to write, offering a name; an empty answer writes nothing.
    using ChoosePath = std::function<QString(QWidget& parent, const QString& suggested)>;

    ExportWindow(std::string app_dir, ChoosePath choose_path, QWidget* parent = nullptr);

    // The standard save dialog.
    static QString ask_save_path(QWidget& parent, const QString& suggested);

private:
    void save_chosen();

    const std::string app_dir_;
    const ChoosePath choose_path_;
    QComboBox* range_list_ = nullptr;
};

}  // namespace movira::ui
