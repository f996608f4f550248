#include "storage/byte_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace movira::storage {

namespace {

// Sixteen bytes compared at once, through the vector extension of GCC and Clang, which maps
// them onto whatever vector unit the machine has (SSE2 on every x86-64).
constexpr std::size_t lanes = 16;
using Block = unsigned char __attribute__((vector_size(lanes)));

Block load(const char* at) {
    Block block;
    std::memcpy(&block, at, lanes);
    return block;
}

Block splat(char c) {
    Block block;
    for (std::size_t i = 0; i < lanes; ++i) block[i] = static_cast<unsigned char>(c);
    return block;
}

// The lane of the lowest set bit in eight lanes of a block read as one word.
std::size_t lowest_lane(std::uint64_t bits) {
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(bits)
                                                               : std::countl_zero(bits);
    return static_cast<std::size_t>(bit) / 8;
}

// The first lane set in a block that has one.
std::size_t first_lane(Block hits) {
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, lanes);
    return halves[0] != 0 ? lowest_lane(halves[0]) : 8 + lowest_lane(halves[1]);
}

// A bit per lane of a block of compare results (lanes all ones or all zeros), lane i at
// bit i: one instruction on x86-64; elsewhere each half's lanes are picked one bit each and
// summed into its top byte by one multiplication. Neither has a branch.
std::uint64_t lane_bits(Block block) {
#if defined(__SSE2__)
    using Bytes = char __attribute__((vector_size(lanes)));
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(std::bit_cast<Bytes>(block)));
#else
    constexpr std::uint64_t pick =
        std::endian::native == std::endian::little ? 0x8040201008040201u : 0x0102040810204080u;
    std::uint64_t halves[2];
    std::memcpy(halves, &block, lanes);
    const auto gathered = [](std::uint64_t half) {
        return ((half & pick) * 0x0101010101010101u) >> 56;
    };
    return gathered(halves[0]) | (gathered(halves[1]) << 8);
#endif
}

bool any_lane(Block block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, lanes);
    return (halves[0] | halves[1]) != 0;
}

// The first block of starts, from at on, in which some start has the needle's first and last
// byte in place; when no whole block before end has, where the last, shorter one begins.
// Kept free of calls so that the loop runs in registers.
std::size_t next_candidates(const char* base, std::size_t at, std::size_t end,
                            std::size_t last_offset, Block first, Block last, Block& candidates) {
    for (; at + lanes <= end; at += lanes) {
        candidates = (load(base + at) == first) & (load(base + at + last_offset) == last);
        if (any_lane(candidates)) return at;
    }
    return at;
}

// Where, from at on, the first run of four blocks begins that holds one of the three bytes;
// where fewer than four blocks are left when none does. A long line costs one test a run.
std::size_t next_busy_run(const char* base, std::size_t at, std::size_t end, Block a, Block b,
                          Block c) {
    constexpr std::size_t run = 4 * lanes;
    for (; at + run <= end; at += run) {
        const char* const from = base + at;
        Block hits{};
        for (std::size_t offset = 0; offset < run; offset += lanes) {
            const Block block = load(from + offset);
            hits |= (block == a) | (block == b) | (block == c);
        }
        if (any_lane(hits)) return at;
    }
    return at;
}

}  // namespace

std::size_t find_bytes(std::string_view text, std::string_view needle, std::size_t from) {
    const std::size_t length = needle.size();
    if (from > text.size() || length > text.size() - from) return std::string_view::npos;
    if (length == 0) return from;
    const char* const base = text.data();
    const std::size_t starts_end = text.size() - length + 1;  // one past the last possible start
    const auto matches_at = [&](std::size_t at) {
        return std::memcmp(base + at, needle.data(), length) == 0;
    };

    // Muła's filter: a start is a candidate only where both the first and the last byte
    // of the needle stand; only candidates are compared in full.
    const Block first = splat(needle.front());
    const Block last = splat(needle.back());
    Block candidates{};
    std::size_t at = from;
    for (;;) {
        at = next_candidates(base, at, starts_end, length - 1, first, last, candidates);
        if (at + lanes > starts_end) break;
        std::uint64_t halves[2];
        std::memcpy(halves, &candidates, lanes);
        for (std::size_t half = 0; half < 2; ++half) {
            for (std::uint64_t bits = halves[half] & 0x8080808080808080u; bits != 0;
                 bits &= bits - 1) {
                const std::size_t start = at + half * 8 + lowest_lane(bits);
                if (matches_at(start)) return start;
            }
        }
        at += lanes;
    }
    for (; at < starts_end; ++at) {
        if (matches_at(at)) return at;
    }
    return std::string_view::npos;
}

std::size_t find_any_byte(std::string_view text, std::size_t from, char a, char b, char c) {
    const Block wanted_a = splat(a);
    const Block wanted_b = splat(b);
    const Block wanted_c = splat(c);
    std::size_t at = std::min(from, text.size());
    for (; at + lanes <= text.size(); at += lanes) {
        const Block block = load(text.data() + at);
        const Block hits = (block == wanted_a) | (block == wanted_b) | (block == wanted_c);
        if (any_lane(hits)) return at + first_lane(hits);
    }
    for (; at < text.size(); ++at) {
        const char byte = text[at];
        if (byte == a || byte == b || byte == c) return at;
    }
    return std::string_view::npos;
}

namespace {
constexpr std::size_t window_size = 4 * lanes;
}  // namespace

LineWalk::LineWalk(std::string_view text, std::size_t from)
    : text_(text), at_(std::min(from, text.size())), window_(0) {}

bool LineWalk::next(TextLine& line) {
    if (at_ == text_.size()) return false;
    // Most lines end inside a window, before its last byte (so that a CR LF there is told by
    // the masks too): then every place is read off the masks, with no test. The window moves
    // to a line's start when the line does not end inside it.
    constexpr std::uint64_t but_last = ~(std::uint64_t{1} << (window_size - 1));
    std::size_t in_window = at_ - window_;
    std::uint64_t ends = in_window < window_size ? (breaks_ & but_last) >> in_window : 0;
    if (ends == 0) {
        load_window(at_);
        in_window = 0;
        ends = breaks_ & but_last;
    }
    if (ends != 0) {
        const std::size_t end = in_window + static_cast<std::size_t>(std::countr_zero(ends));
        // A break is no blank: the first byte that is no blank is at the end at the latest.
        const std::size_t first =
            in_window + static_cast<std::size_t>(std::countr_zero(not_blank_ >> in_window));
        const std::size_t equals =
            std::min(end, first + static_cast<std::size_t>(std::countr_zero(equals_ >> first)));
        line = {window_ + first, window_ + equals, window_ + end};
        at_ = window_ + end + 1 + ((cr_before_lf_ >> end) & 1);
        return true;
    }
    // A line that reaches past the window: searched window by window.
    line.first = next_set<&LineWalk::not_blank_>(at_);
    const std::size_t hit = next_set<&LineWalk::equals_or_breaks_>(line.first);
    line.equals = hit;
    line.end = hit;
    if (hit != text_.size() && text_[hit] == '=') line.end = next_set<&LineWalk::breaks_>(hit + 1);
    at_ = std::min(line.end + 1, text_.size());
    if (at_ != text_.size() && text_[line.end] == '\r' && text_[at_] == '\n') ++at_;
    return true;
}

void LineWalk::load_window(std::size_t window) {
    // The last, shorter window is read from a copy whose missing bytes are blanks: no break,
    // no "=", and not what the search for a byte that is no blank stops at.
    char padded[window_size];
    const char* bytes = text_.data() + window;
    if (text_.size() - window < window_size) {
        std::memset(padded, ' ', window_size);
        if (text_.size() != window) std::memcpy(padded, bytes, text_.size() - window);
        bytes = padded;
    }
    window_ = window;
    std::uint64_t crs = 0;
    std::uint64_t lfs = 0;
    equals_ = 0;
    not_blank_ = 0;
    for (std::size_t block = 0; block < 4; ++block) {
        const Block at = load(bytes + block * lanes);
        const unsigned shift = static_cast<unsigned>(block * lanes);
        crs |= lane_bits(at == splat('\r')) << shift;
        lfs |= lane_bits(at == splat('\n')) << shift;
        equals_ |= lane_bits(at == splat('=')) << shift;
        not_blank_ |= lane_bits(~((at == splat(' ')) | (at == splat('\t')))) << shift;
    }
    breaks_ = crs | lfs;
    equals_or_breaks_ = equals_ | breaks_;
    cr_before_lf_ = crs & (lfs >> 1);
}

template <std::uint64_t LineWalk::*mask>
std::size_t LineWalk::next_set(std::size_t from) {
    for (;;) {
        if (from - window_ >= window_size) {
            if (from >= text_.size()) return text_.size();
            std::size_t start = from;
            if (mask != &LineWalk::not_blank_) {
                // Past the windows that hold no break and no "=": one vector test each.
                start = next_busy_run(text_.data(), start, text_.size(), splat('\r'), splat('\n'),
                                      splat('='));
            }
            load_window(start);
            from = std::max(from, start);
        }
        // The shift is below 64 here; the mask says so to the sanitizer as well.
        const std::uint64_t bits = (this->*mask) >> ((from - window_) & (window_size - 1));
        if (bits != 0) return from + static_cast<std::size_t>(std::countr_zero(bits));
        from = window_ + window_size;
    }
}

}  // namespace movira::storage
