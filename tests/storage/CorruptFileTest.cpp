/*
 * Puts unusable files where a settings store is expected and checks that opening the store moves
 * them aside byte for byte, logs one line and leaves a working store at the old path. A table of
 * cases supplies the bad content: each entry creates it and returns the bytes that must survive,
 * which are compared after the move and again after a reopen. The other tests cover side files,
 * name clashes and a folder that takes no writes, where the store works without moving anything.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::StoredSettings;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

// The seed fixes the sequence, so the same count and seed give the same bytes again and a test can
// rebuild what it wrote instead of keeping it. The low eight bits of each draw become one byte.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// A real store with enough in it to span many pages.
std::string RealStoreBytes(const TempDir& dir) {
    const auto file = dir / "source.db";
    {
        // The inner scope closes the store before its file is read. The values alone take 300 *
        // 200 = 60000 bytes; key27, for example, holds 200 times 'b' because 27 % 26 is 1.
        StoredSettings store(file);
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    return ReadBytes(file);
}

// Returns void because gtest's ASSERT macros need that. sqlite3_open creates the file when there
// is none, so a case can start from an empty folder.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct BadFileCase {
    const char* name;
    // Puts the bad thing at `file`; returns the bytes that must survive at the moved-aside path (for a
    // directory: the bytes of the file inside it).
    std::function<std::string(const TempDir&, const fs::path& file)> make;
};

std::vector<BadFileCase> BadFileCases() {
    return {
        {"random bytes",
         [](const TempDir&, const fs::path& file) {
             auto bytes = RandomBytes(8192, 7);
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"plain text",
         [](const TempDir&, const fs::path& file) {
             std::string bytes = "Gold=100\nStage=3\n";
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"real store cut in half",
         [](const TempDir& dir, const fs::path& file) {
             auto bytes = RealStoreBytes(dir);
             bytes.resize(bytes.size() / 2);
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"real store cut inside its header",
         [](const TempDir& dir, const fs::path& file) {
             // SQLite's file header takes 100 bytes, so a file of 60 ends inside it.
             auto bytes = RealStoreBytes(dir).substr(0, 60);
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"real store with a damaged page",
         [](const TempDir& dir, const fs::path& file) {
             // Bytes 4104 to 4495 get overwritten. The file header lies in the first page and
             // stays intact, so the start of the file gives no sign of the damage.
             auto bytes = RealStoreBytes(dir);
             // Scribble over the second page, which holds part of the settings table.
             for (size_t i = 4096 + 8; i < 4096 + 400 && i < bytes.size(); ++i) bytes[i] = '\x5a';
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"database of something else",
         [](const TempDir&, const fs::path& file) {
             RunSql(file,
                    "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
             return ReadBytes(file);
         }},
        {"settings table of another layout",
         [](const TempDir&, const fs::path& file) {
             // The table name is the one a store uses but the columns are not, so finding the name
             // alone must not be enough to accept the file.
             RunSql(file, "CREATE TABLE settings (name TEXT); PRAGMA user_version = 1;");
             return ReadBytes(file);
         }},
        {"settings table with a column of its own that refuses our writes",
         [](const TempDir&, const fs::path& file) {
             RunSql(
                 file,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEG, R NOT NULL, value) "
                 "WITHOUT ROWID; INSERT INTO settings VALUES ('Stage', 0, 1, 12); PRAGMA user_version = 1;");
             return ReadBytes(file);
         }},
        {"newer layout version",
         [](const TempDir&, const fs::path& file) {
             { StoredSettings(file).SetInt("Gold", 5); }
             // The temporary store above is gone by the end of its block, so the version is
             // changed in a closed file that holds Gold = 5.
             RunSql(file, "PRAGMA user_version = 9;");
             return ReadBytes(file);
         }},
        {"directory in the way",
         [](const TempDir&, const fs::path& file) {
             fs::create_directory(file);
             WriteBytes(file / "inside.txt", "keep me");
             return std::string("keep me");
         }},
    };
}

// The directory case returns the content of its inner file, so one comparison serves files and
// directories alike.
std::string KeptBytes(const fs::path& aside) {
    return fs::is_directory(aside) ? ReadBytes(aside / "inside.txt") : ReadBytes(aside);
}

TEST(StoredSettingsBadFile, IsMovedAsideKeptLoggedOnceAndReplacedByAWorkingStore) {
    for (const auto& c : BadFileCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "settings.db";
        const std::string original = c.make(dir, file);

        // Starts after the case is made, since making some cases opens stores too; only the lines
        // of the opening under test are to be counted.
        LogCapture capture;
        fs::path aside;
        {
            StoredSettings store(file);
            aside = store.MovedAsideFile();
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(aside.parent_path(), file.parent_path());
            EXPECT_EQ(aside.filename().string().rfind("settings.db.corrupt-", 0), 0u) << aside;
            EXPECT_TRUE(KeptBytes(aside) == original) << "moved-aside bytes differ from the original";

            ASSERT_EQ(capture.Lines().size(), 1u);
            const auto& line = capture.Lines()[0];
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            EXPECT_NE(line.find("\"" + file.string() + "\""), std::string::npos) << line;
            EXPECT_NE(line.find("\"" + aside.string() + "\""), std::string::npos) << line;

            // The newer layout case had stored Gold = 5, so this also shows that no value is
            // carried over from the bad file.
            EXPECT_FALSE(store.HasKey("Gold"));
            store.SetInt("Gold", 12);
            store.SetString("SelectedCableSkin", "Blue");
            EXPECT_EQ(store.GetInt("Gold"), 12);
        }
        // The new store is a real file: it lasts, and opening it again finds nothing wrong.
        capture.Clear();
        StoredSettings reopened(file);
        EXPECT_TRUE(reopened.MovedAsideFile().empty());
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_EQ(reopened.GetInt("Gold"), 12);
        EXPECT_EQ(reopened.GetString("SelectedCableSkin"), "Blue");
        EXPECT_TRUE(KeptBytes(aside) == original) << "moved-aside bytes differ from the original";
    }
}

// The journal files belong to the bad file: left behind, SQLite could replay them into the new store.
TEST(StoredSettingsBadFile, SideFilesTravelWithIt) {
    TempDir dir;
    const auto file = dir / "settings.db";
    const auto mainBytes = RandomBytes(4096, 1);
    const auto walBytes = RandomBytes(5000, 2);
    const auto shmBytes = RandomBytes(32768, 3);
    WriteBytes(file, mainBytes);
    WriteBytes(dir / "settings.db-wal", walBytes);
    WriteBytes(dir / "settings.db-shm", shmBytes);

    StoredSettings store(file);
    const auto aside = store.MovedAsideFile();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(ReadBytes(aside) == mainBytes);
    // The suffix follows the whole new name, because SQLite finds side files by adding it to the
    // name of the main file.
    EXPECT_TRUE(ReadBytes(fs::path(aside.string() + "-wal")) == walBytes);
    EXPECT_TRUE(ReadBytes(fs::path(aside.string() + "-shm")) == shmBytes);
    store.SetInt("Stage", 2);
    EXPECT_EQ(store.GetInt("Stage"), 2);
}

// Gives local time to the second in the form 20260101-120000: fifteen characters and the ending
// null, which fit the buffer.
std::string StampAt(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST(StoredSettingsBadFile, NeverOverwritesAnEarlierMovedAsideFile) {
    TempDir dir;
    const auto file = dir / "settings.db";
    // Whatever already carries the names this second (or the next) would get stays untouched.
    const std::time_t now = std::time(nullptr);
    // Two seconds are covered because the clock may tick between this point and the first opening.
    const fs::path taken[] = {dir / ("settings.db.corrupt-" + StampAt(now)),
                              dir / ("settings.db.corrupt-" + StampAt(now + 1))};
    for (const auto& path : taken) WriteBytes(path, "earlier");

    std::vector<fs::path> asides;
    // Each round writes a new bad file over the store the round before left at the same path; that
    // store is closed when its round ends.
    for (unsigned round = 0; round < 3; ++round) {
        const auto bytes = RandomBytes(1000, 10 + round);
        WriteBytes(file, bytes);
        StoredSettings store(file);
        ASSERT_FALSE(store.MovedAsideFile().empty());
        EXPECT_TRUE(ReadBytes(store.MovedAsideFile()) == bytes);
        asides.push_back(store.MovedAsideFile());
    }
    for (const auto& path : taken) EXPECT_EQ(ReadBytes(path), "earlier") << path;
    for (size_t i = 0; i < asides.size(); ++i) {
        for (const auto& path : taken) EXPECT_NE(asides[i], path);
        for (size_t j = i + 1; j < asides.size(); ++j) EXPECT_NE(asides[i], asides[j]);
        // Seeds 10, 11 and 12 rebuild the bytes of the three rounds, which shows that no later
        // move replaced an earlier file.
        EXPECT_TRUE(ReadBytes(asides[i]) == RandomBytes(1000, 10 + static_cast<unsigned>(i))) << asides[i];
    }
}

// When the bad file cannot be moved, it is left exactly as it was and the game still gets a store.
TEST(StoredSettingsBadFile, UnmovableFileIsLeftAloneAndTheStoreRunsInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write into a read-only directory";
    TempDir dir;
    const auto locked = dir.Path() / "locked";
    fs::create_directory(locked);
    const auto file = locked / "settings.db";
    const auto bytes = RandomBytes(2048, 5);
    WriteBytes(file, bytes);
    // Without write permission on the folder no entry in it can be renamed or created, though the
    // file itself can still be read.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

    LogCapture capture;
    {
        StoredSettings store(file);
        EXPECT_TRUE(store.MovedAsideFile().empty());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(file.string()));
        store.SetInt("Gold", 3);
        EXPECT_EQ(store.GetInt("Gold"), 3);
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(ReadBytes(file) == bytes);
    // One entry means that neither a moved-aside copy nor a side file was left next to the bad
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

}  // namespace
