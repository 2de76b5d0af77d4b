// Opens every input as a stored-settings file, reads the game's keys, writes one and opens it again.
// Whatever the bytes, the store must open (moving a bad file aside) and answer; a crash, a hang or a
// sanitizer report is a finding. With PLUGLINE_FUZZ_SEEDS=DIR, seed stores are written there first.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

namespace fs = std::filesystem;

namespace {

fs::path gDir;
const char* const kIntKeys[] = {"Stage",           "Gold",           "giftClaimStageID", "giftsOpeend",
                                "FreeCoinsCurDay", "HapticsEnabled", "MusicEnabled",     "SfxEnabled"};
const char* const kTextKeys[] = {"SelectedCableSkin", "UnlockedCableSkins", "FreeCoinsDate", "UnlockedNeons"};

// Stores of the shapes the game meets: empty, a few keys of each kind, many keys over many pages, a
// database of something else.
void WriteSeeds(const fs::path& seeds) {
    fs::create_directories(seeds);
    const fs::path scratch = gDir / "seed.db";
    auto keep = [&](const std::string& name) {
        fs::copy_file(scratch, seeds / name, fs::copy_options::overwrite_existing);
        for (const auto& entry : fs::directory_iterator(gDir)) fs::remove_all(entry.path());
    };
    { engine::StoredSettings store(scratch); }
    keep("empty.db");
    {
        engine::StoredSettings store(scratch);
        store.SetInt("Stage", 12);
        store.SetInt("Gold", 340);
        store.SetString("SelectedCableSkin", "Neon");
        store.SetString("UnlockedNeons", "1,2,5");
    }
    keep("progress.db");
    {
        engine::StoredSettings store(scratch);
        for (int i = 0; i < 200; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    keep("many.db");
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    keep("foreign.db");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "plugline-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    gDir = pattern;
    std::atexit([] {
        std::error_code error;
        fs::remove_all(gDir, error);
    });
    if (const char* seeds = std::getenv("PLUGLINE_FUZZ_SEEDS")) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = gDir / "settings.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    long long sum = 0;
    {
        engine::StoredSettings store(file);
        for (const char* key : kIntKeys) sum += store.GetInt(key, -1) + store.HasKey(key);
        for (const char* key : kTextKeys) sum += static_cast<long long>(store.GetString(key, "-").size());
        store.SetInt("Stage", static_cast<int>(sum & 0xffff));
        store.DeleteKey("Gold");
    }
    {
        // What was written is there on the next start, whatever the file held before.
        engine::StoredSettings again(file);
        if (again.Saving() && again.GetInt("Stage", -1) != static_cast<int>(sum & 0xffff)) {
            std::fprintf(stderr, "a stored value was lost across a reopen\n");
            std::abort();
        }
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(gDir, error)) fs::remove_all(entry.path(), error);
    return 0;
}
