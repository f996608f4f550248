#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ini_text.h"

#include "storage/atomic_file.h"
#include "storage/ini_text.h"
#include "storage/ini_view.h"

namespace movira::storage {

// One key of one INI file in the program directory ("config.ini", "tariffs.ini",
// "archive.ini"); every call opens the file anew.
//
// Reads follow the rules of the Windows profile functions: a missing file, section or
// key gives the default; a value is cut to 99 characters.
std::string read_profile_string(const std::string& app_dir, std::string_view file,
                                std::string_view section, std::string_view key,
                                std::string_view default_text);

// Every key of one section, in file order, as read_profile_string would give each; empty
// when the file or the section is missing or the file cannot be read.
std::vector<ProfileKey> read_profile_section(const std::string& app_dir, std::string_view file,
                                             std::string_view section);

// Replaces the key's value in place (or adds the key, section or file) by an atomic
// rename, so the file on disk is always either the old one or the new one, whole.
// A failed write changes nothing and says so once on stderr.
void write_profile_string(const std::string& app_dir, std::string_view file,
                          std::string_view section, std::string_view key, std::string_view value);

// Several keys of one file in one atomic replacement, applied in their order: a crash
// leaves either all of them old or all of them new, never an amount beside a stale date.
// True when the file holds them afterwards; a window that tells of a failure asks.
bool write_profile_strings(const std::string& app_dir, std::string_view file,
                           std::span<const ProfileEntry> entries);

// One file of the program directory read once, for a caller that reads many of its keys
// or reads before it writes: each key is answered as read_profile_string() answers it, from
// one parse of the file, and a write is write_profile_strings() over the file as read.
class ProfileFile final {
public:
    ProfileFile(const std::string& app_dir, std::string_view file);
    ProfileFile(const ProfileFile&) = delete;  // the view points into the bytes
    ProfileFile& operator=(const ProfileFile&) = delete;

    std::string read(std::string_view section, std::string_view key,
                     std::string_view default_text) const;
    // True when the file holds the entries afterwards.
    bool write(std::span<const ProfileEntry> entries) const;

private:
    const std::string path_;
    const FileContent content_;
    mutable std::optional<IniView> view_;  // parsed at the first read: a write needs none
};

}  // namespace movira::storage
