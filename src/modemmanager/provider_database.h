#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modemmanager/provider_parser.h"
#include "platform/descriptor.h"

namespace movira::modemmanager {

// The providers' database of mobile-broadband-provider-info, read once, when first asked
// for, a piece at a time on the event loop: each turn of the loop reads and parses one piece
// (32 KiB, well under a millisecond), so no turn waits on the whole file. Absent, too large
// or broken, it is said once on stderr and knows what it read before the fault, or nothing.
class ProviderDatabase final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* installed_path =
        "/usr/share/mobile-broadband-provider-info/serviceproviders.xml";
    // Eight times the real file's size: more is not read at all.
    static constexpr std::size_t max_size = 4 * 1024 * 1024;
    static constexpr std::size_t piece_size = 32 * 1024;

    explicit ProviderDatabase(std::string path = installed_path, std::size_t piece = piece_size);

    // Starts the read; later calls do nothing.
    void load();
    bool loaded() const { return done_; }
    // The provider of a network code; null for none, and until loaded.
    const Provider* find(std::string_view code) const { return table_.find(code); }

signals:
    // The read has ended, whole or not.
    void ready();

private:
    void read_piece();
    void end_read();

    const std::string path_;
    const std::size_t piece_;
    std::optional<platform::Descriptor> file_;
    std::unique_ptr<ProviderParser> parser_;  // only while reading
    QTimer next_piece_;
    ProviderTable table_;
    std::size_t read_ = 0;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace movira::modemmanager
