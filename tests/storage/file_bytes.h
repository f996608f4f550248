#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace movira::storage::testing {

// A file's bytes as they are, and a file made of given bytes.
inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace movira::storage::testing
