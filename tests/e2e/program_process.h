#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace movira::testing {

// The program started as a child process; killed and reaped when the object goes.
class ProgramProcess final {
public:
    // environment: variables set or replaced on top of this process's own; error_file, when
    // given, receives the child's stderr.
    ProgramProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment,
                   const std::string& error_file = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void send(int signal_number) const;
    // The exit status when the process ended normally within the time, else nothing.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t pid_ = -1;
    std::optional<int> wait_status_;
};

}  // namespace movira::testing
