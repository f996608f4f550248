// The connection watch against a remote access service that answers anything: random
// result codes, counts, needed sizes and record bytes. The service never writes past the
// byte count it is given, as the real one does not; the watch must never read past a
// buffer (the address sanitizer sees it) nor report more connections than its last
// fetch buffer holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialup/connection_watch.h"
#include "dialup/ras_api.h"
#include "dialup/ras_records.h"

namespace {

using namespace movira::dialup;

void require(bool condition) {
    if (!condition) std::abort();
}

// Mostly the codes the watch knows, sometimes any other.
std::uint32_t result_code(FuzzedDataProvider& input) {
    static constexpr std::array<std::uint32_t, 5> known{kSuccess, kBufferTooSmall, kBufferInvalid,
                                                        kEntryNotFound, kInvalidSize};
    const auto pick = input.ConsumeIntegralInRange<std::size_t>(0, known.size());
    return pick < known.size() ? known[pick] : input.ConsumeIntegral<std::uint32_t>();
}

// Small numbers mostly, so that fetches happen; now and then any 32-bit number.
std::uint32_t some_number(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<std::uint32_t>(0, 4)
                               : input.ConsumeIntegral<std::uint32_t>();
}

class RandomService final : public RasApi {
public:
    explicit RandomService(FuzzedDataProvider& input) : input_(input) {}

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override {
        last_enum_bytes_ = *byte_count;
        last_enum_size_ = *byte_count >= 4 ? read_u32(buffer) : 0;
        fill(buffer, *byte_count);
        if (input_.ConsumeBool()) *connection_count = some_number(input_);
        if (input_.ConsumeBool()) *byte_count = some_number(input_);
        return result_code(input_);
    }

    std::uint32_t RasGetEntryPropertiesA(const char*, const char*, std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override {
        if (entry_buffer != nullptr) fill(entry_buffer, *entry_size);
        if (input_.ConsumeBool()) *entry_size = some_number(input_);
        return result_code(input_);
    }

    // The connections that the last enumeration call's buffer can hold.
    std::uint64_t records_that_fit() const {
        return last_enum_size_ == 0 ? 0 : last_enum_bytes_ / last_enum_size_;
    }

private:
    // Random bytes into the first bytes of the buffer, never beyond what it was said to hold.
    void fill(std::uint8_t* buffer, std::uint32_t bytes) {
        const auto count =
            std::min<std::size_t>(bytes, input_.ConsumeIntegralInRange<std::size_t>(0, 2048));
        const auto data = input_.ConsumeBytes<std::uint8_t>(count);
        std::copy(data.begin(), data.end(), buffer);
    }

    FuzzedDataProvider& input_;
    std::uint32_t last_enum_bytes_ = 0;
    std::uint32_t last_enum_size_ = 0;
};

bool only_digits(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    RandomService service(input);

    const auto connections = list_active_connections(service);
    require(connections.size() <= service.records_that_fit());
    for (const auto& connection : connections) {
        require(connection.entry_name.size() <= rasconn::kEntryName.capacity);
        require(connection.device_name.size() <= rasconn::kDeviceName.capacity);
        require(connection.phonebook.size() <= rasconn::kPhonebook.capacity);
        const auto digits = entry_phone_number(service, connection.entry_name);
        require(digits.size() <= rasentry::kLocalPhoneNumber.capacity && only_digits(digits));
    }
    const auto digits = entry_phone_number(service, input.ConsumeRandomLengthString(300));
    require(digits.size() <= rasentry::kLocalPhoneNumber.capacity && only_digits(digits));
    return 0;
}
