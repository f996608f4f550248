#include "file_output.h"

namespace movira::platform {

FileOutput::FileOutput(std::FILE* file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }

// Nothing is held here: stdio buffers, and flushes the files as the process exits.
FileOutput::Buffer::int_type FileOutput::Buffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    return std::fputc(character, file_) == EOF ? traits_type::eof() : character;
}

std::streamsize FileOutput::Buffer::xsputn(const char* text, std::streamsize count) {
    return static_cast<std::streamsize>(
        std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
}

int FileOutput::Buffer::sync() { return std::fflush(file_) == 0 ? 0 : -1; }

}  // namespace movira::platform
