#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace movira::platform {

// A stream onto a C stdio file, for the program's few answers on stdout and stderr. Not
// <iostream>'s std::cout: a program that includes it builds the standard streams and the
// locale's facets before main at every start (~0.3 MiB resident), though a start without
// options writes nothing.
class FileOutput final : public std::ostream {
public:
    explicit FileOutput(std::FILE* file);

private:
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(std::FILE* file) : file_(file) {}

    protected:
        int_type overflow(int_type character) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        std::FILE* file_;
    };

    Buffer buffer_;
};

}  // namespace movira::platform
