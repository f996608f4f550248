#pragma once

namespace movira::ui {

// Who makes the program and where to reach them, as the main and About windows show it.
inline constexpr char maker_name[] = "Проект Мовира";
inline constexpr char maker_site[] = "github.com/movira/movira";

}  // namespace movira::ui
