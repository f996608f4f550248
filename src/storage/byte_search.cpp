#include "storage/byte_search.h"

#include <cstdint>
#include <cstring>

namespace movira::storage {

namespace {

// Sixteen bytes compared at once; the compiler maps this onto the machine's vector unit.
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

bool any_lane(Block block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, lanes);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace

std::size_t find_bytes(std::string_view text, std::string_view needle, std::size_t from) {
    const std::size_t length = needle.size();
    if (from > text.size() || length > text.size() - from) return std::string_view::npos;
    if (length == 0) return from;
    const char* const base = text.data();
    const std::size_t starts_end = text.size() - length + 1;  // one past the last possible start
    const auto matches_at = [&](std::size_t at) { return std::memcmp(base + at, needle.data(), length) == 0; };

    // Muła's filter: a start is a candidate only where both the first and the last byte
    // of the needle stand; only candidates are compared in full.
    const Block first = splat(needle.front());
    const Block last = splat(needle.back());
    std::size_t at = from;
    for (; at + lanes <= starts_end; at += lanes) {
        const Block candidates = (load(base + at) == first) & (load(base + at + length - 1) == last);
        if (!any_lane(candidates)) continue;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            if (candidates[lane] != 0 && matches_at(at + lane)) return at + lane;
        }
    }
    for (; at < starts_end; ++at) {
        if (matches_at(at)) return at;
    }
    return std::string_view::npos;
}

}  // namespace movira::storage
