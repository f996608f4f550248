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
std::string read_profile_string(const std::string& folder, std::string_view file,
                                std::string_view section, std::string_view key,
                                std::string_view default_text);

// Every key of one section, in file order, as read_profile_string would give each; none
// when the file or the section is missing or the file cannot be read, which `state` tells.
struct ProfileSection {
    FileState state = FileState::missing;
    std::vector<ProfileKey> keys;
};
ProfileSection read_profile_section(const std::string& folder, std::string_view file,
                                    std::string_view section);

// Replaces the key's value in place (or adds the key, section or file) by an atomic
// rename, so the file on disk is always either the old one or the new one, whole.
// A failed write changes nothing and says so once on stderr.
void write_profile_string(const std::string& folder, std::string_view file,
                          std::string_view section, std::string_view key, std::string_view value);

// Several keys of one file in one atomic replacement, applied in their order: a crash
// leaves either all of them old or all of them new, never an amount beside a stale date.
// True when the file holds them afterwards; a window that tells of a failure asks.
bool write_profile_strings(const std::string& folder, std::string_view file,
                           std::span<const ProfileEntry> entries);

// One file of the program directory read once, for a caller that reads many of its keys:
// each key is answered as read_profile_string() answers it, from one parse of the file.
class ProfileReader {
public:
    ProfileReader(const ProfileReader&) = delete;  // the view points into the bytes
    ProfileReader& operator=(const ProfileReader&) = delete;

    std::string read(std::string_view section, std::string_view key,
                     std::string_view default_text) const;
    // Every key of the section, in file order, as read() gives each; none when it is missing.
    std::vector<ProfileKey> keys(std::string_view section) const;
    // Whether the file was there and read; a missing or unreadable one answers every default.
    FileState file_state() const { return content_.state; }

protected:
    // The file read by `read_file`, from its path.
    ProfileReader(const std::string& folder, std::string_view file,
                  FileContent (*read_file)(const std::string& path));
    ~ProfileReader() = default;

    const std::string path_;
    const FileContent content_;

private:
    mutable std::optional<IniView> view_;  // parsed at the first read: a write needs none
};

// The whole file, for a caller that reads before it writes: a write is
// write_profile_strings() over the file as read.
class ProfileFile final : public ProfileReader {
public:
    ProfileFile(const std::string& folder, std::string_view file);

    // True when the file holds the entries afterwards.
    bool write(std::span<const ProfileEntry> entries) const;
};

// Only the file's headers and keys (read_profile_text), for a caller that never writes it
// back: a long line of anything else costs no memory.
class ProfileKeys final : public ProfileReader {
public:
    ProfileKeys(const std::string& folder, std::string_view file);
};

}  // namespace movira::storage
