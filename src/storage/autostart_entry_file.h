#pragma once

#include <string>
#include <string_view>

namespace movira::storage {

// The autostart entry's file in the desktop's autostart folder (platform::autostart_entry_path()
// says where, platform::autostart_entry_text() what it holds), written as every file of ours is.

bool autostart_entry_exists(const std::string& path);

// Replaces the entry by one holding text, through replace_file(), so a desktop reading the
// folder sees the old entry or the new one whole; the folder is made when missing. A link
// or a FIFO at the entry's name is replaced, never written through or opened. False on
// failure.
bool write_autostart_entry(const std::string& path, std::string_view text);

// True when the entry is gone (or was never there). A link at its name is taken away
// itself, not what it leads to.
bool remove_autostart_entry(const std::string& path);

}  // namespace movira::storage
