#pragma once

class QCoreApplication;

namespace movira::ui {

// Qt's own texts (the edit menu of a box, the buttons of a message box) in the language of
// the user's locale, from the translations Qt installs; English where none is installed.
void load_qt_translations(QCoreApplication& application);

}  // namespace movira::ui
