/*
 * Gives tests real files to work on. TempDir makes a uniquely named directory and deletes the tree
 * in its destructor, file() builds paths inside it, and put_file and file_bytes write and read
 * whole files byte for byte.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace movira::storage::testing {

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir final {
public:
    TempDir() {
        // mkdtemp replaces the X's in place, so the pattern has to be a modifiable string;
        // afterwards it holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "movira-storage-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        // Tests take permissions away; give them back so that everything can go.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            // Adding bits happens before the iterator moves on, so a locked subdirectory is
            // already open when the walk descends into it.
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that cannot be opened reads as "", the same as an empty one.
inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace movira::storage::testing
