#pragma once

#include <string>
#include <string_view>

namespace movira::storage {

// Section and key names match without regard to letter case: the Latin letters and the
// Cyrillic block U+0400..U+045F (А-Я, Ё and the rest) in UTF-8. Other bytes stay as they are.
std::string fold_name(std::string_view name);

// True when no other spelling folds to the same name: no letter and no multi-byte character.
bool is_caseless(std::string_view name);

}  // namespace movira::storage
