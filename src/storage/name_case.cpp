#include "storage/name_case.h"

#include <algorithm>
#include <cstring>

namespace movira::storage {

namespace {

constexpr unsigned char lead_d0 = 0xD0;  // U+0400..U+043F
constexpr unsigned char lead_d1 = 0xD1;  // U+0440..U+047F

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Only ASCII capitals and the Cyrillic capitals (lead byte 0xD0) change when folded, so eight
// bytes without a 0xD0 are folded, compared and hashed as one word, with no test of each
// byte. Past the first word holding a 0xD0 the bytes are walked one at a time; a word never
// begins inside a two-byte capital, as the byte before it is no 0xD0.
constexpr std::size_t word_size = sizeof(std::uint64_t);
constexpr std::uint64_t low_bits = 0x0101010101010101u;
constexpr std::uint64_t high_bits = 0x8080808080808080u;

// The bytes of name from at on, up to eight, in memory order; missing bytes are 0.
std::uint64_t word_at(std::string_view name, std::size_t at) {
    std::uint64_t word = 0;
    if (name.size() - at >= word_size) {
        std::memcpy(&word, name.data() + at, word_size);
    } else {
        std::memcpy(&word, name.data() + at, name.size() - at);
    }
    return word;
}

bool has_lead_d0(std::uint64_t word) {
    const std::uint64_t zero_where_d0 = word ^ (low_bits * lead_d0);
    return ((zero_where_d0 - low_bits) & ~zero_where_d0 & high_bits) != 0;
}

// The word folded, provided it holds no 0xD0: its ASCII capitals made small. The sums are
// taken on the low seven bits of each byte, so none carries into the next byte.
std::uint64_t folded_word(std::uint64_t word) {
    const std::uint64_t low_seven = word & ~high_bits;
    const std::uint64_t from_a = low_seven + low_bits * (0x80 - 'A');  // high bit: >= 'A'
    const std::uint64_t past_z = low_seven + low_bits * (0x7F - 'Z');  // high bit: > 'Z'
    return word | ((from_a & ~past_z & ~word & high_bits) >> 2);
}

// Folds name into out, which has room for its bytes, a character at a time: a folded
// character has as many bytes as the original one.
void fold_into(std::string_view name, char* out) {
    const std::size_t size = name.size();
    for (std::size_t at = 0; at < size;) {
        const auto c = static_cast<unsigned char>(name[at]);
        const unsigned follower =
            at + 1 < size ? static_cast<unsigned char>(name[at + 1]) - 0x80u : 0x40u;
        if (c == lead_d0 && follower < 0x30) {
            // Capitals: U+0400..U+040F (Ѐ..Џ, Ё among them) take their small letter 0x50
            // higher, U+0410..U+042F (А..Я) 0x20 higher; in UTF-8 the small ones may need the
            // next lead byte.
            const unsigned small = 0x0400u + follower + (follower < 0x10 ? 0x50u : 0x20u);
            out[at] = static_cast<char>(small < 0x0440 ? lead_d0 : lead_d1);
            out[at + 1] = static_cast<char>(0x80 + (small & 0x3F));
            at += 2;
            continue;
        }
        out[at++] = static_cast<char>(folded_word(c));
    }
}

// fold_name(name) into a buffer of `room` bytes where it fits, else into a string of its own.
template <std::size_t room>
class FoldedTail final {
public:
    explicit FoldedTail(std::string_view name) {
        if (name.size() <= room) {
            fold_into(name, buffer_);
            folded_ = std::string_view(buffer_, name.size());
        } else {
            long_ = fold_name(name);
            folded_ = long_;
        }
    }
    FoldedTail(const FoldedTail&) = delete;  // the view may point into the buffer
    FoldedTail& operator=(const FoldedTail&) = delete;

    std::string_view bytes() const { return folded_; }

private:
    char buffer_[room];
    std::string long_;
    std::string_view folded_;
};

// Mixes one more word of a folded name into its hash.
std::uint64_t mixed(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    return hash ^ (hash >> 32);
}

}  // namespace

std::string fold_name(std::string_view name) {
    // A folded name has the original's length, byte for byte.
    std::string folded(name.size(), '\0');
    std::size_t at = 0;
    for (; at < name.size(); at += word_size) {
        const std::uint64_t word = word_at(name, at);
        if (has_lead_d0(word)) break;
        const std::uint64_t small = folded_word(word);
        std::memcpy(folded.data() + at, &small, std::min(word_size, name.size() - at));
    }
    if (at < name.size()) fold_into(name.substr(at), folded.data() + at);
    return folded;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t at = 0;
    for (; at < a.size(); at += word_size) {
        const std::uint64_t left = word_at(a, at);
        const std::uint64_t right = word_at(b, at);
        if (has_lead_d0(left) || has_lead_d0(right)) break;
        if (folded_word(left) != folded_word(right)) return false;
    }
    if (at >= a.size()) return true;
    const FoldedTail<128> left(a.substr(at));
    const FoldedTail<128> right(b.substr(at));
    return left.bytes() == right.bytes();
}

std::uint64_t folded_hash(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325u ^ name.size();
    std::size_t at = 0;
    for (; at < name.size(); at += word_size) {
        const std::uint64_t word = word_at(name, at);
        if (has_lead_d0(word)) break;
        hash = mixed(hash, folded_word(word));
    }
    if (at >= name.size()) return hash;
    // The same words, from the folded bytes.
    const FoldedTail<128> tail(name.substr(at));
    for (std::size_t word = 0; word < tail.bytes().size(); word += word_size)
        hash = mixed(hash, word_at(tail.bytes(), word));
    return hash;
}

unsigned char spelling_bits(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (is_ascii_letter(c)) return 0x20;
    if (c == lead_d0 || c == lead_d1) return 0x01;
    if (c >= 0x80 && c <= 0xBF) return 0x3F;
    return 0;
}

bool is_caseless(std::string_view name) {
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_ascii_letter(byte) || byte >= 0x80) return false;
    }
    return true;
}

}  // namespace movira::storage
