// Reads every input as each kind of content file in turn (the project file, a file of configuration
// assets, a template and a scene) and loads and checks it. A fault must come out as a content error
// naming its file; anything else (another exception, a crash, a sanitizer report) is a finding.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

const char* const kPlaces[] = {"project.json", "config/Fuzzed.json", "templates/fuzzed/Board.json",
                               "scenes/Fuzzed.json"};
fs::path gRoot;

void Load(const fs::path& root) {
    engine::ContentDatabase content(root);
    engine::ContentDatabase* previous = engine::ContentDatabase::CurrentOrNull();
    engine::ContentDatabase::SetCurrent(&content);
    try {
        content.LoadAndCheckAllCollecting();
    } catch (const engine::ContentError&) {
        // A fault that stops loading altogether: still a content error, so fine.
    }
    engine::ContentDatabase::SetCurrent(previous);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "plugline-fuzz-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    gRoot = pattern;
    for (std::size_t i = 0; i < std::size(kPlaces); ++i)
        fs::create_directories((gRoot / std::to_string(i) / kPlaces[i]).parent_path());
    std::atexit([] {
        std::error_code error;
        fs::remove_all(gRoot, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const fs::path root = gRoot / std::to_string(i);
        {
            std::ofstream out(root / kPlaces[i], std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        Load(root);
    }
    return 0;
}
