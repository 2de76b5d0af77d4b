#include "engine/storage/StoredSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Layout version kept in PRAGMA user_version; a file with any other version is not ours to guess at.
constexpr int kLayoutVersion = 1;

// `value` is declared without a type on purpose: no affinity, so a text such as "12" stays a text and an
// integer stays an integer. `kind` says which of the two the key holds.
constexpr const char* kCreateLayout =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

constexpr int kIntKind = 0;
constexpr int kTextKind = 1;

// Side files SQLite keeps next to a database; they belong to it and travel with it when it is moved.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// In the order of the members of StoredSettings::Statements.
constexpr const char* kStatementSql[] = {
    "SELECT value FROM settings WHERE key = ?1 AND kind = 0",
    "SELECT value FROM settings WHERE key = ?1 AND kind = 1",
    "SELECT 1 FROM settings WHERE key = ?1",
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
};

StoredSettings* gCurrent = nullptr;

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found &&
           !error;
}

// Renames without ever replacing an existing target.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
#ifdef __linux__
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        why = std::strerror(errno);
        return false;
    }
    // The file system cannot do it atomically; the check below is as good as it gets there.
#endif
    if (Exists(to)) {
        why = "target exists";
        return false;
    }
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        why = error.message();
        return false;
    }
    return true;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves `file` and its side files to a name next to it that nothing uses yet. Returns the new name of
// the main file, or nothing (with `why`) if it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& why) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::filesystem::path target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        bool free = !Exists(target);
        for (const char* suffix : kSideSuffixes) free = free && !Exists(WithSuffix(target, suffix));
        if (!free) continue;
        if (!RenameNoReplace(file, target, why)) {
            if (Exists(target)) continue;  // taken between the check and the rename
            return std::nullopt;
        }
        for (const char* suffix : kSideSuffixes) {
            auto side = WithSuffix(file, suffix);
            if (!Exists(side)) continue;
            // A stale journal left next to a fresh store would be replayed into it, so this must succeed.
            if (!RenameNoReplace(side, WithSuffix(target, suffix), why)) {
                why = "moved the file to " + Quoted(target) + " but not " + Quoted(side) + ": " + why;
                return std::nullopt;
            }
        }
        return target;
    }
    why = "no free name next to it";
    return std::nullopt;
}

// Binds text without letting an empty view turn into SQL NULL (an empty view may have no data pointer).
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Resets a statement when a call is done with it, so no bound view outlives the call and no read
// transaction is left open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// What went wrong while opening: Damaged means the file itself is not a usable store (it is moved
// aside); Unavailable means the file may be fine but cannot be reached now (it is left alone).
enum class OpenOutcome { Ok, Damaged, Unavailable };

bool IsFileProblem(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct StoredSettings::Statements {
    sqlite3_stmt* getInt = nullptr;
    sqlite3_stmt* getText = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement : {getInt, getText, has, set, remove, removeAll})
            sqlite3_finalize(statement);
    }

    // Prepares every statement; on failure returns SQLite's message.
    std::optional<std::string> Prepare(sqlite3* db) {
        sqlite3_stmt** targets[] = {&getInt, &getText, &has, &set, &remove, &removeAll};
        for (size_t i = 0; i < std::size(targets); ++i) {
            if (sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, targets[i],
                                   nullptr) != SQLITE_OK)
                return std::string(sqlite3_errmsg(db));
        }
        return std::nullopt;
    }
};

namespace {

// Opens `file` on `*db` and checks it is a store this code can use. Nothing is written to the file
// before it has passed the checks, so a damaged file is moved aside exactly as it was found.
OpenOutcome OpenAndCheck(const std::filesystem::path& file, sqlite3** db, std::string& why) {
    // SQLite opens the side files before it reads the header (and drops a -wal next to an empty file),
    // so what is plainly not a store is turned away before SQLite sees it.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        why = "a directory is in the way";
        return OpenOutcome::Damaged;
    }
    if (std::filesystem::is_regular_file(file, error)) {
        const auto size = std::filesystem::file_size(file, error);
        if (!error && size == 0) {
            const auto wal = WithSuffix(file, "-wal");
            if (std::filesystem::is_regular_file(wal, error) && std::filesystem::file_size(wal, error) > 0 &&
                !error) {
                why = "an empty file beside a non-empty -wal journal";
                return OpenOutcome::Damaged;
            }
        } else if (!error) {
            static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
            char head[sizeof kMagic] = {};
            std::FILE* in = std::fopen(file.c_str(), "rb");
            if (in) {
                const size_t got = std::fread(head, 1, sizeof head, in);
                std::fclose(in);
                if (got != sizeof head || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
                    why = "file is not a database";
                    return OpenOutcome::Damaged;
                }
            }
        }
    }

    int code = sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        why = *db ? sqlite3_errmsg(*db) : sqlite3_errstr(code);
        return IsFileProblem(code) && Exists(file) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    }
    sqlite3_extended_result_codes(*db, 1);
    // Closing a connection to a WAL store checkpoints into the main file; not before the file is trusted.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another instance of the game may hold a write lock for a moment.
    sqlite3_busy_timeout(*db, 2000);

    auto fail = [&](int failCode) {
        why = sqlite3_errmsg(*db);
        if ((failCode & 0xff) == SQLITE_BUSY || (failCode & 0xff) == SQLITE_LOCKED) {
            why = "it is in use by another process (" + why + ")";
            return OpenOutcome::Unavailable;
        }
        return IsFileProblem(failCode) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    };

    // The integrity check reads every page, which also catches files that are not databases at all and
    // databases cut short.
    {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(*db, "PRAGMA quick_check(1)", -1, &check, nullptr);
        if (code != SQLITE_OK) return fail(code);
        code = sqlite3_step(check);
        std::string verdict;
        if (code == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        if (code != SQLITE_ROW) return fail(code);
        if (verdict != "ok") {
            // The verdict comes on several lines; the log gets one.
            for (size_t at = verdict.find('\n'); at != std::string::npos; at = verdict.find('\n', at))
                verdict.replace(at, 1, " ");
            why = "damaged: " + verdict;
            return OpenOutcome::Damaged;
        }
    }

    int version = -1;
    int objects = -1;
    {
        sqlite3_stmt* query = nullptr;
        code = sqlite3_prepare_v2(*db,
                                  "SELECT (SELECT user_version FROM pragma_user_version), "
                                  "(SELECT count(*) FROM sqlite_schema)",
                                  -1, &query, nullptr);
        if (code != SQLITE_OK) return fail(code);
        code = sqlite3_step(query);
        if (code == SQLITE_ROW) {
            version = sqlite3_column_int(query, 0);
            objects = sqlite3_column_int(query, 1);
        }
        sqlite3_finalize(query);
        if (code != SQLITE_ROW) return fail(code);
    }
    const bool fresh = version == 0 && objects == 0;
    if (!fresh && version != kLayoutVersion) {
        why = version == 0 ? "it is a database but not a settings store"
                           : "unknown settings layout version " + std::to_string(version);
        return OpenOutcome::Damaged;
    }
    // A table of the right name but another shape shows up here, while the file is still untouched.
    if (!fresh) {
        for (const char* sql : kStatementSql) {
            sqlite3_stmt* probe = nullptr;
            code = sqlite3_prepare_v2(*db, sql, -1, &probe, nullptr);
            sqlite3_finalize(probe);
            if (code != SQLITE_OK) {
                why = std::string("unexpected settings layout: ") + sqlite3_errmsg(*db);
                return OpenOutcome::Damaged;
            }
        }
    }
    if (sqlite3_db_readonly(*db, "main") == 1) {
        why = "it cannot be written";
        return OpenOutcome::Damaged;
    }

    // WAL: a commit is one append to the -wal file, done with write() before the call returns, so a
    // killed process loses nothing it had written. synchronous=NORMAL leaves out the fsync per commit
    // (a hitch on phone storage); only a power cut can then roll back the latest commits, and the file
    // stays consistent even then.
    code = sqlite3_exec(*db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr,
                        nullptr);
    if (code != SQLITE_OK) return fail(code);
    if (fresh) {
        code = sqlite3_exec(*db, (std::string("BEGIN IMMEDIATE;") + kCreateLayout + "COMMIT;").c_str(),
                            nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            OpenOutcome outcome = fail(code);
            sqlite3_exec(*db, "ROLLBACK", nullptr, nullptr, nullptr);
            return outcome;
        }
    }
    return OpenOutcome::Ok;
}

}  // namespace

StoredSettings::StoredSettings(const std::filesystem::path& file) : _file(file) {
    if (_file == ":memory:" || !Open()) {
        // Asked for, or the game must go on without its file: this run's settings live in memory.
        sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(_db, kCreateLayout, nullptr, nullptr, nullptr);
        _statements = std::make_unique<Statements>();
        if (auto error = _statements->Prepare(_db))
            throw std::runtime_error("Could not set up an in-memory settings store: " + *error);
    }
}

StoredSettings::~StoredSettings() {
    if (gCurrent == this) gCurrent = nullptr;
    Close();
}

bool StoredSettings::Open() {
    std::error_code error;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);

    std::string why;
    OpenOutcome outcome = OpenAndCheck(_file, &_db, why);
    if (outcome == OpenOutcome::Ok) {
        _statements = std::make_unique<Statements>();
        if (auto prepareError = _statements->Prepare(_db)) {
            why = "unexpected settings layout: " + *prepareError;
            outcome = OpenOutcome::Damaged;
        }
    }
    if (outcome == OpenOutcome::Ok) {
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return true;
    }
    Close();

    if (outcome == OpenOutcome::Unavailable) {
        Log::Error("Stored settings " + Quoted(_file) + " could not be opened (" + why +
                   "); settings are kept in memory for this run only");
        return false;
    }

    std::string moveError;
    auto aside = MoveAside(_file, moveError);
    if (!aside) {
        Log::Error("Stored settings " + Quoted(_file) + " could not be used (" + why +
                   ") and could not be moved aside (" + moveError +
                   "); it is left as it is and settings are kept in memory for this run only");
        return false;
    }
    _movedAside = *aside;

    std::string retryWhy;
    if (OpenAndCheck(_file, &_db, retryWhy) == OpenOutcome::Ok) {
        _statements = std::make_unique<Statements>();
        if (auto prepareError = _statements->Prepare(_db))
            retryWhy = *prepareError;
        else {
            sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            Log::Warning("Stored settings " + Quoted(_file) + " could not be used (" + why +
                         "); moved it to " + Quoted(_movedAside) + " and started empty");
            return true;
        }
    }
    Close();
    Log::Error("Stored settings " + Quoted(_file) + " could not be used (" + why + "); moved it to " +
               Quoted(_movedAside) + ", but a new store could not be created there either (" + retryWhy +
               "); settings are kept in memory for this run only");
    return false;
}

void StoredSettings::Close() {
    _statements.reset();
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

StoredSettings& StoredSettings::Current() {
    if (!gCurrent) throw std::logic_error("No stored settings are set as current");
    return *gCurrent;
}

StoredSettings* StoredSettings::CurrentOrNull() {
    return gCurrent;
}

void StoredSettings::SetCurrent(StoredSettings* settings) {
    gCurrent = settings;
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    sqlite3_stmt* statement = _statements->getInt;
    StatementUse use(statement);
    BindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return defaultValue;
    if (code != SQLITE_ROW) {
        Log::Error("Could not read " + Quoted(key) + " from stored settings " + Quoted(_file) + ": " +
                   sqlite3_errmsg(_db));
        return defaultValue;
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        Log::Warning("Stored setting " + Quoted(key) + " in " + Quoted(_file) +
                     " is marked as an integer but holds something else; using the default");
        return defaultValue;
    }
    sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    if (value < INT_MIN || value > INT_MAX) {
        Log::Warning("Stored setting " + Quoted(key) + " in " + Quoted(_file) + " holds " +
                     std::to_string(value) + ", out of the integer range; using the default");
        return defaultValue;
    }
    return static_cast<int>(value);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    sqlite3_stmt* statement = _statements->set;
    StatementUse use(statement);
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, kIntKind);
    sqlite3_bind_int64(statement, 3, value);
    if (sqlite3_step(statement) != SQLITE_DONE)
        Log::Error("Could not store " + Quoted(key) + " in stored settings " + Quoted(_file) + ": " +
                   sqlite3_errmsg(_db));
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* statement = _statements->getText;
    StatementUse use(statement);
    BindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return std::string(defaultValue);
    if (code != SQLITE_ROW) {
        Log::Error("Could not read " + Quoted(key) + " from stored settings " + Quoted(_file) + ": " +
                   sqlite3_errmsg(_db));
        return std::string(defaultValue);
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
        Log::Warning("Stored setting " + Quoted(key) + " in " + Quoted(_file) +
                     " is marked as a text but holds something else; using the default");
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = _statements->set;
    StatementUse use(statement);
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, kTextKind);
    BindText(statement, 3, value);
    if (sqlite3_step(statement) != SQLITE_DONE)
        Log::Error("Could not store " + Quoted(key) + " in stored settings " + Quoted(_file) + ": " +
                   sqlite3_errmsg(_db));
}

bool StoredSettings::HasKey(std::string_view key) const {
    sqlite3_stmt* statement = _statements->has;
    StatementUse use(statement);
    BindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Log::Error("Could not read " + Quoted(key) + " from stored settings " + Quoted(_file) + ": " +
                   sqlite3_errmsg(_db));
    return code == SQLITE_ROW;
}

void StoredSettings::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = _statements->remove;
    StatementUse use(statement);
    BindText(statement, 1, key);
    if (sqlite3_step(statement) != SQLITE_DONE)
        Log::Error("Could not delete " + Quoted(key) + " from stored settings " + Quoted(_file) + ": " +
                   sqlite3_errmsg(_db));
}

void StoredSettings::DeleteAll() {
    sqlite3_stmt* statement = _statements->removeAll;
    StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE)
        Log::Error("Could not clear stored settings " + Quoted(_file) + ": " + sqlite3_errmsg(_db));
}

std::filesystem::path StoredSettings::DefaultDataDirectory() {
    // Relative values are ignored, as the base-directory convention asks: they would make the store
    // depend on where the game was started from.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "plugline";
    const char* home = std::getenv("HOME");
    std::filesystem::path homeDir;
    if (home && *home) {
        homeDir = home;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        homeDir = entry->pw_dir;
    } else {
        homeDir = std::filesystem::current_path();
    }
    return homeDir / ".local" / "share" / "plugline";
}

}  // namespace engine
