#pragma once

#include <string>
#include <vector>

#include "program_run.h"

namespace movira::robustness {

enum class Damage { content, directory, unreadable };

// One broken file in an otherwise ready program folder.
struct HostileFile {
    std::string name;
    std::string file;  // "tariffs.ini", "config.ini" or "archive.ini"
    Damage damage = Damage::content;
    std::string (*content)() = nullptr;  // for Damage::content
    bool meters = true;                  // whether the billed number still comes through
    long today_at_least = 1;             // the day amount once the first minute is charged
};

const std::vector<HostileFile>& hostile_files();

// The billed tariffs.ini (unless the case breaks that file), then the damage.
void prepare(const ProgramFolder& folder, const HostileFile& hostile);

}  // namespace movira::robustness
