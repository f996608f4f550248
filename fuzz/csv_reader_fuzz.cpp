// The CSV reader on any bytes: nothing may crash or hang; and every record it gives, written
// again by the field writer, reads back as the same fields, whatever bytes they hold.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "storage/csv_field.h"
#include "storage/csv_reader.h"

namespace {

using namespace movira::storage;
using Records = std::vector<std::vector<std::string>>;

void require(bool condition) {
    if (!condition) std::abort();
}

// A file of our own, rewritten for every input and taken away at the end.
class ScratchFile final {
public:
    ScratchFile() {
        const int fd = ::mkstemp(path.data());
        require(fd >= 0);
        ::close(fd);
    }
    ~ScratchFile() { ::unlink(path.c_str()); }

    std::string path = "/tmp/csv_reader_fuzz.XXXXXX";
};

Records read_text(const std::string& text) {
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    require(::truncate(path.c_str(), 0) == 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size());
    std::fclose(file);
    Records records;
    CsvReader reader(path);
    while (reader.next()) {
        require(reader.begin() < reader.end() && reader.end() <= text.size());
        records.emplace_back(reader.fields().begin(), reader.fields().end());
    }
    require(reader.state() == FileState::present);
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Records records = read_text(std::string(reinterpret_cast<const char*>(data), size));
    std::string written;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i)
            written += (i > 0 ? "," : "") + csv_text_field(record[i]);
        written += '\n';
    }
    const Records again = read_text(written);
    require(again.size() == records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        require(again[r].size() == records[r].size());
        for (std::size_t i = 0; i < records[r].size(); ++i)
            require(csv_text_value(again[r][i]) == records[r][i]);
    }
    return 0;
}
