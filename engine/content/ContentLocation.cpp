/*
 * FindContent tries its sources in turn and returns at the first that counts, noting the places it
 * rejects so that a failed search can name them.
 */
#include "engine/content/ContentLocation.h"

#include <cstdlib>

#include "engine/core/BuildTree.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The error_code overload keeps a missing or unreadable folder from throwing; it just counts as
// holding no content.
bool HoldsContent(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / "project.json", ec);
}
}  // namespace

// Drops the file name and then its folder: /opt/game/bin/run gives /opt/game/share/plugline.
fs::path InstalledContentBeside(const fs::path& executable) {
    return executable.parent_path().parent_path() / "share" / "plugline";
}

fs::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    if (!argv0 || !*argv0) return {};
    const fs::path given(argv0);
    // A bare name came through PATH; without /proc there is no cheap way to tell which one.
    if (!given.has_parent_path()) return {};
    return fs::absolute(given, ec);
}

ContentLocation FindContent(const fs::path& given, const fs::path& executable) {
    if (!given.empty()) return {given, "--content"};
    if (const char* env = std::getenv("PLUGLINE_CONTENT"); env && *env) return {env, "$PLUGLINE_CONTENT"};
    // An empty variable counts as unset, so both cases arrive here.
    std::string looked = "$PLUGLINE_CONTENT (not set)";
    if (!executable.empty()) {
        const fs::path beside = InstalledContentBeside(executable).lexically_normal();
        if (HoldsContent(beside)) return {beside, "beside the executable"};
        looked += ", " + beside.string();
    }
    const fs::path built = engine::build_tree::ContentDir();
    if (HoldsContent(built)) return {built, "the build tree"};
    looked += ", " + built.string();
    return {{}, looked};
}

}  // namespace engine
