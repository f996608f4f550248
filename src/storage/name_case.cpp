#include "storage/name_case.h"

namespace movira::storage {

namespace {

constexpr unsigned char lead_d0 = 0xD0;  // U+0400..U+043F
constexpr unsigned char lead_d1 = 0xD1;  // U+0440..U+047F

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string fold_name(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            folded += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        if (c != lead_d0 || next < 0x80 || next > 0xAF) {
            folded += name[i];
            continue;
        }
        // Capitals: U+0400..U+040F (Ѐ..Џ, Ё among them) take their small letter 0x50 higher,
        // U+0410..U+042F (А..Я) 0x20 higher; in UTF-8 the small ones may need the next lead byte.
        const unsigned code = 0x0400u + (next - 0x80u);
        const unsigned small = code + (code < 0x0410 ? 0x50u : 0x20u);
        folded += static_cast<char>(small < 0x0440 ? lead_d0 : lead_d1);
        folded += static_cast<char>(0x80 + (small & 0x3F));
        ++i;
    }
    return folded;
}

bool is_caseless(std::string_view name) {
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_ascii_letter(byte) || byte >= 0x80) return false;
    }
    return true;
}

}  // namespace movira::storage
