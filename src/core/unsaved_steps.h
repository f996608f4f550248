#pragma once

#include <optional>
#include <string_view>

#include "core/meter_state.h"
#include "storage/record_file.h"

namespace movira::core {

// Steps of a few seconds are charged faster than config.ini and archive.ini can be replaced:
// each replacement is flushed to disk, and on a per-second tariff two of them every ten
// seconds cost a meter three times its CPU. So between the files' saves, once a minute of such
// steps, what was charged since goes every ten seconds into a record of its own, rewritten in
// place. A killed program loses at most the steps of the last ten seconds; a power loss at
// most those since the files' last save, since the record is not flushed.
inline constexpr std::string_view unsaved_steps_file = ".movira.steps";

class UnsavedSteps final {
public:
    // Records the state's amounts, its date and its open call, which follow on from the save
    // of the files that left the call at saved_seconds. False when it could not be written.
    bool record(const MeterState& state, int saved_seconds);
    // The files hold everything again: a record written since is emptied.
    void clear();

private:
    std::optional<storage::RecordFile> file_;
    bool holds_ = false;  // a record was written and not emptied since
};

// At the start, once the counters and the call are loaded: a record that follows on from
// exactly what the files hold (the same call, at the seconds and on the date they give) is
// taken into the state and both files are saved; the record is emptied either way.
void take_unsaved_steps(MeterState& state);

}  // namespace movira::core
