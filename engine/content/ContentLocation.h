#pragma once
// Where the game's content is at run time. Nothing is compiled in as the only way: in order, the folder
// the player names (--content), $PLUGLINE_CONTENT, ../share/plugline beside the executable (an installed
// or moved game), then the content folder of the source tree the program was built from.
#include <filesystem>
#include <string>

namespace engine {

struct ContentLocation {
    std::filesystem::path root;  // empty when nothing was found
    // How it was found: "--content", "$PLUGLINE_CONTENT", "beside the executable" or "the build tree";
    // when nothing was found, the places looked at.
    std::string how;
    bool Found() const { return !root.empty(); }
};

// `given` is the folder named on the command line (empty for none); `executable` the running program
// (see ExecutablePath). A named folder or $PLUGLINE_CONTENT is taken as it is, so that a mistake in it
// is reported by the loader rather than silently replaced; the other places count only when they hold
// a project.json.
ContentLocation FindContent(const std::filesystem::path& given, const std::filesystem::path& executable);

// The running program's file: /proc/self/exe where there is one, else argv0 made absolute.
std::filesystem::path ExecutablePath(const char* argv0);

// The folder beside an installed executable that holds its content: <bin>/../share/plugline.
std::filesystem::path InstalledContentBeside(const std::filesystem::path& executable);

}  // namespace engine
