/*
 * Checks a key-value store of integers and texts, both in memory and in a file that is closed and
 * opened again. A table of cases pairs a write with what each getter must then return, and the
 * same table runs against both kinds of store. Further tests cover deletion, opening, a stored
 * number too large for an int, the process-wide current store and the choice of data folder.
 * Stores are closed by leaving a scope, so a later open of the same path has to read what reached
 * the file.
 */
#include "engine/storage/StoredSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using engine::LogCapture;
using engine::StoredSettings;
using storage_test::TempDir;

// No case stores -7 or the text below, so getting one of them back proves that the getter fell
// back to its default.
constexpr int kNoInt = -7;
constexpr const char* kNoText = "<none>";

// After write has run, key is read through both getters and HasKey. A key holds one kind at a
// time, so a present key expects a real value from one getter and the default from the other.
struct ValueCase {
    std::string name;
    std::function<void(StoredSettings&)> write;
    std::string key;
    int expectedInt;           // kNoInt when GetInt must give the default
    std::string expectedText;  // kNoText when GetString must give the default
    bool expectedHas;
};

std::vector<ValueCase> ValueCases() {
    // The explicit length of 3 keeps the zero byte and the b; built from the literal alone, the
    // string would end after the a.
    const std::string withNul("a\0b", 3);
    const std::string sqlKey = "x'); DROP TABLE settings; --";
    return {
        {"absent key", [](StoredSettings&) {}, "Gold", kNoInt, kNoText, false},
        {"integer", [](StoredSettings& s) { s.SetInt("Gold", 42); }, "Gold", 42, kNoText, true},
        {"zero integer", [](StoredSettings& s) { s.SetInt("Stage", 0); }, "Stage", 0, kNoText, true},
        {"smallest integer", [](StoredSettings& s) { s.SetInt("k", INT_MIN); }, "k", INT_MIN, kNoText, true},
        {"largest integer", [](StoredSettings& s) { s.SetInt("k", INT_MAX); }, "k", INT_MAX, kNoText, true},
        {"integer overwritten",
         [](StoredSettings& s) {
             s.SetInt("Gold", 1);
             s.SetInt("Gold", 2);
         },
         "Gold", 2, kNoText, true},
        {"text", [](StoredSettings& s) { s.SetString("Skin", "Red"); }, "Skin", kNoInt, "Red", true},
        // A text that looks like a number is still a text: no conversion between kinds.
        {"numeric text", [](StoredSettings& s) { s.SetString("k", "12"); }, "k", kNoInt, "12", true},
        {"empty text", [](StoredSettings& s) { s.SetString("k", ""); }, "k", kNoInt, "", true},
        {"text with a zero byte", [=](StoredSettings& s) { s.SetString("k", withNul); }, "k", kNoInt, withNul,
         true},
        {"utf-8 text", [](StoredSettings& s) { s.SetString("k", "Blé ✓ 電線"); }, "k", kNoInt, "Blé ✓ 電線",
         true},
        {"text replaced by integer",
         [](StoredSettings& s) {
             // The second write changes the kind as well as the value: GetInt must give 5 and
             // GetString must no longer find "old".
             s.SetString("k", "old");
             s.SetInt("k", 5);
         },
         "k", 5, kNoText, true},
        {"integer replaced by text",
         [](StoredSettings& s) {
             s.SetInt("k", 5);
             s.SetString("k", "new");
         },
         "k", kNoInt, "new", true},
        {"empty key", [](StoredSettings& s) { s.SetInt("", 9); }, "", 9, kNoText, true},
        {"key that looks like SQL", [=](StoredSettings& s) { s.SetString(sqlKey, "'; --"); }, sqlKey, kNoInt,
         "'; --", true},
        {"deleted key",
         [](StoredSettings& s) {
             s.SetInt("k", 3);
             s.DeleteKey("k");
         },
         "k", kNoInt, kNoText, false},
    };
}

// HasKey tells a value of the other kind from a missing one. With Gold set to 42, GetString gives
// the default exactly as for an absent key, but HasKey is true.
void ExpectValue(const StoredSettings& store, const ValueCase& c) {
    EXPECT_EQ(store.GetInt(c.key, kNoInt), c.expectedInt);
    EXPECT_EQ(store.GetString(c.key, kNoText), c.expectedText);
    EXPECT_EQ(store.HasKey(c.key), c.expectedHas);
}

TEST(StoredSettingsValues, RoundTripInMemory) {
    for (const auto& c : ValueCases()) {
        SCOPED_TRACE(c.name);
        // Many cases share the key "k", so each gets a new store and cannot see a value left by
        // the one before.
        StoredSettings store(":memory:");
        c.write(store);
        ExpectValue(store, c);
    }
}

TEST(StoredSettingsValues, RoundTripSurvivesReopen) {
    for (const auto& c : ValueCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            // The inner scope destroys this store before the file is opened again, so the second
            // check cannot be answered from the first object's memory.
            StoredSettings store(dir / "settings.db");
            c.write(store);
            ExpectValue(store, c);
        }
        StoredSettings reopened(dir / "settings.db");
        ExpectValue(reopened, c);
    }
}

TEST(StoredSettingsValues, KeysAreIndependentAndSqlInKeysIsHarmless) {
    StoredSettings store(":memory:");
    store.SetInt("a", 1);
    store.SetString("a' OR '1'='1", "x");
    store.SetInt("b", 2);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_FALSE(store.HasKey("c"));
    // Pasted into the text of a DELETE, this key would make the condition key = 'a' OR '1'='1',
    // which is true for every row. That a and b remain shows that it was matched as plain text.
    store.DeleteKey("a' OR '1'='1");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
}

TEST(StoredSettingsDelete, DeleteKeyAndDeleteAllLastAcrossReopen) {
    TempDir dir;
    const auto file = dir / "settings.db";
    {
        StoredSettings store(file);
        store.SetInt("Gold", 100);
        store.SetString("SelectedCableSkin", "Neon");
        store.SetInt("Stage", 4);
        store.DeleteKey("Gold");
        store.DeleteKey("never-there");  // harmless
        EXPECT_FALSE(store.HasKey("Gold"));
        EXPECT_EQ(store.GetInt("Gold", -1), -1);
        EXPECT_TRUE(store.HasKey("Stage"));
    }
    {
        StoredSettings store(file);
        EXPECT_FALSE(store.HasKey("Gold"));
        EXPECT_EQ(store.GetString("SelectedCableSkin"), "Neon");
        EXPECT_EQ(store.GetInt("Stage"), 4);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("SelectedCableSkin"));
        EXPECT_FALSE(store.HasKey("Stage"));
    }
    // A third open shows that DeleteAll changed the file and not just the object it was called on.
    StoredSettings store(file);
    EXPECT_FALSE(store.HasKey("SelectedCableSkin"));
    EXPECT_FALSE(store.HasKey("Stage"));
    // Still usable after being emptied.
    store.SetInt("Stage", 1);
    EXPECT_EQ(store.GetInt("Stage"), 1);
}

TEST(StoredSettingsOpen, CreatesMissingDirectories) {
    TempDir dir;
    const auto file = dir.Path() / "a" / "b" / "settings.db";
    {
        StoredSettings store(file);
        store.SetInt("Stage", 3);
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(StoredSettings(file).GetInt("Stage"), 3);
}

TEST(StoredSettingsOpen, MemoryStoreKeepsNothingOnDisk) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    // If ":memory:" were taken for a relative file name, the file would appear in the working
    // directory. Moving into an empty folder first makes such a file visible to the is_empty
    // check.
    std::filesystem::current_path(dir.Path());
    {
        StoredSettings store(":memory:");
        store.SetInt("Gold", 1);
        EXPECT_EQ(store.GetInt("Gold"), 1);
        EXPECT_TRUE(store.MovedAsideFile().empty());
    }
    // A second in-memory store starts empty and shares nothing with the first, hence the default
    // of -1.
    EXPECT_EQ(StoredSettings(":memory:").GetInt("Gold", -1), -1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    // This must happen before dir is destroyed, or later tests would run in a deleted folder. The
    // checks above are EXPECT and not ASSERT, so a failed one still gets here.
    std::filesystem::current_path(previous);
}

// A value written by something else (an older build, a hand edit) that does not fit an int is not
// silently truncated: the default comes back and one line names the key and the file.
TEST(StoredSettingsValues, OutOfRangeStoredIntegerGivesDefaultAndOneLine) {
    TempDir dir;
    const auto file = dir / "settings.db";
    { StoredSettings(file).SetInt("Gold", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value is 2 to the power 40, far above the largest 32-bit int, 2147483647. Cut to its low
    // 32 bits it would read as 0, which the default of 5 below tells apart.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 1099511627776 WHERE key = 'Gold'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    StoredSettings store(file);
    // Capturing starts once the store is open, so the single line counted below comes from GetInt.
    LogCapture capture;
    EXPECT_EQ(store.GetInt("Gold", 5), 5);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("\"Gold\""));
    EXPECT_TRUE(capture.Contains(file.string()));
    // Nothing stored is lost: the value is still there for whoever can read it.
    EXPECT_TRUE(store.HasKey("Gold"));
}

TEST(StoredSettingsCurrent, ThrowsWithoutCurrentAndForgetsDestroyedStore) {
    // Clears whatever an earlier test in the same process may have left as current.
    StoredSettings::SetCurrent(nullptr);
    EXPECT_THROW(StoredSettings::Current(), std::logic_error);
    EXPECT_EQ(StoredSettings::CurrentOrNull(), nullptr);
    {
        StoredSettings store(":memory:");
        StoredSettings::SetCurrent(&store);
        StoredSettings::Current().SetInt("Gold", 8);
        EXPECT_EQ(store.GetInt("Gold"), 8);
        EXPECT_EQ(StoredSettings::CurrentOrNull(), &store);
    }
    // Nothing called SetCurrent(nullptr) here: the end of the scope destroyed the store, and that
    // alone must clear the pointer to it.
    EXPECT_EQ(StoredSettings::CurrentOrNull(), nullptr);
    EXPECT_THROW(StoredSettings::Current(), std::logic_error);
}

// Puts both environment variables back after the test, since they belong to the whole process and
// later tests would see the changes.
class StoredSettingsDataDirectory : public testing::Test {
protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", _xdg);
        Save("HOME", _home);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", _xdg);
        Restore("HOME", _home);
    }

private:
    // An unset variable leaves the slot empty, while one set to "" stores an empty string, so
    // Restore can bring back either state. The text is copied because a later setenv may
    // invalidate the pointer from getenv.
    static void Save(const char* name, std::optional<std::string>& slot) {
        if (const char* value = std::getenv(name)) slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> _xdg, _home;
};

TEST_F(StoredSettingsDataDirectory, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"set", "/tmp/xdg-data", "/tmp/xdg-data/plugline"},
        {"set with trailing slash", "/tmp/xdg-data/", "/tmp/xdg-data/plugline"},
        {"empty", "", "/home/player/.local/share/plugline"},
        {"unset", std::nullopt, "/home/player/.local/share/plugline"},
        // A relative value would make the store depend on where the game was started.
        {"relative", "data", "/home/player/.local/share/plugline"},
    };
    // A fixed home folder makes the fallback path the same on every machine.
    setenv("HOME", "/home/player", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(StoredSettings::DefaultDataDirectory().lexically_normal(), c.expected);
    }
}

}  // namespace
