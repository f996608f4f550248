#include "storage/profile_text.h"

#include <fcntl.h>

#include <cerrno>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/regular_file.h"
#include "storage/byte_search.h"
#include "storage/ini_text.h"

namespace movira::storage {

namespace {

constexpr std::size_t chunk_size = 64u << 10;
// A line not yet known to be a header or a key is held up to this many bytes, and read
// again from the file should it turn out to be one after all.
constexpr std::size_t held_limit = 64u << 10;

// The lines of a file taken chunk by chunk, a line's bytes kept once it is known to matter.
class KeptLines final {
public:
    explicit KeptLines(int fd) : fd_(fd) {}

    // The next chunk, which begins at `offset` in the file; false, with errno set, when a
    // line had to be read again and could not be.
    bool take(std::string_view chunk, std::size_t offset);
    // The file ends: so does its last line.
    void finish();

    std::string text;

private:
    // A piece of the current line, up to its end or the chunk's; false as take().
    bool take_piece(std::string_view chunk, std::size_t offset, std::size_t from,
                    const TextLine& line);
    void start_line(std::size_t offset);

    const int fd_;
    std::size_t line_offset_ = 0;  // where the current line begins in the file
    std::size_t line_start_ = 0;   // and in text
    bool matters_ = false;         // a header or a key
    bool seen_first_ = false;      // its first byte other than a blank or a tab was seen
    bool let_go_ = false;          // its bytes held so far were left out
};

bool KeptLines::take(std::string_view chunk, std::size_t offset) {
    std::size_t from = 0;
    // The mark stays, so that the text's first line is read as the file's.
    if (offset == 0 && chunk.starts_with(byte_order_mark)) {
        text.append(byte_order_mark);
        from = byte_order_mark.size();
        start_line(from);
    }
    LineWalk lines(chunk, from);
    TextLine line;
    while (lines.next(line)) {
        if (!take_piece(chunk, offset, from, line)) return false;
        if (line.end == chunk.size()) break;  // the line goes on in the next chunk
        if (!matters_) text.resize(line_start_);
        // A CR at the chunk's end and an LF at the next one's start stay side by side.
        const bool cr_lf =
            chunk[line.end] == '\r' && line.end + 1 < chunk.size() && chunk[line.end + 1] == '\n';
        from = line.end + (cr_lf ? 2 : 1);
        text.append(chunk.substr(line.end, from - line.end));
        start_line(offset + from);
    }
    return true;
}

bool KeptLines::take_piece(std::string_view chunk, std::size_t offset, std::size_t from,
                           const TextLine& line) {
    if (!matters_) {
        if (!seen_first_ && line.first != line.end) {
            seen_first_ = true;
            matters_ = chunk[line.first] == '[';
        }
        if (line.equals != line.end) matters_ = true;
        if (matters_ && let_go_) {
            if (!platform::append_range(fd_, line_offset_, offset + from - line_offset_, text))
                return false;
            let_go_ = false;
        }
    }
    if (let_go_) return true;
    text.append(chunk.substr(from, line.end - from));
    if (!matters_ && text.size() - line_start_ > held_limit) {
        text.resize(line_start_);
        let_go_ = true;
    }
    return true;
}

void KeptLines::finish() {
    if (!matters_) text.resize(line_start_);
}

void KeptLines::start_line(std::size_t offset) {
    line_offset_ = offset;
    line_start_ = text.size();
    matters_ = seen_first_ = let_go_ = false;
}

}  // namespace

FileContent read_profile_text(const std::string& path) {
    std::size_t size = 0;
    const platform::Descriptor file = platform::open_regular_file(path, O_RDONLY, size);
    if (!file.valid() && errno == ENOENT) return {FileState::missing, {}};
    if (!file.valid()) return {FileState::unreadable, {}, errno};
    if (size > max_file_size) return {FileState::unreadable, {}, EFBIG};
    std::string chunk(chunk_size, '\0');
    KeptLines lines(file.get());
    std::size_t offset = 0;
    for (;;) {
        const long got = platform::read_into(file.get(), chunk.data(), chunk.size());
        if (got < 0) return {FileState::unreadable, {}, errno};
        const auto count = static_cast<std::size_t>(got);
        // One byte past the limit tells a file that grew from one of the limit.
        if (offset + count > max_file_size) return {FileState::unreadable, {}, EFBIG};
        if (count > 0 && !lines.take(std::string_view(chunk).substr(0, count), offset))
            return {FileState::unreadable, {}, errno};
        offset += count;
        if (count < chunk.size()) break;
    }
    lines.finish();
    return {FileState::present, std::move(lines.text)};
}

}  // namespace movira::storage
