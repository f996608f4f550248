#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "program_process.h"
#include "temporary_directory.h"

namespace movira::robustness {

// A program folder for the test build of the program, as an installed copy has it, with a
// runtime folder of its own so that runs of other tests never count as a second copy.
class ProgramFolder final {
public:
    ProgramFolder();

    const std::string& path() const { return program_; }
    const std::string& runtime() const { return runtime_; }
    std::string file(std::string_view name) const;

    // Puts the program into the folder: a hard link where the file system allows, else a copy
    // of program_bytes().
    void put_program() const;
    static std::uintmax_t program_bytes();
    void write(std::string_view name, std::string_view content) const;
    // The file's bytes; nothing when it is missing or cannot be read as a file.
    std::optional<std::string> read(std::string_view name) const;

private:
    const testing::TemporaryDirectory base_;
    const std::string program_;
    const std::string runtime_;
};

// The dial-up fixture: a root with one billed link up, ppp0, whose pid file is run/ppp0.pid.
std::string dialup_fixture();

// Starts the program in the folder, offscreen, its clock `clock_scale` times fast, on the
// dial-up root (a copy of the fixture lets a test drop the link). The process is killed
// when the object goes.
std::unique_ptr<testing::ProgramProcess> start_program(
    const ProgramFolder& folder, int clock_scale,
    const std::string& dialup_root = dialup_fixture());

// SIGKILL, and the end waited for.
void kill_program(testing::ProgramProcess& program);

// Polls `condition` every `step` until it holds or `limit` has passed.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::seconds(20),
                std::chrono::microseconds step = std::chrono::milliseconds(10));

// The two rate tables at 1 ruble a minute, at every hour of every day, so that every amount
// is a whole number of minutes; with the number of the dial-up fixture billed.
std::string one_ruble_rates();
std::string billed_tariffs();

}  // namespace movira::robustness
