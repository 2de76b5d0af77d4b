// The careful read of stored integers, on values written behind the store's back (a kind the store does
// not know, an integer row holding text, a number past the integer range): however many times a frame
// reads them, each is reported once, kept aside and replaced, and the reads after that are quiet.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"

namespace levels_test {
namespace {

TEST(StoredKeys, ValuesWrittenBehindTheStoresBackAreReportedOnceAndReplaced) {
    struct Case {
        const char* name;
        const char* sql;  // puts the key's row in place
        const char* key;
        int least;
        int defaultValue;
    };
    const Case cases[] = {
        {"an unknown kind", "INSERT OR REPLACE INTO settings VALUES ('Stage', 7, 12)", "Stage", 0, 0},
        {"an integer row holding text", "INSERT OR REPLACE INTO settings VALUES ('HUD_Hidden', 0, 'abc')",
         "HUD_Hidden", 0, 0},
        {"past the integer range", "INSERT OR REPLACE INTO settings VALUES ('giftsOpeend', 0, 99999999999)",
         "giftsOpeend", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("plugline-stored-keys-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(file);
        { engine::StoredSettings(file).SetInt("Created", 1); }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        {
            engine::LogCapture capture;
            engine::StoredSettings store(file);
            engine::StoredSettings* before = engine::StoredSettings::CurrentOrNull();
            engine::StoredSettings::SetCurrent(&store);
            for (int frame = 0; frame < 300; ++frame)
                EXPECT_EQ(game::stored_keys::ReadInt(c.key, c.defaultValue, c.least, INT_MAX),
                          c.defaultValue);
            int naming = 0;
            for (const std::string& line : capture.Lines())
                naming += line.find("\"" + std::string(c.key) + "\"") != std::string::npos;
            EXPECT_GE(naming, 1);
            EXPECT_LE(naming, 3) << "the store's own line or two, then ours, and nothing per read";
            EXPECT_EQ(store.GetString(std::string(c.key) + "_Damaged"), "(unreadable integer)");
            EXPECT_EQ(store.GetInt(c.key, -1), c.defaultValue);
            engine::StoredSettings::SetCurrent(before);
        }
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace levels_test
