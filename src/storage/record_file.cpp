#include "storage/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/regular_file.h"

namespace movira::storage {

bool RecordFile::put(std::string_view record) {
    if (record.size() > record_size) {
        errno = EINVAL;
        return false;
    }
    if (!file_) {
        std::size_t size = 0;
        platform::Descriptor opened =
            platform::open_regular_file(path_, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, size);
        if (!opened.valid()) return false;
        file_.emplace(opened.release());
    }
    std::string padded(record);
    padded.resize(record_size, '\n');
    const ssize_t put = ::pwrite(file_->get(), padded.data(), padded.size(), 0);
    if (put == static_cast<ssize_t>(padded.size())) return true;
    if (put >= 0) errno = ENOSPC;
    return false;
}

}  // namespace movira::storage
