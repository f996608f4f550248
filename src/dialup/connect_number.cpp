#include "connect_number.h"

#include <span>
#include <vector>

#include "dialup/chat_script.h"
#include "dialup/shell_words.h"

namespace movira::dialup {

namespace {

struct ChatCall {
    std::string script_file;
    std::string phone;   // -T
    std::string phone2;  // -U
    std::vector<std::string> inline_script;
};

bool takes_value(char option) {
    return option == 'f' || option == 'T' || option == 'U' || option == 't' || option == 'r';
}

// chat's options, then the script words given on its command line.
ChatCall parse_chat_arguments(std::span<const std::string> arguments) {
    ChatCall call;
    std::size_t i = 0;
    for (; i < arguments.size() && arguments[i].size() > 1 && arguments[i][0] == '-'; ++i) {
        const char option = arguments[i][1];
        if (!takes_value(option)) continue;
        std::string value = arguments[i].substr(2);
        if (value.empty() && i + 1 < arguments.size()) value = arguments[++i];
        if (option == 'f') call.script_file = value;
        if (option == 'T') call.phone = value;
        if (option == 'U') call.phone2 = value;
    }
    call.inline_script.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    return call;
}

std::string chat_number(const RootFiles& files, std::span<const std::string> arguments,
                        platform::FileProblem* problem) {
    const auto call = parse_chat_arguments(arguments);
    if (call.script_file.empty())
        return first_dialled_number(call.inline_script, call.phone, call.phone2);
    const auto path = contained_path(call.script_file);
    const auto script = path ? files.read(*path, problem) : std::nullopt;
    if (!script) return {};
    return first_dialled_number(chat_script_words(*script), call.phone, call.phone2);
}

}  // namespace

std::string connect_number(const RootFiles& files, std::string_view connect,
                           platform::FileProblem* problem) {
    const auto words = shell_words(connect);
    std::span<const std::string> command(words);
    if (!command.empty() && command.front() == "exec") command = command.subspan(1);
    if (command.empty() || base_name(command.front()) != "chat") return {};
    return chat_number(files, command.subspan(1), problem);
}

}  // namespace movira::dialup
