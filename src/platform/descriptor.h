#pragma once

namespace movira::platform {

// Closes a file descriptor. On Linux the descriptor is gone even when close() is
// interrupted, so EINTR is taken as done and never retried: a retry could close a
// descriptor another part of the program has just been given. False on any other error
// (a delayed write that failed).
bool close_descriptor(int fd);

// Owns one descriptor and closes it however the scope that holds it ends.
class Descriptor final {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over to a longer-lived owner; this one then holds none.
    int release();
    // Closes now, with the answer of close_descriptor(): the last close reports errors of
    // a delayed write (NFS, a full disk).
    bool close();

private:
    int fd_ = -1;
};

}  // namespace movira::platform
