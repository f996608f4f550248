#include "command_line.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <variant>

#include "core/calendar_import.h"
#include "core/report.h"
#include "platform/file_output.h"

namespace movira {
namespace {

// Options Qt takes itself; a session manager restarts the program with "-session".
constexpr std::string_view qt_options[] = {"-session", "-platform",   "-display",
                                           "-style",   "-stylesheet", "-reverse"};

bool is_qt_option(std::string_view word) {
    return std::any_of(std::begin(qt_options), std::end(qt_options), [word](std::string_view qt) {
        return word == qt || (word.starts_with(qt) && word[qt.size()] == '=');
    });
}

// A word that is an option of the program's own, known or not.
bool is_option_word(std::string_view word) { return word.starts_with('-') && !is_qt_option(word); }

void print_usage(std::ostream& out) {
    out << "Usage: movira [/minsize] [OPTION]\n"
           "Meters what a dial-up connection costs, from the notification area.\n"
           "\n"
           "  /minsize     start with the main window hidden, only the tray icon shown\n";
    for (const AnsweringOption& option : answering_options()) {
        const std::string_view name = option.name;
        out << "  " << name << std::string(std::max<std::size_t>(1, 13 - name.size()), ' ')
            << option.help << '\n';
    }
}

int answer_where(const OptionCall& call) {
    call.out << call.directory.path() << '\n';
    return 0;
}

int answer_help(const OptionCall& call) {
    print_usage(call.out);
    return 0;
}

int answer_version(const OptionCall& call) {
    call.out << "movira " MOVIRA_VERSION "\n";
    return 0;
}

// Reads the files the running program uses, takes no lock and writes nothing, so it may
// run beside the program.
int answer_report(const OptionCall& call) {
    const auto today = call.clock.today();
    const auto request = core::parse_report_request(call.values, today);
    if (const auto* error = std::get_if<std::string>(&request)) {
        call.err << "movira: " << *error << '\n';
        return 2;
    }
    const std::string problem = core::write_report(call.out, std::get<core::ReportRequest>(request),
                                                   {call.directory.path()}, today);
    if (problem.empty()) return 0;
    call.err << "movira: " << problem << "; no report\n";
    return 1;
}

// Writes the calendar's days into tariffs.ini; a running program takes them at once.
int answer_calendar(const OptionCall& call) {
    if (call.values.size() != 1 || call.values[0].starts_with('-')) {
        call.err << "movira: --calendar takes one FILE\n";
        return 2;
    }
    const std::string& path = call.values[0];
    const auto calendar = core::read_calendar_file(path);
    if (const auto* refusal = std::get_if<std::string>(&calendar)) {
        call.err << "movira: " << path << ": " << *refusal << "; ничего не записано\n";
        return 2;
    }
    // Written only into a folder of the user's own, as the meter's own writes are.
    if (const platform::FolderCheck check = call.directory.make_files_folder();
        check.fault != platform::FolderFault::none) {
        call.err << "movira: " << platform::folder_fault_text(call.directory.path(), check)
                 << "; ничего не записано\n";
        return 1;
    }
    core::MeterState state;
    // The days go in as texts: no amount is written, so the separator does not matter.
    state.files.folder = call.directory.path();
    const auto added = core::import_calendar(state, std::get<storage::CalendarText>(calendar));
    if (!added) {
        call.err << "movira: не удалось записать " << state.files.folder
                 << "/tariffs.ini; он остался прежним\n";
        return 1;
    }
    call.out << core::added_text(*added) << '\n';
    return 0;
}

constexpr AnsweringOption options[] = {
    {"--where", "print the folder of config.ini, tariffs.ini and archive.ini, and exit",
     answer_where},
    {"--report",
     "[--calls] [--csv] [YEAR[-MONTH]]: print the days of a month with its total\n"
     "               and the bill's forecast, a year's twelve months, or the calls,\n"
     "               as a table or CSV, and exit",
     answer_report},
    {"--calendar",
     "FILE: add a production calendar's days off and working days (XML,\n"
     "               <calendar year=\"2025\"><days><day d=\"05.02\" t=\"1\"/>...) to\n"
     "               tariffs.ini, and exit",
     answer_calendar},
    {"--help", "print this help and exit", answer_help},
    {"--version", "print the version and exit", answer_version},
};

const AnsweringOption* option_named(std::string_view word) {
    const auto found = std::find_if(std::begin(options), std::end(options),
                                    [word](const AnsweringOption& o) { return word == o.name; });
    return found == std::end(options) ? nullptr : found;
}

}  // namespace

std::span<const AnsweringOption> answering_options() { return options; }

std::optional<int> answer_command_line(const std::vector<std::string>& arguments,
                                       const platform::ProgramDirectory& directory,
                                       const platform::Clock& clock, std::ostream& out,
                                       std::ostream& err) {
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        if (!is_option_word(*word)) continue;
        if (const AnsweringOption* option = option_named(*word)) {
            const std::span<const std::string> values(word + 1, arguments.end());
            return option->answer({values, directory, clock, out, err});
        }
        err << "movira: unknown option " << *word << '\n';
        print_usage(err);
        return 2;
    }
    return std::nullopt;
}

std::optional<int> answer_command_line(const std::vector<std::string>& arguments,
                                       const platform::ProgramDirectory& directory,
                                       const platform::Clock& clock) {
    if (std::none_of(arguments.begin(), arguments.end(), is_option_word)) return std::nullopt;
    platform::FileOutput out(stdout);
    platform::FileOutput err(stderr);
    return answer_command_line(arguments, directory, clock, out, err);
}

}  // namespace movira
