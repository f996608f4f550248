#pragma once

#include <QDialog>
#include <QUrl>

namespace movira::ui {

// The read-me shown by the program itself where no program of the desktop opens it: its text,
// read-only, its links within it followed; one that cannot be read says why.
class ReadmeWindow final : public QDialog {
    Q_OBJECT

public:
    ReadmeWindow(const QUrl& readme, QWidget* parent = nullptr);
};

}  // namespace movira::ui
