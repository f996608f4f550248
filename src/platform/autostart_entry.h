#pragma once

#include <string>
#include <string_view>

namespace movira::platform {

// The desktop's per-user autostart entry of the program (the XDG autostart folder), which
// starts it hidden at login: where it goes and what it says. storage/autostart_entry_file.h
// writes it.

// $XDG_CONFIG_HOME/autostart/io.github.movira.Movira.desktop, with ~/.config where the
// variable is unset or not an absolute path; "" when there is no home either.
std::string autostart_entry_path();

// The Exec command: "movira" when that name, looked up in path_variable as a shell would,
// is the running program (an installed copy, which then survives being moved or upgraded);
// otherwise the program's own path, quoted as desktop entries want it.
std::string autostart_command(const std::string& program_path, std::string_view path_variable);

// autostart_command for the running program and the PATH of its environment.
std::string running_program_autostart_command();

// The whole entry for that command, with "/minsize" after it.
std::string autostart_entry_text(std::string_view command);

}  // namespace movira::platform
