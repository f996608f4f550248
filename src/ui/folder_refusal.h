#pragma once

#include <QString>

#include <string>

#include "platform/own_folder.h"

namespace movira::ui {

// Why the meter does not start, for the user: the folder and what is wrong with it.
QString folder_refusal_text(const std::string& folder, const platform::FolderCheck& check);

// The same in a message box, on a display a user looks at; nothing on Qt's offscreen and
// minimal platforms, where nobody would see it and nobody could close it.
void show_folder_refusal(const std::string& folder, const platform::FolderCheck& check);

}  // namespace movira::ui
