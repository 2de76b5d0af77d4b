#pragma once
// The persistent key-value store of integers and texts, on SQLite. Every write is committed at once
// in its own transaction, so a kill at any moment loses nothing already written. Reading a key stored
// as the other kind returns the default.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoredSettings {
public:
    // Opens or creates the store. A file that is not a readable store is moved aside (kept next to
    // it, never deleted), one line is logged, and the store starts empty. ":memory:" keeps nothing.
    explicit StoredSettings(const std::filesystem::path& file);
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // The store the running game reads and writes (set by the Engine).
    static StoredSettings& Current();
    static StoredSettings* CurrentOrNull();
    static void SetCurrent(StoredSettings* settings);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return _file; }
    // Where a bad file was moved at open, or empty.
    const std::filesystem::path& MovedAsideFile() const { return _movedAside; }

    // The game's data directory: $XDG_DATA_HOME/plugline, else ~/.local/share/plugline.
    static std::filesystem::path DefaultDataDirectory();

private:
    struct Statements;
    bool Open();
    void Close();

    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
};

}  // namespace engine
