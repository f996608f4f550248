#pragma once

#include <QDialog>

#include <string>

namespace movira::ui {

// The About window: title, maker, version, and the link that opens readme.htm.
class Form3 final : public QDialog {
    Q_OBJECT

public:
    explicit Form3(const std::string& app_dir, QWidget* parent = nullptr);
};

}  // namespace movira::ui
