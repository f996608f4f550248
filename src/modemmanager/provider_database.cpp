#include "modemmanager/provider_database.h"

#include <fcntl.h>

#include <cerrno>
#include <vector>

#include "platform/regular_file.h"
#include "platform/warn.h"

namespace movira::modemmanager {

ProviderDatabase::ProviderDatabase(std::string path, std::size_t piece)
    : path_(std::move(path)), piece_(piece) {
    // Zero: the next piece waits for the events that came meanwhile, the tick among them.
    next_piece_.setInterval(0);
    connect(&next_piece_, &QTimer::timeout, this, &ProviderDatabase::read_piece);
}

void ProviderDatabase::load() {
    if (started_) return;
    started_ = true;
    std::size_t size = 0;
    file_.emplace(platform::open_regular_file(path_, O_RDONLY | O_CLOEXEC, size));
    if (!file_->valid()) {
        // Without the package the operator is named by its code and no balance code is known.
        if (errno != ENOENT)
            platform::warn(path_ + ": " + platform::file_error_text(errno) +
                           "; operators are named by their codes");
        end_read();
        return;
    }
    if (size > max_size) {
        platform::warn(path_ + ": larger than " + std::to_string(max_size) +
                       " bytes, not read; operators are named by their codes");
        end_read();
        return;
    }
    parser_ = std::make_unique<ProviderParser>();
    next_piece_.start();
}

void ProviderDatabase::read_piece() {
    std::vector<char> buffer(piece_);
    const long count = platform::read_into(file_->get(), buffer.data(), buffer.size());
    if (count < 0) {
        platform::warn(path_ + ": " + platform::file_error_text(errno) + "; read in part");
        end_read();
        return;
    }
    read_ += static_cast<std::size_t>(count);
    if (read_ > max_size) {
        // It grew while read: what is past the bound is not taken.
        platform::warn(path_ + ": grew past " + std::to_string(max_size) + " bytes; read in part");
        end_read();
        return;
    }
    parser_->add(QByteArrayView(buffer.data(), count));
    if (static_cast<std::size_t>(count) < buffer.size()) parser_->finish();
    if (!parser_->error().isEmpty()) {
        platform::warn(path_ + ": not well formed (" + parser_->error().toStdString() +
                       "); only the providers before the fault are known");
        end_read();
    } else if (static_cast<std::size_t>(count) < buffer.size()) {
        end_read();
    }
}

void ProviderDatabase::end_read() {
    next_piece_.stop();
    if (parser_) table_ = parser_->take();
    parser_.reset();
    file_.reset();
    done_ = true;
    emit ready();
}

}  // namespace movira::modemmanager
