#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "core/meter_folder.h"

class QComboBox;

namespace movira::ui {

// "Экспорт архива": the whole archive or one year of it, as CSV, into a file the user names.
class ExportWindow final : public QDialog {
    Q_OBJECT

public:
    // Asks for the file to write, offering a name; an empty answer writes nothing.
    using ChoosePath = std::function<QString(QWidget& parent, const QString& suggested)>;

    ExportWindow(core::MeterFiles files, ChoosePath choose_path, QWidget* parent = nullptr);

    // The standard save dialog.
    static QString ask_save_path(QWidget& parent, const QString& suggested);

private:
    void save_chosen();

    const core::MeterFiles files_;
    const ChoosePath choose_path_;
    QComboBox* range_list_ = nullptr;
};

}  // namespace movira::ui
