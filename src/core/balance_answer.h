#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/meter_folder.h"
#include "platform/local_clock.h"

namespace movira::core {

// The operator's last answer to the balance code, as config.ini keeps it ([balance]).
struct BalanceAnswer {
    platform::LocalTime time;  // when it came
    std::string code;          // the code it answered
    std::string text;          // as the network sent it, made safe to keep and show
};

// A code the modem may be asked to send: "*", "#", "+" and digits only, starting with "*" or
// "#", at most 32 of them. Anything else (a top-up template, a letter) is not sent.
bool is_balance_code(std::string_view code);

// The code the user set in tariffs.ini ([balance] ussd); "" when none or not a code, the
// latter said once on stderr.
std::string balance_code_setting(const MeterFiles& files);

// An answer from the network made fit to keep: at most 1024 bytes, cut at a character's
// start, control characters blanked but line breaks kept (CR LF and CR made LF).
std::string kept_answer_text(std::string_view network_text);

// Replaces config.ini's [balance] in one write; false when it could not be written.
bool save_balance_answer(const MeterFiles& files, const BalanceAnswer& answer);
// Nothing when config.ini holds no whole answer.
std::optional<BalanceAnswer> load_balance_answer(const MeterFiles& files);

}  // namespace movira::core
