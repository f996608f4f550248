#include "program/command_line.h"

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

// Asks for the usage as some programs of other systems do; answered, not run.
constexpr std::string_view usage_question = "/?";

// A word that is an option of the program's own, known or not.
bool is_option_word(std::string_view word) {
    return (word.starts_with('-') && !is_qt_option(word)) || word == usage_question;
}

void say(std::ostream& out, platform::Language language, const Said& said) {
    out << said.in(language);
}

void print_usage(std::ostream& out, platform::Language language) {
    say(out, language,
        {"Usage: movira [/minsize] [OPTION]\n"
         "Meters what a dial-up connection costs, from the notification area.\n"
         "\n"
         "  /minsize     start with the main window hidden, only the tray icon shown\n",
         "Использование: movira [/minsize] [ПАРАМЕТР]\n"
         "Считает из области уведомлений, во что обходится модемное соединение.\n"
         "\n"
         "  /minsize     запуск со скрытым главным окном, виден только значок\n"});
    for (const AnsweringOption& option : answering_options()) {
        std::string names = option.name;
        if (option.short_name != nullptr) names = std::string(option.short_name) + ", " + names;
        out << "  " << names << std::string(std::max<std::size_t>(1, 13 - names.size()), ' ')
            << option.help.in(language) << '\n';
    }
}

int answer_where(const OptionCall& call) {
    call.out << call.directory.path() << '\n';
    return 0;
}

int answer_help(const OptionCall& call) {
    print_usage(call.out, call.language);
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
    if (const auto* word = std::get_if<std::string>(&request)) {
        call.err << "movira: --report: \"" << *word << '"';
        say(call.err, call.language,
            {" is not --csv, --calls or one YEAR or YEAR-MONTH\n",
             " — не --csv, не --calls и не один ГОД или ГОД-МЕСЯЦ\n"});
        return 2;
    }
    const std::string problem = core::write_report(call.out, std::get<core::ReportRequest>(request),
                                                   {call.directory.path()}, today);
    if (problem.empty()) return 0;
    call.err << "movira: " << problem;
    say(call.err, call.language, {"; no report\n", "; отчёта нет\n"});
    return 1;
}

constexpr Said nothing_written = {"; nothing is written\n", "; ничего не записано\n"};

// Writes the calendar's days into tariffs.ini; a running program takes them at once.
int answer_calendar(const OptionCall& call) {
    if (call.values.size() != 1 || call.values[0].starts_with('-')) {
        say(call.err, call.language,
            {"movira: --calendar takes one FILE\n", "movira: --calendar ждёт один ФАЙЛ\n"});
        return 2;
    }
    const std::string& path = call.values[0];
    const auto calendar = core::read_calendar_file(path);
    if (const auto* refusal = std::get_if<std::string>(&calendar)) {
        call.err << "movira: " << path << ": " << *refusal;
        say(call.err, call.language, nothing_written);
        return 2;
    }
    // Written only into a folder of the user's own, as the meter's own writes are.
    if (const platform::FolderCheck check = call.directory.make_files_folder();
        check.fault != platform::FolderFault::none) {
        call.err << "movira: " << platform::folder_fault_text(call.directory.path(), check);
        say(call.err, call.language, nothing_written);
        return 1;
    }
    core::MeterState state;
    // The days go in as texts: no amount is written, so the separator does not matter.
    state.files.folder = call.directory.path();
    const auto added = core::import_calendar(state, std::get<storage::CalendarText>(calendar));
    if (!added) {
        say(call.err, call.language, {"movira: cannot write ", "movira: не удалось записать "});
        call.err << state.files.folder;
        say(call.err, call.language,
            {"/tariffs.ini; it is as it was\n", "/tariffs.ini; он остался прежним\n"});
        return 1;
    }
    call.out << core::added_text(*added) << '\n';
    return 0;
}

constexpr AnsweringOption options[] = {
    {"--where",
     nullptr,
     {"print the folder of config.ini, tariffs.ini and archive.ini, and exit",
      "напечатать папку config.ini, tariffs.ini и archive.ini и выйти"},
     answer_where},
    {"--report",
     nullptr,
     {"[--calls] [--csv] [YEAR[-MONTH]]: print the days of a month with its total\n"
      "               and the bill's forecast, a year's twelve months, or the calls,\n"
      "               as a table or CSV, and exit",
      "[--calls] [--csv] [ГОД[-МЕСЯЦ]]: напечатать дни месяца с итогом и\n"
      "               прогнозом счёта, двенадцать месяцев года или звонки,\n"
      "               таблицей или CSV, и выйти"},
     answer_report},
    {"--calendar",
     nullptr,
     {"FILE: add a production calendar's days off and working days (XML,\n"
      "               <calendar year=\"2025\"><days><day d=\"05.02\" t=\"1\"/>...) to\n"
      "               tariffs.ini, and exit",
      "ФАЙЛ: добавить в tariffs.ini выходные и рабочие дни производственного\n"
      "               календаря (XML, <calendar year=\"2025\"><days>\n"
      "               <day d=\"05.02\" t=\"1\"/>...) и выйти"},
     answer_calendar},
    {"--help", "-h", {"print this help and exit", "напечатать эту справку и выйти"}, answer_help},
    {"--version",
     nullptr,
     {"print the version and exit", "напечатать версию и выйти"},
     answer_version},
};

const AnsweringOption* option_named(std::string_view word) {
    const auto found =
        std::find_if(std::begin(options), std::end(options), [word](const AnsweringOption& o) {
            return word == o.name || (o.short_name != nullptr && word == o.short_name);
        });
    return found == std::end(options) ? nullptr : found;
}

}  // namespace

std::span<const AnsweringOption> answering_options() { return options; }

std::optional<int> answer_command_line(const std::vector<std::string>& arguments,
                                       const platform::ProgramDirectory& directory,
                                       const platform::Clock& clock,
                                       const platform::MessageLanguage& language, std::ostream& out,
                                       std::ostream& err) {
    const platform::Language in = language.language();
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        if (!is_option_word(*word)) continue;
        if (const AnsweringOption* option = option_named(*word)) {
            const std::span<const std::string> values(word + 1, arguments.end());
            return option->answer({values, directory, clock, in, out, err});
        }
        if (*word != usage_question) {
            say(err, in, {"movira: unknown option ", "movira: неизвестный параметр "});
            err << *word << '\n';
        }
        print_usage(err, in);
        return 2;
    }
    return std::nullopt;
}

std::optional<int> answer_command_line(const std::vector<std::string>& arguments,
                                       const platform::ProgramDirectory& directory,
                                       const platform::Clock& clock,
                                       const platform::MessageLanguage& language) {
    if (std::none_of(arguments.begin(), arguments.end(), is_option_word)) return std::nullopt;
    platform::FileOutput out(stdout);
    platform::FileOutput err(stderr);
    return answer_command_line(arguments, directory, clock, language, out, err);
}

}  // namespace movira
