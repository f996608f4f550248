#pragma once

#include <string>

#include "core/archive_days.h"
#include "temporary_directory.h"

namespace movira::testing {

// The archive as read back from a file whose section [archive] holds `lines`.
inline core::ArchiveDays archive_of(const std::string& lines) {
    const TemporaryDirectory directory;
    directory.write_file("archive.ini", "[archive]\r\n" + lines);
    return core::read_archive({directory.path()});
}

}  // namespace movira::testing
