/*
 * Builds an ordered list of font paths and returns the first that is a regular file, so the order
 * of the list is the order of preference. An override from the environment is tried before the
 * list and fontconfig after it, since that starts a separate process. The message for a failed
 * search is put together from the same helpers, and two function-local flags keep the warning and
 * the error to one each per run.
 */
#include "engine/frontend/ui/FontFinder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"

namespace engine::frontend {

std::vector<std::filesystem::path> KnownCjkFontPaths() {
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/truetype/arphic/uming.ttc"};
}

namespace {

// Compares the extension in lower case, so "A.TTC" passes as well as "a.ttc". The lambda takes
// unsigned char because tolower is undefined for negative values.
bool IsFontFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttc" || ext == ".ttf" || ext == ".otf";
}

// Font files of a fonts folder, by name, so that the choice does not depend on the file system's order.
std::vector<std::filesystem::path> FontsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> fonts;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends at
    // once and the list stays empty.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsFontFile(it->path()) && it->is_regular_file(ec)) fonts.push_back(it->path());
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// The pattern goes between single quotes in a shell command, so it must not contain one; the
// callers here pass fixed literals. When fc-match is not installed, its complaint is discarded and
// the result is an empty path.
std::filesystem::path AskFontconfig(const char* pattern) {
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char buffer[1024];
    std::string out;
    while (std::fgets(buffer, sizeof(buffer), pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// A variable that is set but empty counts as not set. The pointer belongs to the environment, so
// callers must not free it.
const char* FontOverride() {
    const char* env = std::getenv("PLUGLINE_FONT");
    return env && *env ? env : nullptr;
}

}  // namespace

std::vector<std::filesystem::path> CjkFontCandidates(const std::filesystem::path& contentRoot) {
    std::vector<std::filesystem::path> places;
    if (!contentRoot.empty()) places = FontsIn(contentRoot / "fonts");
    const std::filesystem::path built =
        std::filesystem::path(engine::build_tree::BuiltContentDir()) / "fonts";
    std::error_code ec;
    // Skips the build tree's folder when it is the same directory as the content's, which would
    // list each font twice. If either folder does not exist, equivalent reports an error and
    // returns false, and the build tree is still searched.
    if (contentRoot.empty() || !std::filesystem::equivalent(contentRoot / "fonts", built, ec))
        for (auto& font : FontsIn(built)) places.push_back(std::move(font));
    for (auto& path : KnownCjkFontPaths()) places.push_back(std::move(path));
    return places;
}

std::filesystem::path FindCjkFont(const std::filesystem::path& contentRoot) {
    std::error_code ec;
    if (const char* env = FontOverride()) {
        // A wrong override only costs a warning; the search goes on with the usual places.
        if (std::filesystem::is_regular_file(env, ec)) return env;
        static bool warned = false;
        if (!warned)
            Log::Warning(std::string("$PLUGLINE_FONT names ") + env +
                         ", which is not a file; looking elsewhere");
        warned = true;
    }
    for (const auto& path : CjkFontCandidates(contentRoot))
        if (std::filesystem::is_regular_file(path, ec)) return path;
    // fc-match always answers with something; ask for Chinese coverage so the answer can draw "关卡".
    for (const char* pattern : {"WenQuanYi Micro Hei", ":lang=zh-cn"}) {
        const std::filesystem::path found = AskFontconfig(pattern);
        if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
    }
    return {};
}

// Repeats the search order of FindCjkFont by hand, so a place added there must be added here too.
std::string MissingCjkFontMessage(const std::filesystem::path& contentRoot) {
    const char* env = FontOverride();
    std::string places = std::string("$PLUGLINE_FONT (") + (env ? env : "not set") + ")";
    if (!contentRoot.empty()) places += ", font files in " + (contentRoot / "fonts").string();
    places += ", font files in " +
              (std::filesystem::path(engine::build_tree::BuiltContentDir()) / "fonts").string();
    for (const auto& path : KnownCjkFontPaths()) places += ", " + path.string();
    places += ", then fontconfig for \"WenQuanYi Micro Hei\" and \":lang=zh-cn\"";
    return "no font for the game's texts (looked at " + places +
           "; install fonts-wqy-microhei or set PLUGLINE_FONT to a font file); texts are not drawn";
}

void ReportMissingCjkFont(const std::filesystem::path& contentRoot) {
    // The flag is shared by all callers, so a later call with another contentRoot logs nothing.
    static bool reported = false;
    if (reported) return;
    reported = true;
    Log::Error(MissingCjkFontMessage(contentRoot));
}

}  // namespace engine::frontend
