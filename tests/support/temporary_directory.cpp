/*
 * Makes a uniquely named directory, reads and writes files in it byte for byte, and deletes it at
 * the end of the object's life.
 */
#include "temporary_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace movira::testing {

namespace {

std::string make_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "movira-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the string holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() : path_(make_directory()) {}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Tests take permissions away; give them back so that everything can go.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    // The iterator visits what is inside but not the root itself, which needs its own permissions
    // back before its entries can be deleted.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // The overload with an error code reports a failure without throwing, as a destructor must.
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryDirectory::write_file(std::string_view name, std::string_view content) const {
    std::ofstream out(std::filesystem::path(path_) / name, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string TemporaryDirectory::read_file(std::string_view name) const {
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace movira::testing
