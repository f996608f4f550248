#include "storage/profile_file.h"

#include <cerrno>

#include "platform/regular_file.h"
#include "platform/text_chars.h"
#include "platform/warn.h"
#include "storage/ini_text.h"
#include "storage/profile_text.h"

namespace movira::storage {

namespace {

std::string full_path(const std::string& folder, std::string_view file) {
    return folder + "/" + std::string(file);
}

std::string default_as_read(std::string_view default_text) {
    return std::string(cut_to_value_length(platform::trimmed(default_text)));
}

}  // namespace

std::string read_profile_string(const std::string& folder, std::string_view file,
                                std::string_view section, std::string_view key,
                                std::string_view default_text) {
    const FileContent content = read_whole_file(full_path(folder, file));
    if (content.state == FileState::present) {
        if (auto value = profile_value_in_text(content.bytes, section, key))
            return *std::move(value);
    }
    return default_as_read(default_text);
}

ProfileSection read_profile_section(const std::string& folder, std::string_view file,
                                    std::string_view section) {
    // Only the headers and keys are held, so a long line of anything else costs nothing.
    const FileContent content = read_profile_text(full_path(folder, file));
    if (content.state != FileState::present) return {content.state, {}};
    return {content.state, profile_keys_in_text(content.bytes, section)};
}

ProfileReader::ProfileReader(const std::string& folder, std::string_view file,
                             FileContent (*read_file)(const std::string& path))
    : path_(full_path(folder, file)), content_(read_file(path_)) {}

ProfileFile::ProfileFile(const std::string& folder, std::string_view file)
    : ProfileReader(folder, file, read_whole_file) {}

ProfileKeys::ProfileKeys(const std::string& folder, std::string_view file)
    : ProfileReader(folder, file, read_profile_text) {}

std::string ProfileReader::read(std::string_view section, std::string_view key,
                                std::string_view default_text) const {
    if (!view_) view_.emplace(content_.bytes);
    if (auto value = view_->value(section, key)) return *std::move(value);
    return default_as_read(default_text);
}

std::vector<ProfileKey> ProfileReader::keys(std::string_view section) const {
    return profile_keys_in_text(content_.bytes, section);
}

bool ProfileFile::write(std::span<const ProfileEntry> entries) const {
    const WriteTarget target = write_target(path_);
    if (!target.refused.empty()) return refuse_to_write(path_, target.refused);
    // A file that exists but cannot be read is left alone: rewriting it from nothing would
    // replace all it holds by the new keys.
    if (content_.state == FileState::unreadable)
        return refuse_to_write(path_, platform::file_error_text(content_.error));
    const std::string text = text_with_profile_values(content_.bytes, entries);
    // An unchanged file (the same date saved again) costs no write and no flush.
    if (content_.state == FileState::present && text == content_.bytes) return true;
    if (replace_file(target.path, text)) return true;
    platform::warn("cannot write " + target.path, errno);
    return false;
}

void write_profile_string(const std::string& folder, std::string_view file,
                          std::string_view section, std::string_view key, std::string_view value) {
    const ProfileEntry entry{section, key, value};
    write_profile_strings(folder, file, std::span(&entry, 1));
}

bool write_profile_strings(const std::string& folder, std::string_view file,
                           std::span<const ProfileEntry> entries) {
    return ProfileFile(folder, file).write(entries);
}

}  // namespace movira::storage
