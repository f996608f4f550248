#include "storage/csv_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/regular_file.h"

namespace movira::storage {

namespace {

constexpr std::size_t chunk_size = 64u << 10;
// Far beyond any line the program writes; what is longer is no record of ours, and holding
// it would let one line take the memory of the whole file.
constexpr std::size_t longest_record = 64u << 10;

platform::Descriptor open_for_reading(const std::string& path) {
    std::size_t size = 0;
    return platform::open_regular_file(path, O_RDONLY, size);
}

}  // namespace

CsvReader::CsvReader(const std::string& path, std::uint64_t from, std::uint64_t to)
    : file_(open_for_reading(path)) {
    if (!file_.valid()) {
        state_ = errno == ENOENT ? FileState::missing : FileState::unreadable;
        error_ = errno;
        ended_ = true;
        return;
    }
    state_ = FileState::present;
    base_ = from;
    left_ = to > from ? to - from : 0;
    if (from > 0 && ::lseek(file_.get(), static_cast<off_t>(from), SEEK_SET) < 0) {
        state_ = FileState::unreadable;
        error_ = errno;
        ended_ = true;
    }
}

bool CsvReader::next() {
    for (;;) {
        if (skipping_) {
            const std::size_t line_end = buffer_.find('\n', at_);
            if (line_end == std::string::npos) {
                at_ = buffer_.size();
                if (!fill()) return false;
                continue;
            }
            at_ = line_end + 1;
            skipping_ = false;
        }
        if (at_ == buffer_.size()) {
            if (!fill()) return false;
            continue;
        }
        switch (parse()) {
            case Parse::record:
                return true;
            case Parse::malformed:
                skip_line(at_);
                break;
            case Parse::more:
                if (!fill() && state_ != FileState::present) return false;
                break;
        }
    }
}

void CsvReader::pass_over() {
    const std::size_t line_end = buffer_.find('\n', record_begin_);
    if (line_end < record_end_) at_ = line_end + 1;
}

CsvReader::Parse CsvReader::parse() {
    const std::size_t n = buffer_.size();
    // The record goes on past the bytes read: read more, unless there is no more or it is
    // already too long to be one.
    const auto short_of_bytes = [&] {
        return ended_ || n - at_ > longest_record ? Parse::malformed : Parse::more;
    };
    const auto finish = [&](std::size_t end) {
        record_begin_ = at_;
        record_end_ = at_ = end;
        return Parse::record;
    };
    count_ = 0;
    std::size_t i = at_;
    for (;;) {
        if (count_ == fields_.size()) fields_.emplace_back();
        std::string& field = fields_[count_++];
        field.clear();
        if (i < n && buffer_[i] == '"') {
            for (++i;;) {
                const std::size_t quote = buffer_.find('"', i);
                if (quote == std::string::npos) return short_of_bytes();
                field.append(buffer_, i, quote - i);
                i = quote + 1;
                if (i == n && !ended_) return short_of_bytes();
                if (i == n || buffer_[i] != '"') break;
                field += '"';
                ++i;
            }
            // A closed quote ends the field.
            if (i == n) return finish(n);
            if (buffer_[i] == ',') {
                ++i;
                continue;
            }
            if (buffer_[i] == '\n') return finish(i + 1);
            if (buffer_[i] != '\r') return Parse::malformed;
            if (i + 1 == n) return ended_ ? finish(n) : short_of_bytes();
            if (buffer_[i + 1] == '\n') return finish(i + 2);
            return Parse::malformed;
        }
        std::size_t stop = i;
        while (stop < n && buffer_[stop] != ',' && buffer_[stop] != '\n' && buffer_[stop] != '"')
            ++stop;
        if (stop == n && !ended_) return short_of_bytes();
        if (stop < n && buffer_[stop] == '"') return Parse::malformed;  // a quote not quoted
        const bool line_end = stop == n || buffer_[stop] == '\n';
        const std::size_t value_end =
            line_end && stop > i && buffer_[stop - 1] == '\r' ? stop - 1 : stop;
        field.assign(buffer_, i, value_end - i);
        if (line_end) return finish(stop == n ? n : stop + 1);
        i = stop + 1;
    }
}

void CsvReader::skip_line(std::size_t from) {
    const std::size_t line_end = buffer_.find('\n', from);
    if (line_end == std::string::npos) {
        at_ = buffer_.size();
        skipping_ = true;
    } else {
        at_ = line_end + 1;
    }
}

bool CsvReader::fill() {
    if (ended_) return false;
    buffer_.erase(0, at_);
    base_ += at_;
    at_ = 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_size, left_));
    const std::size_t held = buffer_.size();
    buffer_.resize(held + wanted);
    const long got =
        wanted == 0 ? 0 : platform::read_into(file_.get(), buffer_.data() + held, wanted);
    if (got < 0) {
        state_ = FileState::unreadable;
        error_ = errno;
        ended_ = true;
        buffer_.resize(held);
        return false;
    }
    const auto count = static_cast<std::size_t>(got);
    buffer_.resize(held + count);
    left_ -= count;
    ended_ = count < wanted || left_ == 0;
    return count > 0;
}

}  // namespace movira::storage
