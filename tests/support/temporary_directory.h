#pragma once

#include <string>
#include <string_view>

namespace movira::testing {

// A fresh directory under the system's temporary one, removed with everything in it.
class TemporaryDirectory final {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

    void write_file(std::string_view name, std::string_view content) const;
    std::string read_file(std::string_view name) const;  // "" when absent

private:
    const std::string path_;
};

}  // namespace movira::testing
