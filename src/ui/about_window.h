#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>
#include <string>

namespace movira::ui {

// Hands a document to whatever the desktop opens its type with; false where nothing took it.
using DocumentOpener = std::function<bool(const QUrl&)>;

// readme.htm beside the program, or, when it is not there, in the documents of the prefix
// the program is installed in (/usr/bin -> /usr/share/doc/movira/), as a file URL: blanks
// and quotes in the directory's name travel inside the URL, never through a command line.
QUrl readme_url(const std::string& program_dir);

// The About window: title, maker, version, and the link that opens readme.htm: on the
// desktop, or in a window of the program's own where no program of the desktop opens it.
class AboutWindow final : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(const std::string& program_dir, QWidget* parent = nullptr);
    AboutWindow(const std::string& program_dir, DocumentOpener open_document,
                QWidget* parent = nullptr);

private:
    void open_readme();

    const QUrl readme_;
    const DocumentOpener open_document_;
};

}  // namespace movira::ui
