#pragma once

#include <string>

namespace movira::platform {

// The directory that holds the program file; every file of the program lives there.
class ProgramDirectory {
public:
    virtual ~ProgramDirectory() = default;
    virtual std::string path() const = 0;
};

// The directory of the running executable, links resolved.
class RunningProgramDirectory final : public ProgramDirectory {
public:
    std::string path() const override;
};

// One trailing "/" removed, so that the root gives "" and file names append as "/config.ini".
std::string without_trailing_separator(std::string directory);

}  // namespace movira::platform
