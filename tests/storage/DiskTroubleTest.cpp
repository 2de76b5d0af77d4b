// A full disk, a read-only store and an unusable folder say nothing about the store itself: it stays
// where it is, untouched, the game plays from what it could read, says once that progress cannot be
// saved, and writes what waited as soon as the file takes writes again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "tests/storage/ScratchFileSystem.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::StoredSettings;
using storage_test::ReadBytes;
using storage_test::ScratchFileSystem;
using storage_test::TempDir;
using storage_test::WriteBytes;

int FilesIn(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("filler", 0) != 0) ++count;
    return count;
}

bool AnyMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

void WriteProgress(const fs::path& file) {
    StoredSettings store(file);
    store.SetInt("Stage", 30);
    store.SetInt("Gold", 500);
    store.SetString("SelectedCableSkin", "Neon");
}

void ExpectProgress(const StoredSettings& store) {
    EXPECT_EQ(store.GetInt("Stage"), 30);
    EXPECT_EQ(store.GetInt("Gold"), 500);
    EXPECT_EQ(store.GetString("SelectedCableSkin"), "Neon");
}

TEST(StoredSettingsDiskTrouble, FullDiskAtStartKeepsTheStoreAndWritesOnceThereIsRoom) {
    ScratchFileSystem disk(512);
    if (!disk.Available()) GTEST_SKIP() << disk.Why();
    const auto file = disk / "settings.db";
    WriteProgress(file);
    disk.Fill();

    LogCapture capture;
    {
        StoredSettings store(file);
        EXPECT_TRUE(store.MovedAsideFile().empty());
        EXPECT_FALSE(AnyMovedAside(disk.Path()));
        ExpectProgress(store);
        // The session goes on: what is set is read back even though the file does not take it.
        for (int stage = 31; stage <= 36; ++stage) {
            store.SetInt("Stage", stage);
            store.SetString("Note" + std::to_string(stage), std::string(20000, 'n'));
        }
        EXPECT_EQ(store.GetInt("Stage"), 36);
        EXPECT_FALSE(store.Saving());
        EXPECT_EQ(capture.Count("Progress cannot be saved"), 1) << testing::PrintToString(capture.Lines());
        EXPECT_EQ(capture.Lines().size(), 1u) << testing::PrintToString(capture.Lines());
        EXPECT_TRUE(capture.Contains("\"" + file.string() + "\""));

        EXPECT_FALSE(store.RetryWrites());
        EXPECT_EQ(capture.Lines().size(), 1u) << "a failing write is reported once";
        EXPECT_TRUE(store.CannotSave());
        disk.Unfill();
        EXPECT_TRUE(store.RetryWrites());
        EXPECT_TRUE(store.Saving());
        EXPECT_FALSE(store.CannotSave());
    }
    StoredSettings reopened(file);
    EXPECT_EQ(reopened.GetInt("Stage"), 36);
    EXPECT_EQ(reopened.GetInt("Gold"), 500);
    EXPECT_EQ(reopened.GetString("Note33").size(), 20000u);
}

TEST(StoredSettingsDiskTrouble, DiskFillingDuringPlayIsReportedOnceUntilAWriteLandsAgain) {
    ScratchFileSystem disk(1024);
    if (!disk.Available()) GTEST_SKIP() << disk.Why();
    const auto file = disk / "settings.db";
    LogCapture capture;
    StoredSettings store(file);
    store.SetInt("Gold", 1);
    ASSERT_TRUE(store.Saving());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        capture.Clear();
        disk.Fill();
        for (int stage = 0; stage < 6; ++stage) {
            store.SetInt("Stage", stage + 10 * round);
            store.SetString("Board" + std::to_string(stage), std::string(30000, 'a' + stage));
        }
        EXPECT_FALSE(store.Saving());
        EXPECT_EQ(capture.Lines().size(), 1u) << testing::PrintToString(capture.Lines());
        EXPECT_EQ(store.GetInt("Stage"), 5 + 10 * round);
        EXPECT_EQ(store.GetString("Board4"), std::string(30000, 'e'));
        // Room again: the next write takes everything that waited with it.
        disk.Unfill();
        store.SetInt("Gold", 2 + round);
        EXPECT_TRUE(store.Saving());
        EXPECT_EQ(capture.Lines().size(), 1u);
        StoredSettings reader(file);
        EXPECT_EQ(reader.GetInt("Stage"), 5 + 10 * round);
        EXPECT_EQ(reader.GetString("Board5"), std::string(30000, 'f'));
        EXPECT_EQ(reader.GetInt("Gold"), 2 + round);
    }
}

// Root writes into read-only files, so there the store sits on a file system mounted read-only.
TEST(StoredSettingsDiskTrouble, ReadOnlyStoreIsReadLeftAsItIsAndWrittenWhenItTakesWritesAgain) {
    ScratchFileSystem disk(1024);
    const bool asRoot = geteuid() == 0;
    if (asRoot && !disk.Available())
        GTEST_SKIP() << "as root only a read-only mount makes a store read-only, and " << disk.Why();
    TempDir plain;
    const fs::path dir = asRoot ? disk.Path() : plain.Path();
    const auto file = dir / "settings.db";
    WriteProgress(file);
    const auto bytes = ReadBytes(file);
    if (asRoot)
        ASSERT_TRUE(disk.SetReadOnly(true));
    else
        fs::permissions(file, fs::perms::owner_read);

    LogCapture capture;
    {
        StoredSettings store(file);
        EXPECT_TRUE(store.MovedAsideFile().empty());
        ExpectProgress(store);
        store.SetInt("Stage", 31);
        store.DeleteKey("Gold");
        EXPECT_EQ(store.GetInt("Stage"), 31);
        EXPECT_FALSE(store.HasKey("Gold"));
        EXPECT_FALSE(store.Saving());
        EXPECT_EQ(capture.Lines().size(), 1u) << testing::PrintToString(capture.Lines());
        EXPECT_TRUE(capture.Contains("Progress cannot be saved"));
        EXPECT_EQ(ReadBytes(file), bytes);
        EXPECT_EQ(FilesIn(dir), 1);

        if (asRoot)
            ASSERT_TRUE(disk.SetReadOnly(false));
        else
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(store.RetryWrites());
    }
    StoredSettings reopened(file);
    EXPECT_EQ(reopened.GetInt("Stage"), 31);
    EXPECT_FALSE(reopened.HasKey("Gold"));
    EXPECT_EQ(reopened.GetString("SelectedCableSkin"), "Neon");
}

// A read-only store the player has not written to yet: the player is told it cannot be saved until
// it takes writes again, even with nothing waiting to be written.
TEST(StoredSettingsDiskTrouble, ReadOnlyStoreWithNothingWaitingIsUnsavableOnlyUntilItTakesWrites) {
    ScratchFileSystem disk(1024);
    if (!disk.Available()) GTEST_SKIP() << disk.Why();
    const auto file = disk / "settings.db";
    WriteProgress(file);
    ASSERT_TRUE(disk.SetReadOnly(true));
    LogCapture capture;
    StoredSettings store(file);
    ExpectProgress(store);
    EXPECT_TRUE(store.CannotSave());
    EXPECT_FALSE(store.RetryWrites());
    EXPECT_TRUE(store.CannotSave());
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_TRUE(store.RetryWrites());
    EXPECT_TRUE(store.Saving());
    EXPECT_FALSE(store.CannotSave());
    EXPECT_EQ(capture.Count("Progress cannot be saved"), 1);
}

// A data folder that cannot be made (a file in the way, or a path under a file) still gives the game
// a store: in memory, with one line naming the folder.
TEST(StoredSettingsDiskTrouble, UnusableFolderGivesAnInMemoryStoreAndOneLine) {
    TempDir dir;
    WriteBytes(dir / "file", "not a folder");
    for (const fs::path& file : {dir / "file" / "settings.db", dir / "file" / "deeper" / "settings.db"}) {
        SCOPED_TRACE(file.string());
        LogCapture capture;
        StoredSettings store(file);
        ASSERT_EQ(capture.Lines().size(), 1u) << testing::PrintToString(capture.Lines());
        EXPECT_TRUE(capture.Contains("\"" + file.parent_path().string() + "\"")) << capture.Lines()[0];
        EXPECT_TRUE(capture.Contains("Progress cannot be saved"));
        store.SetInt("Stage", 4);
        EXPECT_EQ(store.GetInt("Stage"), 4);
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(store.CannotSave());
        EXPECT_EQ(ReadBytes(dir / "file"), "not a folder");
    }
}

// Stores moved aside as damaged by mistake (by earlier versions, for a full disk or a read-only file)
// come back once they open cleanly.
TEST(StoredSettingsGiveBack, MovedAsideStoreThatOpensCleanlyComesBackWhenNothingIsLost) {
    struct Case {
        const char* name;
        bool emptyCurrent;  // false: the current store holds settings of its own
        bool replacement;   // the current store was made to replace the moved-aside one
        bool expectBack;
    };
    const Case cases[] = {
        {"no current store", true, false, true},
        {"empty current store", true, false, true},
        {"replacement made when it was moved aside", false, true, true},
        {"unrelated store with settings", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "settings.db";
        fs::path aside;
        if (c.replacement) {
            // Let the store move a bad file aside and make its replacement, then make the moved-aside file
            // good again (as a store that was only unreadable for a moment would be).
            WriteBytes(file, "not a store at all");
            {
                StoredSettings first(file);
                aside = first.MovedAsideFile();
                first.SetInt("Stage", 1);
            }
            fs::remove(aside);
            WriteProgress(aside);
        } else {
            // The current store is made first: opening it with the other one already there would give
            // that one back at once.
            if (!c.emptyCurrent)
                StoredSettings(file).SetInt("Stage", 2);
            else if (std::string(c.name) == "empty current store")
                StoredSettings{file};
            aside = dir / "settings.db.corrupt-20260101-120000";
            WriteProgress(aside);
        }
        const auto asideBytes = ReadBytes(aside);

        LogCapture capture;
        StoredSettings store(file);
        EXPECT_EQ(capture.Lines().size(), 1u) << testing::PrintToString(capture.Lines());
        EXPECT_TRUE(capture.Contains("\"" + aside.string() + "\""));
        if (c.expectBack) {
            ExpectProgress(store);
            EXPECT_FALSE(fs::exists(aside));
            store.SetInt("Gold", 501);
            EXPECT_TRUE(store.Saving());
        } else {
            EXPECT_EQ(store.GetInt("Stage"), 2);
            EXPECT_EQ(ReadBytes(aside), asideBytes);
        }
        // What was in use since is kept too.
        if (c.replacement) {
            bool kept = false;
            for (const auto& entry : fs::directory_iterator(dir.Path()))
                if (entry.path().filename().string().rfind("settings.db.replaced-", 0) == 0)
                    kept = StoredSettings(entry.path()).GetInt("Stage") == 1;
            EXPECT_TRUE(kept);
        }
    }
}

}  // namespace
