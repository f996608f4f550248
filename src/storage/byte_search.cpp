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

LineScan scan_line(std::string_view text, std::size_t from, char c) {
    constexpr std::size_t npos = std::string_view::npos;
    const Block cr = splat('\r');
    const Block lf = splat('\n');
    Block wanted = splat(c);  // once c is found, the breaks alone
    std::size_t first = npos;
    std::size_t at = std::min(from, text.size());
    for (; at + lanes <= text.size(); at += lanes) {
        const Block block = load(text.data() + at);
        const Block breaks = (block == cr) | (block == lf);
        const Block hits = block == wanted;
        if (!any_lane(breaks | hits)) {
            // A line longer than a block: on to the run of blocks where it goes on.
            at = next_busy_run(text.data(), at + lanes, text.size(), cr, lf, wanted) - lanes;
            continue;
        }
        if (first == npos && any_lane(hits)) {
            first = at + first_lane(hits);
            wanted = cr;
        }
        if (!any_lane(breaks)) continue;
        const std::size_t end = at + first_lane(breaks);
        return {end, first < end ? first : npos};
    }
    for (; at < text.size(); ++at) {
        const char byte = text[at];
        if (byte == '\r' || byte == '\n') return {at, first};
        if (byte == c && first == npos) first = at;
    }
    return {text.size(), first};
}

}  // namespace movira::storage
