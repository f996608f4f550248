#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace movira::storage {

// The INI rules on text in memory; profile_file.cpp only adds the file around them.
//
// A line ends at CR LF, LF or a lone CR; a UTF-8 byte-order mark at the start is skipped.
// A line whose first character (blanks and tabs aside) is "[" opens a section named by what
// follows, up to "]" or the line end. Any other line holding "=" is a key: the name before
// the first "=", the value after it. Names match as fold_name() says; blanks and tabs around
// names, "=" and values do not count. Only the first section of a name and, in it, the first
// key of a name are seen. Lines before the first section belong to none.

// The UTF-8 byte-order mark, skipped at the start of a text.
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The value of the key as the reader gives it: blanks and tabs around it dropped, one pair
// of matching double or single quotes removed, cut to max_value_characters; nullopt when
// the section or the key is missing.
std::optional<std::string> profile_value_in_text(std::string_view text, std::string_view section,
                                                 std::string_view key);

// Every key of the section as profile_value_in_text sees it, in the order of the text: the
// first key of each name, with its value. Empty when the section is missing.
struct ProfileKey {
    std::string name;
    std::string value;
};
std::vector<ProfileKey> profile_keys_in_text(std::string_view text, std::string_view section);

// What a reader gives for the text after a key's "=": blanks and tabs around it dropped, one
// pair of matching quotes removed, cut to max_value_characters.
std::string value_as_read(std::string_view value);

// The text with the key set to value. The old value is replaced where it stands and every
// other byte is kept; a missing key goes after the last key line of its section (or after
// the section's header), a missing section at the end. New lines take the text's own line
// ends, CR LF in a text that has none. Names or a value that could not be read back as
// written (a line break anywhere, "=" in the key or a key opening with "[", "]" in the
// section) leave the text as it is.
std::string text_with_profile_value(std::string_view text, std::string_view section,
                                    std::string_view key, std::string_view value);

// One key of a group written together.
struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// The text with every entry written, in their order: the same bytes as text_with_profile_value
// for each entry in turn, from one reading of the text instead of one per entry.
std::string text_with_profile_values(std::string_view text, std::span<const ProfileEntry> entries);

// A value is cut to 99 characters, as a 100-character buffer with its end mark holds them.
// A character is one UTF-8 sequence, so a cut never splits one; a byte that begins no
// well-formed sequence counts as one character.
inline constexpr std::size_t max_value_characters = 99;
std::string_view cut_to_value_length(std::string_view text);

}  // namespace movira::storage
