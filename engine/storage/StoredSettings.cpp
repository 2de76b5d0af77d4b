#include "engine/storage/StoredSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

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
    ("INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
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
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& why,
                                               std::string_view label = "corrupt") {
    const std::string base = file.string() + "." + std::string(label) + "-" + TimeStamp();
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

std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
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
// aside); Unavailable means the file may be fine but cannot be reached now (it is left alone);
// ReadOnly means the store was read and checked but refuses writes (it is read, and left alone).
enum class OpenOutcome { Ok, Damaged, Unavailable, ReadOnly };

// Only what says the bytes themselves are wrong counts as damage. Input/output errors, a full disk,
// missing permissions and read-only files say nothing about the store, and moving it aside for them
// would hide the player's progress.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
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
// With `checkOnly` the file is opened for reading and nothing else happens once it has passed.
// With `immutable` (and `checkOnly`) the file is read as it lies, taking no locks and making no side
// files: for a store on a full disk or a read-only folder.
OpenOutcome OpenAndCheck(const std::filesystem::path& file, sqlite3** db, std::string& why,
                         bool checkOnly = false, bool immutable = false) {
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

    const int flags = checkOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = immutable ? sqlite3_open_v2(ImmutableUri(file).c_str(), db,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                         : sqlite3_open_v2(file.c_str(), db, flags, nullptr);
    if (code != SQLITE_OK) {
        why = *db ? sqlite3_errmsg(*db) : sqlite3_errstr(code);
        return IsDamage(code) && Exists(file) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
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
        return IsDamage(failCode) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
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
        // Statements prepare against extra columns too, but a column we do not fill (say one declared
        // NOT NULL) would refuse every write: the table must have exactly our three columns.
        sqlite3_stmt* shape = nullptr;
        code = sqlite3_prepare_v2(*db, "SELECT group_concat(name, ',') FROM pragma_table_info('settings')",
                                  -1, &shape, nullptr);
        if (code != SQLITE_OK) return fail(code);
        std::string columns;
        code = sqlite3_step(shape);
        if (code == SQLITE_ROW && sqlite3_column_text(shape, 0))
            columns = reinterpret_cast<const char*>(sqlite3_column_text(shape, 0));
        sqlite3_finalize(shape);
        if (code != SQLITE_ROW) return fail(code);
        if (columns != "key,kind,value") {
            why = "unexpected settings layout: columns " + columns;
            return OpenOutcome::Damaged;
        }
    }
    if (checkOnly) return fresh ? OpenOutcome::Unavailable : OpenOutcome::Ok;
    if (sqlite3_db_readonly(*db, "main") == 1) {
        why = "it cannot be written";
        // A read-only file that is not a store yet holds nothing to read.
        return fresh ? OpenOutcome::Unavailable : OpenOutcome::ReadOnly;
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

namespace {

// Kept in stores this code makes to replace one it moved aside, so that the one moved aside can be
// given back when it turns out to be fine after all.
constexpr const char* kInfoLayout =
    "CREATE TABLE IF NOT EXISTS store_info (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

std::string ReplacedFileName(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    std::string name;
    if (sqlite3_prepare_v2(db, "SELECT value FROM store_info WHERE key = 'replaces'", -1, &query, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(query, 0);
        if (text) name = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(query);
    return name;
}

bool HoldsNoSettings(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        empty = sqlite3_column_int(query, 0) == 0;
    sqlite3_finalize(query);
    return empty;
}

// Files moved aside from `file`, newest first (a few at most: older ones are older still).
std::vector<std::filesystem::path> MovedAsideFiles(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + ".corrupt-";
    const auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(error)) continue;
        bool side = false;
        for (const char* suffix : kSideSuffixes) side = side || name.ends_with(suffix);
        if (!side) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end(), std::greater<>());
    if (found.size() > 4) found.resize(4);
    return found;
}

// Puts a moved-aside file and its side files back under `file`, which must be free.
bool MoveBack(const std::filesystem::path& aside, const std::filesystem::path& file, std::string& why) {
    if (!RenameNoReplace(aside, file, why)) return false;
    for (const char* suffix : kSideSuffixes) {
        auto side = WithSuffix(aside, suffix);
        if (Exists(side) && !RenameNoReplace(side, WithSuffix(file, suffix), why)) return false;
    }
    return true;
}

bool HoldsNothing(const std::filesystem::path& file) {
    std::error_code error;
    if (!Exists(file)) return true;
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 &&
           !error;
}

}  // namespace

StoredSettings::StoredSettings(const std::filesystem::path& file) : _file(file) {
    if (_file == ":memory:") {
        _memoryByChoice = true;
        _writesReachFile = true;
    } else {
        Open();
    }
    if (!_db) {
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

bool StoredSettings::OpenWritable(std::string& why) {
    std::error_code error;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), error);
        if (error || !std::filesystem::is_directory(_file.parent_path())) {
            why = "its folder " + Quoted(_file.parent_path()) + " cannot be made: " +
                  (error ? error.message() : std::string("something else is in the way"));
            _lastOutcome = static_cast<int>(OpenOutcome::Unavailable);
            return false;
        }
    }
    sqlite3* db = nullptr;
    OpenOutcome outcome = OpenAndCheck(_file, &db, why);
    auto statements = std::make_unique<Statements>();
    if (outcome == OpenOutcome::Ok || outcome == OpenOutcome::ReadOnly) {
        if (auto prepareError = statements->Prepare(db)) {
            why = "unexpected settings layout: " + *prepareError;
            outcome = OpenOutcome::Damaged;
        }
    }
    _lastOutcome = static_cast<int>(outcome);
    if (outcome != OpenOutcome::Ok && outcome != OpenOutcome::ReadOnly) {
        statements.reset();
        if (db) sqlite3_close_v2(db);
        return false;
    }
    Close();
    _db = db;
    _statements = std::move(statements);
    if (outcome == OpenOutcome::Ok) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    _writesReachFile = outcome == OpenOutcome::Ok;
    return _writesReachFile;
}

bool StoredSettings::OpenForReading(bool& sawAll) {
    sqlite3* db = nullptr;
    auto statements = std::make_unique<Statements>();
    auto attempt = [&](bool immutable) {
        std::string why;
        bool opened = OpenAndCheck(_file, &db, why, /*checkOnly=*/true, immutable) == OpenOutcome::Ok;
        if (opened && statements->Prepare(db)) opened = false;
        if (!opened) {
            statements = std::make_unique<Statements>();
            if (db) sqlite3_close_v2(db);
            db = nullptr;
        }
        return opened;
    };
    // Read as it lies, a store sees nothing of a journal beside it: what the journal holds is not seen,
    // and such a store is not written again in this run, so that nothing written later buries it.
    sawAll = true;
    if (!attempt(false)) {
        std::error_code error;
        const auto wal = WithSuffix(_file, "-wal");
        sawAll =
            !(std::filesystem::is_regular_file(wal, error) && std::filesystem::file_size(wal, error) > 0);
        if (!attempt(true)) return false;
    }
    Close();
    _db = db;
    _statements = std::move(statements);
    _writesReachFile = false;
    return true;
}

void StoredSettings::Open() {
    const bool heldNothing = HoldsNothing(_file);
    std::string why;
    if (OpenWritable(why)) {
        OfferBackMovedAside();
        return;
    }
    const auto outcome = static_cast<OpenOutcome>(_lastOutcome);
    if (outcome == OpenOutcome::ReadOnly) {
        // Everything can be read; what the player does now waits until the file takes writes again.
        _canRetry = true;
        ReportWriteFailure(why);
        return;
    }
    if (outcome == OpenOutcome::Unavailable) {
        // Nothing is wrong with the file as far as anyone can tell: it is left exactly as it is, and
        // what of it can be read is played from.
        bool sawAll = false;
        if (!heldNothing && OpenForReading(sawAll)) {
            _canRetry = sawAll;
            ReportWriteFailure(why);
            return;
        }
        // A store that could not be read must not be written over with this run's fresh start; one
        // that never existed can be made later.
        _canRetry = heldNothing;
        _writeFailureReported = true;
        Log::Error("Progress cannot be saved: stored settings " + Quoted(_file) + " could not be opened (" +
                   why + "); it is left as it is and settings are kept in memory" +
                   (_canRetry ? ", trying again later" : " for this run only"));
        return;
    }

    std::string moveError;
    auto aside = MoveAside(_file, moveError);
    if (!aside) {
        _writeFailureReported = true;
        Log::Error("Stored settings " + Quoted(_file) + " could not be used (" + why +
                   ") and could not be moved aside (" + moveError +
                   "); it is left as it is and settings are kept in memory for this run only");
        return;
    }
    _movedAside = *aside;

    std::string retryWhy;
    if (OpenWritable(retryWhy)) {
        const std::string mark = std::string(kInfoLayout) +
                                 "INSERT OR REPLACE INTO store_info (key, value) VALUES ('replaces', '" +
                                 _movedAside.filename().string() + "');";
        // Without the mark the store still works; only the automatic give-back is lost.
        if (_movedAside.filename().string().find('\'') == std::string::npos)
            sqlite3_exec(_db, mark.c_str(), nullptr, nullptr, nullptr);
        Log::Warning("Stored settings " + Quoted(_file) + " could not be used (" + why + "); moved it to " +
                     Quoted(_movedAside) + " and started empty");
        return;
    }
    Close();
    _writesReachFile = false;
    _writeFailureReported = true;
    Log::Error("Stored settings " + Quoted(_file) + " could not be used (" + why + "); moved it to " +
               Quoted(_movedAside) + ", but a new store could not be created there either (" + retryWhy +
               "); settings are kept in memory for this run only");
}

void StoredSettings::OfferBackMovedAside() {
    const std::string replaced = ReplacedFileName(_db);
    const bool empty = HoldsNoSettings(_db);
    for (const auto& aside : MovedAsideFiles(_file)) {
        sqlite3* probe = nullptr;
        std::string why;
        const bool clean = OpenAndCheck(aside, &probe, why, /*checkOnly=*/true) == OpenOutcome::Ok;
        if (probe) sqlite3_close_v2(probe);
        if (!clean) continue;
        if (!empty && aside.filename().string() != replaced) {
            Log::Warning("Stored settings " + Quoted(_file) + ": the store moved aside earlier as " +
                         Quoted(aside) +
                         " opens cleanly; it is kept there, as the store in use has settings of its own");
            return;
        }
        Close();
        std::string moveWhy;
        auto current = MoveAside(_file, moveWhy, "replaced");
        bool restored = current && MoveBack(aside, _file, moveWhy);
        if (current && !restored && !Exists(_file)) MoveBack(*current, _file, why);
        std::string openWhy;
        if (!OpenWritable(openWhy)) {
            _writesReachFile = false;
            Log::Error("Stored settings " + Quoted(_file) + " could not be opened again after giving back " +
                       Quoted(aside) + " (" + openWhy + "); settings are kept in memory for this run only");
            Close();
            return;
        }
        if (restored)
            Log::Warning("Stored settings " + Quoted(_file) +
                         ": gave back the store moved aside earlier as " + Quoted(aside) +
                         " (it opens cleanly now); the store used since then is kept as " + Quoted(*current));
        else
            Log::Warning("Stored settings " + Quoted(_file) + ": the store moved aside earlier as " +
                         Quoted(aside) + " opens cleanly but could not be given back (" + moveWhy + ")");
        return;
    }
}

void StoredSettings::Close() {
    _statements.reset();
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void StoredSettings::ReportWriteFailure(const std::string& why) {
    if (_writeFailureReported) return;
    _writeFailureReported = true;
    Log::Error("Progress cannot be saved: stored settings " + Quoted(_file) + " cannot be written (" + why +
               "); the game goes on from what it could read and tries again later");
}

bool StoredSettings::RetryWrites() {
    if (_memoryByChoice) return true;
    if (!_writesReachFile) {
        std::string why;
        if (!_canRetry || !OpenWritable(why)) return false;
    }
    Flush();
    const bool done = _pending.empty() && !_pendingClearAll;
    // The file takes writes again, even with nothing waiting for it.
    if (done) _writeFailureReported = false;
    return done;
}

bool StoredSettings::Saving() const {
    return _writesReachFile && _pending.empty() && !_pendingClearAll;
}

void StoredSettings::Put(std::string_view key, PendingValue value) {
    auto it = _pending.find(key);
    if (it == _pending.end())
        _pending.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    Flush();
}

void StoredSettings::Flush() {
    if (_pending.empty() && !_pendingClearAll) return;
    if (!_writesReachFile) {
        ReportWriteFailure("it is not open for writing");
        return;
    }
    // Everything that waits goes in one transaction: all of it lands, or none of it.
    bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && _pendingClearAll) {
        StatementUse use(_statements->removeAll);
        ok = sqlite3_step(_statements->removeAll) == SQLITE_DONE;
    }
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
        const PendingValue& value = it->second;
        sqlite3_stmt* statement =
            value.kind == PendingValue::Deleted ? _statements->remove : _statements->set;
        StatementUse use(statement);
        BindText(statement, 1, it->first);
        if (value.kind == PendingValue::Int) {
            sqlite3_bind_int(statement, 2, kIntKind);
            sqlite3_bind_int64(statement, 3, value.number);
        } else if (value.kind == PendingValue::Text) {
            sqlite3_bind_int(statement, 2, kTextKind);
            BindText(statement, 3, value.text);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    ok = ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        const std::string why = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        ReportWriteFailure(why);
        return;
    }
    _pending.clear();
    _pendingClearAll = false;
    _writeFailureReported = false;
}

const StoredSettings::PendingValue* StoredSettings::Waiting(std::string_view key) const {
    auto it = _pending.find(key);
    return it == _pending.end() ? nullptr : &it->second;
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
    if (const PendingValue* waiting = Waiting(key)) {
        if (waiting->kind != PendingValue::Int || waiting->number < INT_MIN || waiting->number > INT_MAX)
            return defaultValue;
        return static_cast<int>(waiting->number);
    }
    if (_pendingClearAll) return defaultValue;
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
    Put(key, PendingValue{PendingValue::Int, value, {}});
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const PendingValue* waiting = Waiting(key))
        return waiting->kind == PendingValue::Text ? waiting->text : std::string(defaultValue);
    if (_pendingClearAll) return std::string(defaultValue);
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
    Put(key, PendingValue{PendingValue::Text, 0, std::string(value)});
}

bool StoredSettings::HasKey(std::string_view key) const {
    if (const PendingValue* waiting = Waiting(key)) return waiting->kind != PendingValue::Deleted;
    if (_pendingClearAll) return false;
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
    Put(key, PendingValue{PendingValue::Deleted, 0, {}});
}

void StoredSettings::DeleteAll() {
    _pending.clear();
    _pendingClearAll = true;
    Flush();
}

std::filesystem::path StoredSettings::DefaultDataDirectory() {
    // Relative values are ignored, as the base-directory convention asks: they would make the store
    // depend on where the game was started from. Without any home there is no directory at all.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "plugline";
    const char* home = std::getenv("HOME");
    std::filesystem::path homeDir;
    if (home && *home && std::filesystem::path(home).is_absolute()) {
        homeDir = home;
    } else if (const passwd* entry = getpwuid(getuid());
               entry && entry->pw_dir && std::filesystem::path(entry->pw_dir).is_absolute()) {
        homeDir = entry->pw_dir;
    } else {
        return {};
    }
    return homeDir / ".local" / "share" / "plugline";
}

}  // namespace engine
