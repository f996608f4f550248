#include "platform/descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace movira::platform {

bool close_descriptor(int fd) { return ::close(fd) == 0 || errno == EINTR; }

Descriptor::~Descriptor() {
    if (fd_ >= 0) close_descriptor(fd_);
}

int Descriptor::release() { return std::exchange(fd_, -1); }

bool Descriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && close_descriptor(fd);
}

}  // namespace movira::platform
