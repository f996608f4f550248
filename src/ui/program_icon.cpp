#include "ui/program_icon.h"

#include <QString>

namespace movira::ui {

QIcon program_icon() {
    QIcon icon;
    // One drawn image per size, so the tray's 16 and 22 pixels are not blurred by scaling.
    for (const int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/movira-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace movira::ui
