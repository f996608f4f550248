#include "storage/name_case.h"

namespace movira::storage {

namespace {

constexpr unsigned char lead_d0 = 0xD0;  // U+0400..U+043F
constexpr unsigned char lead_d1 = 0xD1;  // U+0440..U+047F

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Walks fold_name(name) a byte at a time. A folded character has as many bytes as the
// original one, so equal folded names have equal lengths.
class FoldedBytes final {
public:
    explicit FoldedBytes(std::string_view name) : name_(name) {}

    bool done() const { return pending_ == 0 && at_ >= name_.size(); }

    char next() {
        if (pending_ != 0) {
            const char c = pending_;
            pending_ = 0;
            return c;
        }
        const auto c = static_cast<unsigned char>(name_[at_++]);
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        const auto follower = at_ < name_.size() ? static_cast<unsigned char>(name_[at_]) : 0;
        if (c != lead_d0 || follower < 0x80 || follower > 0xAF) return static_cast<char>(c);
        // Capitals: U+0400..U+040F (Ѐ..Џ, Ё among them) take their small letter 0x50 higher,
        // U+0410..U+042F (А..Я) 0x20 higher; in UTF-8 the small ones may need the next lead byte.
        ++at_;
        const unsigned code = 0x0400u + (follower - 0x80u);
        const unsigned small = code + (code < 0x0410 ? 0x50u : 0x20u);
        pending_ = static_cast<char>(0x80 + (small & 0x3F));
        return static_cast<char>(small < 0x0440 ? lead_d0 : lead_d1);
    }

private:
    std::string_view name_;
    std::size_t at_ = 0;
    char pending_ = 0;  // the second byte of a folded capital; never 0 when set
};

}  // namespace

std::string fold_name(std::string_view name) {
    // A folded name has the original's length, byte for byte.
    std::string folded(name.size(), '\0');
    std::size_t at = 0;
    for (FoldedBytes bytes(name); !bytes.done();) folded[at++] = bytes.next();
    return folded;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    FoldedBytes left(a);
    FoldedBytes right(b);
    while (!left.done()) {
        if (left.next() != right.next()) return false;
    }
    return true;
}

std::uint64_t folded_hash(std::string_view name) {
    // FNV-1a.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (FoldedBytes bytes(name); !bytes.done();) {
        hash ^= static_cast<unsigned char>(bytes.next());
        hash *= 0x100000001b3u;
    }
    return hash;
}

bool is_caseless(std::string_view name) {
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_ascii_letter(byte) || byte >= 0x80) return false;
    }
    return true;
}

}  // namespace movira::storage
