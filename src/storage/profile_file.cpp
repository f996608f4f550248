#include "storage/profile_file.h"

#include <cerrno>

#include "platform/text_chars.h"
#include "platform/warn.h"
#include "storage/atomic_file.h"
#include "storage/ini_text.h"

namespace movira::storage {

namespace {

std::string full_path(const std::string& app_dir, std::string_view file) {
    return app_dir + "/" + std::string(file);
}

}  // namespace

std::string read_profile_string(const std::string& app_dir, std::string_view file, std::string_view section,
                                std::string_view key, std::string_view default_text) {
    const FileContent content = read_whole_file(full_path(app_dir, file));
    if (content.state == FileState::present) {
        if (auto value = profile_value_in_text(content.bytes, section, key)) return *std::move(value);
    }
    return std::string(cut_to_value_length(platform::trimmed(default_text)));
}

std::vector<ProfileKey> read_profile_section(const std::string& app_dir, std::string_view file,
                                             std::string_view section) {
    const FileContent content = read_whole_file(full_path(app_dir, file));
    if (content.state != FileState::present) return {};
    return profile_keys_in_text(content.bytes, section);
}

void write_profile_string(const std::string& app_dir, std::string_view file, std::string_view section,
                          std::string_view key, std::string_view value) {
    const ProfileEntry entry{section, key, value};
    write_profile_strings(app_dir, file, std::span(&entry, 1));
}

void write_profile_strings(const std::string& app_dir, std::string_view file,
                           std::span<const ProfileEntry> entries) {
    const WriteTarget target = write_target(full_path(app_dir, file));
    if (!target.refused.empty()) {
        platform::warn("not writing " + full_path(app_dir, file) + ", " + std::string(target.refused));
        return;
    }
    const std::string& path = target.path;
    const FileContent old = read_whole_file(path);
    // A file that exists but cannot be read is left alone: rewriting it from nothing would
    // replace all it holds by the new keys.
    if (old.state == FileState::unreadable) return;
    std::string text = old.bytes;
    for (const ProfileEntry& entry : entries)
        text = text_with_profile_value(text, entry.section, entry.key, entry.value);
    // An unchanged file (the same date saved again) costs no write and no flush.
    if (old.state == FileState::present && text == old.bytes) return;
    if (!replace_file(path, text)) platform::warn("cannot write " + path, errno);
}

}  // namespace movira::storage
