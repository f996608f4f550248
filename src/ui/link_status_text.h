#pragma once

#include <QString>

#include <functional>
#include <string>

#include "core/metering_clock.h"
#include "platform/file_problem.h"

namespace movira::ui {

// The group that owns a file, for telling the user which group lets the program read it.
using GroupLookup = std::function<std::string(const std::string& path)>;

// One line of the status part: a link's name with the number as it gives it (an APN where it
// dials none) and "платный" or "бесплатный" (a link billed by name is charged without digits); or,
// when nothing could be read, why, in plain words.
QString link_status_line(const core::SeenLink& link, bool billed, const GroupLookup& group_of);

// Why a number could not be read, as the user can act on it.
QString number_problem_text(const platform::FileProblem& problem, const GroupLookup& group_of);

}  // namespace movira::ui
