#pragma once
// The persistent key-value store of integers and texts, on SQLite. Every write is committed at once
// in its own transaction, so a kill at any moment loses nothing already written. Reading a key stored
// as the other kind returns the default.
//
// A write the file refuses (full disk, input/output error, read-only file) is kept in memory, read
// back from there, and written with the next write or RetryWrites(); the failure is logged once until
// a write lands again. Only a file that is plainly not a store of ours is ever moved aside.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoredSettings {
public:
    // Opens or creates the store. A file that is not a store (not a database, damaged, another
    // layout) is moved aside (kept next to it, never deleted), one line is logged, and the store starts
    // empty. A file that cannot be opened, read or written now is left as it is: what can be read is
    // played from, or the store starts empty in memory. A store moved aside earlier that opens cleanly
    // now is given back when the one in use is its own replacement or holds nothing. ":memory:" keeps
    // nothing.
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

    // Tries again to write what the file refused; true when nothing waits any more.
    bool RetryWrites();
    // Whether everything set so far has reached the file.
    bool Saving() const;
    // Whether the player should be told that progress cannot be saved: writing failed and nothing has
    // landed since, or there is nowhere to save to (see NowhereToSave).
    bool CannotSave() const { return _writeFailureReported || _nowhereToSave; }
    // The game has no data directory: this in-memory store stands in for one it should have had.
    void NowhereToSave() { _nowhereToSave = true; }

    // The game's data directory: $XDG_DATA_HOME/plugline, else ~/.local/share/plugline (HOME, else the
    // user's home directory); empty when there is no absolute one to be had.
    static std::filesystem::path DefaultDataDirectory();

private:
    struct Statements;
    struct PendingValue {
        enum Kind { Int, Text, Deleted } kind;
        long long number = 0;
        std::string text;
    };
    void Open();
    bool OpenWritable(std::string& why);
    bool OpenForReading(bool& sawAll);
    void OfferBackMovedAside();
    void Close();
    void Put(std::string_view key, PendingValue value);
    void Flush();
    void ReportWriteFailure(const std::string& why);
    const PendingValue* Waiting(std::string_view key) const;

    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    // Writes the file has not taken yet, newest value per key; DeleteAll drops the file's keys too.
    std::map<std::string, PendingValue, std::less<>> _pending;
    bool _pendingClearAll = false;
    bool _memoryByChoice = false;
    bool _writesReachFile = false;
    // Whether the file may be opened for writing later: it was read, or held nothing to lose.
    bool _canRetry = false;
    bool _writeFailureReported = false;
    bool _nowhereToSave = false;
    int _lastOutcome = 0;
};

}  // namespace engine
