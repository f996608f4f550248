#include "core/volume_price.h"

#include "platform/exact_number.h"
#include "platform/text_chars.h"
#include "platform/warn.h"
#include "storage/number_text.h"
#include "storage/read_rules.h"

namespace movira::core {

namespace {

constexpr int largest_step_kb = 1 << 20;

void say(std::string_view section, std::string_view key, std::string_view text,
         std::string_view taken) {
    platform::warn("tariffs.ini [" + std::string(section) + "] " + std::string(key) + "=" +
                   std::string(text) + " is read as " + std::string(taken));
}

float read_price(const storage::ProfileReader& tariffs, std::string_view section,
                 std::string_view key) {
    const std::string text = tariffs.read(section, key, "");
    const float value = storage::read_amount(text);
    if (!(value < 0)) return value;
    say(section, key, text, "0");
    return 0;
}

int read_step_kb(const storage::ProfileReader& tariffs, std::string_view section) {
    const std::string text = tariffs.read(section, "step_kb", "");
    const std::string_view trimmed = platform::trimmed(text);
    if (trimmed.empty()) return default_step_kb;
    const std::optional<int> value = platform::exact_number<int>(trimmed);
    if (value && *value >= 1 && *value <= largest_step_kb) return *value;
    say(section, "step_kb", text, "1024");
    return default_step_kb;
}

TrafficDirection read_direction(const storage::ProfileReader& tariffs, std::string_view section) {
    const std::string text = tariffs.read(section, "direction", "");
    const std::string_view trimmed = platform::trimmed(text);
    if (trimmed == "in") return TrafficDirection::in;
    if (trimmed == "out") return TrafficDirection::out;
    if (!trimmed.empty() && trimmed != "both") say(section, "direction", text, "both");
    return TrafficDirection::both;
}

std::string_view direction_text(TrafficDirection direction) {
    switch (direction) {
        case TrafficDirection::in:
            return "in";
        case TrafficDirection::out:
            return "out";
        case TrafficDirection::both:
            break;
    }
    return "both";
}

}  // namespace

std::string volume_section(std::size_t k) {
    return k == 0 ? std::string("volume") : "tariff_" + std::to_string(k) + "_volume";
}

VolumePrice read_volume_price(const storage::ProfileReader& tariffs, std::string_view section) {
    VolumePrice volume;
    volume.price = read_price(tariffs, section, "price");
    volume.step_kb = read_step_kb(tariffs, section);
    volume.direction = read_direction(tariffs, section);
    volume.included_mb = read_price(tariffs, section, "included_mb");
    return volume;
}

std::vector<std::pair<std::string_view, std::string>> volume_price_texts(const VolumePrice& volume,
                                                                         char decimal_separator) {
    return {{"price", storage::single_to_text(volume.price, decimal_separator)},
            {"step_kb", std::to_string(volume.step_kb)},
            {"direction", std::string(direction_text(volume.direction))},
            {"included_mb", storage::single_to_text(volume.included_mb, decimal_separator)}};
}

}  // namespace movira::core
