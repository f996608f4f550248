#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movira::storage {

// An INI text parsed once: the first section of each name and its keys, in order, with the
// reading rules of ini_text.h, so that every key is answered as profile_value_in_text()
// answers it without searching the text again. It points into the text, which must outlive it.
class IniView final {
public:
    explicit IniView(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

private:
    struct Span {
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
    };
    struct Section {
        Span name;
        std::uint32_t first_key = 0;
        std::uint32_t end_key = 0;
    };
    struct Key {
        Span name;
        Span value;
    };
    // Names by their folded hash in a table of open addressing, filled in the order of the
    // text: of the names that share a hash, the first in the text comes first along the
    // probe, so the first of a name is the first that matches. Slots hold a place plus one.
    struct Index {
        std::vector<std::uint64_t> hashes;  // by place
        std::vector<std::uint32_t> cells;   // 0 is empty
        static std::size_t table_size(std::size_t entries);
        void add(std::uint64_t hash);  // grows the table when it is too full
        void put(std::uint32_t place);
        template <typename Matches>
        std::optional<std::uint32_t> first(std::uint64_t hash, Matches matches) const;
    };

    void parse();
    bool add_section(std::string_view name);  // false when an earlier section has the name
    void index_keys();
    std::string_view text_of(Span span) const { return text_.substr(span.begin, span.size); }
    std::optional<std::uint32_t> first_section(std::string_view name) const;

    std::string_view text_;
    bool indexed_ = true;            // false for a text of more lines than the index takes
    std::vector<Section> sections_;  // the first of each name
    std::vector<Key> keys_;
    Index section_index_;
    Index key_index_;  // hashed with their section's place
};

}  // namespace movira::storage
