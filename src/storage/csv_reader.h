#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "storage/atomic_file.h"

namespace movira::storage {

// The records of a CSV file (RFC 4180: a quoted field may hold commas, doubled quotes and
// line breaks; a line may end in CR LF), read 64 KiB at a time, so a file of any size costs
// the same memory. A record that is not well formed, or longer than 64 KiB, is passed over
// up to the end of its first line, and so is one the caller passes over: a torn line with
// an open quote then costs itself alone, not the lines after it.
class CsvReader final {
public:
    static constexpr std::uint64_t file_end = std::numeric_limits<std::uint64_t>::max();

    // The file's records that begin at or after byte `from`, read up to byte `to`.
    explicit CsvReader(const std::string& path, std::uint64_t from = 0,
                       std::uint64_t to = file_end);

    // Missing, present, or unreadable (also when a read failed after the open), and why.
    FileState state() const { return state_; }
    int error() const { return error_; }  // an errno value; 0 unless unreadable

    // Takes the next record; false at the end of the file or when a read failed.
    bool next();
    // The record's fields, quotes undone; valid until the next call of next().
    std::span<const std::string> fields() const { return {fields_.data(), count_}; }
    // Where the record lies in the file: its first byte and the byte after its line end.
    std::uint64_t begin() const { return base_ + record_begin_; }
    std::uint64_t end() const { return base_ + record_end_; }

    // The record just taken is not one of the caller's: the next is looked for from the
    // line after its first.
    void pass_over();

private:
    enum class Parse { record, more, malformed };
    Parse parse();
    Parse field_end(std::size_t at, std::size_t& next);
    // The next record begins after the line that begins at `from`.
    void skip_line(std::size_t from);
    // Drops the bytes before at_ and reads the next chunk; false at the end or on an error.
    bool fill();

    platform::Descriptor file_;
    FileState state_ = FileState::missing;
    int error_ = 0;
    std::uint64_t left_ = 0;  // bytes still to read before `to`
    bool ended_ = false;      // nothing more to read
    bool skipping_ = false;   // within a line passed over, its end not yet read
    std::string buffer_;
    std::uint64_t base_ = 0;  // where buffer_ begins in the file
    std::size_t at_ = 0;      // where the next record begins in buffer_
    std::size_t record_begin_ = 0;
    std::size_t record_end_ = 0;
    std::vector<std::string> fields_;  // kept, so their bytes are allocated once
    std::size_t count_ = 0;
};

}  // namespace movira::storage
