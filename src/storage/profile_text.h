#pragma once

#include <string>

#include "storage/atomic_file.h"

namespace movira::storage {

// The text of an INI file as its readers see it, for a caller that only reads its keys: every
// line end is kept, and every byte of each line that is a header or a key (ini_text.h); the
// bytes of any other line are left out. Each key then reads as in the whole file, while a long
// line of anything else takes no memory: a fresh page costs more than reading its bytes.
// The file is read 64 KiB at a time; missing, unreadable and too large as read_whole_file().
FileContent read_profile_text(const std::string& path);

}  // namespace movira::storage
