#include "storage/name_case.h"

#include <array>
#include <bit>
#include <cstring>

namespace movira::storage {

namespace {

constexpr unsigned char lead_d0 = 0xD0;  // U+0400..U+043F
constexpr unsigned char lead_d1 = 0xD1;  // U+0440..U+047F

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Only ASCII capitals and the Cyrillic capitals (lead byte 0xD0) change when folded, so eight
// bytes without a 0xD0 are folded, compared and hashed as one word, with no test of each
// byte. From the first word holding a 0xD0 on, the rest is folded into a buffer, also eight
// bytes at a time (fold_into); a word never begins inside a two-byte capital, as the byte
// before it is no 0xD0.
constexpr std::size_t word_size = sizeof(std::uint64_t);
constexpr std::uint64_t low_bits = 0x0101010101010101u;
constexpr std::uint64_t high_bits = 0x8080808080808080u;

// In memory order, the byte after a byte of a word is the next higher one on a
// little-endian machine and the next lower one on a big-endian one.
constexpr bool little_endian = std::endian::native == std::endian::little;

// `size` bytes from `from` on, in memory order at bytes [offset, offset + size) of a word.
template <typename Piece>
std::uint64_t piece_at(const char* from, std::size_t offset) {
    Piece piece;
    std::memcpy(&piece, from + offset, sizeof piece);
    const std::size_t shift = little_endian ? offset : word_size - offset - sizeof piece;
    return static_cast<std::uint64_t>(piece) << (8 * shift);
}

// The bytes of name from at on, up to eight, in memory order; missing bytes are 0. A short
// tail is read in pieces of fixed size, which are copied without a call.
std::uint64_t word_at(std::string_view name, std::size_t at) {
    const char* const from = name.data() + at;
    const std::size_t left = name.size() - at;
    if (left >= word_size) return piece_at<std::uint64_t>(from, 0);
    std::uint64_t word = 0;
    std::size_t offset = 0;
    if (left & 4) {
        word |= piece_at<std::uint32_t>(from, offset);
        offset += 4;
    }
    if (left & 2) {
        word |= piece_at<std::uint16_t>(from, offset);
        offset += 2;
    }
    if (left & 1) word |= piece_at<std::uint8_t>(from, offset);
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

std::uint64_t toward_next(std::uint64_t bytes) { return little_endian ? bytes << 8 : bytes >> 8; }
std::uint64_t toward_previous(std::uint64_t bytes) {
    return little_endian ? bytes >> 8 : bytes << 8;
}

// 0x80 in each byte of the word that is `byte`, 0 in the others.
std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (low_bits * byte);
    return ~(((x & ~high_bits) + ~high_bits) | x | ~high_bits);
}

// The word folded, Cyrillic capitals included, when no character crosses its ends (a 0xD0
// in its last byte is taken as a byte alone). A capital's second byte is 0x80..0xAF after a
// 0xD0: 0x80..0x8F gain 0x10 and their lead becomes 0xD1, 0x90..0x9F gain 0x20, and
// 0xA0..0xAF lose 0x20 and their lead becomes 0xD1, as small_letters below says.
std::uint64_t folded_cyrillic_word(std::uint64_t word) {
    const std::uint64_t below_b0 = ~((word & ~high_bits) + low_bits * 0x50) & high_bits;
    const std::uint64_t capitals = toward_next(bytes_equal(word, lead_d0)) & word & below_b0;
    const std::uint64_t bit_4 = ((word & (low_bits * 0x10)) << 3) & capitals;
    const std::uint64_t bit_5 = ((word & (low_bits * 0x20)) << 2) & capitals;
    const std::uint64_t first_sixteen = capitals & ~bit_4 & ~bit_5;
    const std::uint64_t second_bytes = (first_sixteen >> 3) | ((capitals & ~first_sixteen) >> 2);
    const std::uint64_t leads = toward_previous((capitals & ~bit_4) >> 7);
    return folded_word(word) ^ second_bytes ^ leads;
}

bool ends_in_lead_d0(std::uint64_t word) {
    return (little_endian ? word >> 56 : word & 0xFF) == lead_d0;
}

// The two bytes of the small letter of each Cyrillic capital U+0400..U+042F, by the
// capital's second byte less 0x80. U+0400..U+040F (Ѐ..Џ, Ё among them) take their small
// letter 0x50 higher, U+0410..U+042F (А..Я) 0x20 higher; in UTF-8 the small ones may need
// the next lead byte.
struct SmallLetter {
    char lead;
    char follower;
};
constexpr auto small_letters = [] {
    std::array<SmallLetter, 0x30> letters{};
    for (unsigned capital = 0; capital < letters.size(); ++capital) {
        const unsigned small = 0x0400u + capital + (capital < 0x10 ? 0x50u : 0x20u);
        letters[capital] = {static_cast<char>(small < 0x0440 ? lead_d0 : lead_d1),
                            static_cast<char>(0x80 + (small & 0x3F))};
    }
    return letters;
}();

// Folds name into out, which has room for its bytes: a folded character has as many bytes
// as the original one. Eight bytes at a time; a word ending in a 0xD0 is followed by the
// one that begins at that byte. The last eight bytes are folded once more when no
// character crosses their start, and what is left of a shorter name a character at a time.
void fold_into(std::string_view name, char* out) {
    const char* const in = name.data();
    const std::size_t size = name.size();
    // Folds the eight bytes from `from` on; gives them as they were.
    const auto fold_eight = [in, out](std::size_t from) {
        std::uint64_t word;
        std::memcpy(&word, in + from, word_size);
        const std::uint64_t folded = folded_cyrillic_word(word);
        std::memcpy(out + from, &folded, word_size);
        return word;
    };
    std::size_t at = 0;
    while (size - at >= word_size)
        at += ends_in_lead_d0(fold_eight(at)) ? word_size - 1 : word_size;
    if (at == size) return;
    if (size >= word_size) {
        const std::size_t last = size - word_size;
        if (last == 0 || static_cast<unsigned char>(in[last - 1]) != lead_d0) {
            fold_eight(last);
            return;
        }
    }
    while (at + 1 < size) {
        const auto c = static_cast<unsigned char>(in[at]);
        const unsigned capital = static_cast<unsigned char>(in[at + 1]) - 0x80u;
        if (c == lead_d0 && capital < small_letters.size()) {
            out[at] = small_letters[capital].lead;
            out[at + 1] = small_letters[capital].follower;
            at += 2;
        } else {
            out[at++] = static_cast<char>(folded_word(c));
        }
    }
    if (at < size) out[at] = static_cast<char>(folded_word(static_cast<unsigned char>(in[at])));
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
    fold_into(name, folded.data());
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
    // The same spelling needs no folding: a name read from a file is often looked up as
    // written there.
    if (a.substr(at) == b.substr(at)) return true;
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
