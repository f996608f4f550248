#pragma once

namespace movira::platform {

// Whether this process is the only running copy of the program.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // True when no other copy runs; otherwise the running copy has been asked to show
    // its main window, and this one should end.
    virtual bool claim() = 0;
    // Gives the claim up, so that the next start finds no stale lock to clear.
    virtual void release() = 0;
};

}  // namespace movira::platform
