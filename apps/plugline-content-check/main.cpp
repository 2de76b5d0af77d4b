// Loads every scene, template and configuration asset of the game's content and reports every fault
// with its file and place. Exits 1 when anything is wrong.
//   plugline-content-check [--content DIR]
#include <cstdio>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    std::string root = PLUGLINE_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--help") {
            std::printf("usage: plugline-content-check [--content DIR]\n");
            return 0;
        } else {
            std::fprintf(stderr, "plugline-content-check: unknown option \"%s\"\n", arg.c_str());
            return 2;
        }
    }
    engine::ContentDatabase content(root);
    const auto errors = content.LoadAndCheckAllCollecting();
    for (const auto& error : errors) std::printf("error: %s\n", error.what());
    std::printf("content check: %zu scenes, %zu templates, %zu faults\n", content.SceneNames().size(),
                content.TemplatePaths().size(), errors.size());
    return errors.empty() ? 0 : 1;
}
