#pragma once

#include <string>
#include <vector>

namespace movira::platform {

// The folder where Debian's fonts-wine puts its Tahoma, outside fontconfig's folders.
inline constexpr char wine_fonts_folder[] = "/usr/share/wine/fonts";

// The Tahoma files ("tahoma*.ttf") of `folder`, sorted, for the windows to register. A missing
// folder is said on stderr: the windows then fall back to another face.
std::vector<std::string> tahoma_font_files(const std::string& folder = wine_fonts_folder);

}  // namespace movira::platform
