#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace movira::storage {

// Section and key names match without regard to letter case: the Latin letters and the
// Cyrillic block U+0400..U+045F (А-Я, Ё and the rest) in UTF-8. Other bytes stay as they are.
std::string fold_name(std::string_view name);

// fold_name(a) == fold_name(b), without building either.
bool same_name(std::string_view a, std::string_view b);

// A hash of fold_name(name), without building it: equal names hash alike.
std::uint64_t folded_hash(std::string_view name);

// The bits in which a byte of a name may differ from the byte in the same place of another
// spelling of it: 0x20 of a Latin letter, the last bit of a Cyrillic letter's first byte,
// the low six of a byte that continues a character; 0 for every other byte.
unsigned char spelling_bits(char byte);

// True when no other spelling folds to the same name: no letter and no multi-byte character.
bool is_caseless(std::string_view name);

}  // namespace movira::storage
