#pragma once
// Finds a font file that covers the game's Chinese texts. In order: $PLUGLINE_FONT when set; the fonts
// the game ships in its content's "fonts" folder (copied there from their Debian packages by the build);
// the build tree's copy of them; the usual Debian places of WenQuanYi Micro Hei and other CJK fonts; and
// last fontconfig (fc-match) for a Chinese font.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::frontend {

// Empty when nothing suitable exists. `contentRoot` may be empty (then only the other places count).
std::filesystem::path FindCjkFont(const std::filesystem::path& contentRoot = {});
// The places looked at before fontconfig, in order (for messages and tests): font files in
// `contentRoot`/fonts, then the build tree's fonts, then the fixed system paths.
std::vector<std::filesystem::path> CjkFontCandidates(const std::filesystem::path& contentRoot = {});
// The fixed system paths alone.
std::vector<std::filesystem::path> KnownCjkFontPaths();
// "no font for the game's texts (looked at ...); texts are not drawn": the one message when
// FindCjkFont found nothing, logged as an error the first time it is asked for in a run.
std::string MissingCjkFontMessage(const std::filesystem::path& contentRoot = {});
void ReportMissingCjkFont(const std::filesystem::path& contentRoot = {});

}  // namespace engine::frontend
