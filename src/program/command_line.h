#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/local_clock.h"
#include "platform/message_language.h"
#include "platform/program_directory.h"

namespace movira {

// What an answering option sees: the words after it, the program's folders, the clock, the
// language to answer in, and where to write its answer.
struct OptionCall {
    std::span<const std::string> values;
    const platform::ProgramDirectory& directory;
    const platform::Clock& clock;
    platform::Language language;
    std::ostream& out;
    std::ostream& err;
};

// A text of the command line in both of its languages.
struct Said {
    const char* english;
    const char* russian;
    const char* in(platform::Language language) const {
        return language == platform::Language::russian ? russian : english;
    }
};

// An option that answers on stdout and ends the program before any window exists.
struct AnsweringOption {
    const char* name;                       // "--where"
    const char* short_name;                 // "-h", or nullptr
    Said help;                              // its line in --help
    int (*answer)(const OptionCall& call);  // the exit status
};

// The options, in the order --help lists them.
std::span<const AnsweringOption> answering_options();

// The first answering option of `arguments` (the command line without the program's path),
// answered in the user's language; or the usage on `err` and 2 for an option nobody knows
// and for "/?". Nothing when the program should run: no option at all, or only words such as
// "/minsize" and Qt's own.
std::optional<int> answer_command_line(const std::vector<std::string>& arguments,
                                       const platform::ProgramDirectory& directory,
                                       const platform::Clock& clock,
                                       const platform::MessageLanguage& language, std::ostream& out,
                                       std::ostream& err);
// The same on the process's stdout and stderr; the streams are made only for a command line
// with an option word.
std::optional<int> answer_command_line(const std::vector<std::string>& arguments,
                                       const platform::ProgramDirectory& directory,
                                       const platform::Clock& clock,
                                       const platform::MessageLanguage& language);

}  // namespace movira
