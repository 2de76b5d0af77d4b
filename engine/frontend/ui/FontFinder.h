#pragma once
// Finds a font file that covers the game's Chinese texts: $PLUGLINE_FONT when set, the usual Debian
// places of WenQuanYi Micro Hei and other CJK fonts, then fontconfig (fc-match) for a Chinese font.
#include <filesystem>
#include <vector>

namespace engine::frontend {

// Empty when nothing suitable exists.
std::filesystem::path FindCjkFont();
// The fixed places looked at, in order (for messages and tests).
std::vector<std::filesystem::path> KnownCjkFontPaths();

}  // namespace engine::frontend
