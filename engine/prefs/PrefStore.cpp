#include "engine/prefs/PrefStore.h"

#include "engine/math/FloatChars.h"
#include "engine/math/MathUtil.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <system_error>

namespace eng {

namespace {

// Marks a database as ours, so a foreign SQLite file given as --prefs is never mistaken for one.
constexpr int32_t kApplicationId = 0x544D5346;  // "TMSF"
// A file with any other version, older or newer, is treated as invalid and moved aside. Raising
// this number therefore sets existing saves aside unless openDatabase() also learns to convert
// them.
constexpr int32_t kSchemaVersion = 1;

// Short so that a command-line edit in progress can never stall a frame for long; a busy
// flush is simply tried again a second later.
constexpr int kBusyTimeoutMs = 250;

// Owns one prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLite reports success with a null statement for SQL that holds no command, so both are
    // checked; the query helpers turn that case into SQLITE_ERROR.
    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool isInvalidFileCode(int rc)
{
    // With extended codes on, the low byte still holds the primary code: SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int rc)
{
    // The connection's message describes its latest call, so this must run before anything else
    // uses db. Without a connection only the generic text for rc is available.
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
}

// Runs a statement that returns at most one row and reads its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out)
{
    Statement st(db, sql);
    if (!st.ok())
        return st.prepareResult() == SQLITE_OK ? SQLITE_ERROR : st.prepareResult();
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        out = text ? text : "";
        return SQLITE_OK;
    }
    // A query without rows is a success with an empty result, not an error.
    out.clear();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, int64_t& out)
{
    Statement st(db, sql);
    if (!st.ok())
        return st.prepareResult() == SQLITE_OK ? SQLITE_ERROR : st.prepareResult();
    const int rc = sqlite3_step(st.get());
    out = rc == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first bytes of every SQLite database file.
bool hasSqliteHeader(const std::string& path)
{
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    // A file shorter than the header is a store cut short, not another kind of file.
    return in.gcount() < std::streamsize(sizeof head) ? std::memcmp(head, kHeader, size_t(in.gcount())) == 0
                                                      : std::memcmp(head, kHeader, sizeof head) == 0;
}

// Why the store cannot be written here, or empty. access() also answers for a read-only mount,
// which even the superuser cannot write.
// Room for the shared-memory index (32 KiB) and a journal of a few saves.
constexpr uint64_t kMinFreeBytes = 128 * 1024;

std::string unwritableReason(const std::string& path, bool exists)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (::access(folder.c_str(), W_OK) != 0) {
        if (errno == EACCES || errno == EROFS || errno == EPERM)
            return "the folder '" + folder + "' is read-only";
        if (errno == ENOENT)
            return "there is no folder '" + folder + "'";
        return "the folder '" + folder + "': " + std::strerror(errno);
    }
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return "the file is read-only";
    // Opening for writing makes the journal files first; on a full disk that fails half way as an
    // I/O error, and the progress in the file would not even be read.
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && uint64_t(disk.f_bavail) * disk.f_frsize < kMinFreeBytes)
        return "the disk holding '" + folder + "' is full";
    return {};
}

// SQLite takes a name that starts with "file:" as a URI when URIs are enabled; a save data path
// is always a plain file name.
std::string plainFileName(const std::string& path)
{
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

std::string fileUri(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : plainFileName(path)) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

std::string timeStampForName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The result is eight date digits, a dash and six time digits, 15 characters plus the
    // terminator.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

// Returns string literals, which live for the whole program; Flush() relies on this when it binds
// the name without a copy.
const char* prefTypeName(PrefType type)
{
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "int";
}

// Matches exactly, including case. An unknown name gives nullopt, which makes loadRows() skip the
// row.
std::optional<PrefType> prefTypeFromName(std::string_view name)
{
    if (name == "int")
        return PrefType::Int;
    if (name == "float")
        return PrefType::Float;
    if (name == "string")
        return PrefType::String;
    return std::nullopt;
}

PrefStore::PrefStore() = default;

PrefStore::~PrefStore()
{
    Close();
}

bool PrefStore::Open(const std::string& path, PrefAccess access)
{
    Close();
    values_.clear();
    dirty_.clear();
    notice_.clear();
    movedAside_.clear();
    lastError_.clear();
    readOnly_ = false;
    problem_ = PrefOpenProblem::None;
    path_ = path;
    lastFlushTime_ = lastTickTime_;

    std::string reason;
    OpenOutcome outcome = openDatabase(path, access, reason);
    const bool movable = access == PrefAccess::Own || (access == PrefAccess::Given && outcome == OpenOutcome::Damaged);
    if ((outcome == OpenOutcome::Damaged || outcome == OpenOutcome::Foreign) && movable) {
        closeDatabase();
        values_.clear();
        if (moveAside(path, reason))
            outcome = openDatabase(path, access, reason);
        else
            reason = "the file was left where it is";
    }
    if (outcome == OpenOutcome::Ok)
        return true;

    closeDatabase();
    values_.clear();
    readOnly_ = false;
    std::string message;
    switch (outcome) {
    case OpenOutcome::InUse:
        problem_ = PrefOpenProblem::InUse;
        message = "Save data '" + path +
                  "' is in use by another Tessmoor that is running; close that one first. Nothing was read or changed.";
        break;
    case OpenOutcome::Damaged:
    case OpenOutcome::Foreign:
        problem_ = PrefOpenProblem::NotAStore;
        message = "'" + path + "' is not a save file (" + reason + "); it was left as it is.";
        break;
    default:
        problem_ = PrefOpenProblem::Unusable;
        message = "Cannot use save data '" + path + "': " + reason +
                  "; progress is kept in memory only and will not be saved.";
        break;
    }
    notice_ = notice_.empty() ? message : notice_ + " " + message;
    std::cerr << message << "\n";
    return false;
}

void PrefStore::Close()
{
    // Flush comes first because closeDatabase() drops the connection without writing pending keys.
    Flush();
    closeDatabase();
}

void PrefStore::closeDatabase()
{
    sqlite3_finalize(putStatement_);
    sqlite3_finalize(deleteStatement_);
    putStatement_ = deleteStatement_ = nullptr;
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    // After SQLite's own descriptor is gone: closing another descriptor of the file would drop
    // the POSIX locks SQLite holds on it.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

bool PrefStore::lock(const std::string& path, std::string& reason)
{
    lockFd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // flock and SQLite's fcntl locks are independent, and the kernel drops a flock with the
    // last descriptor of its holder, so a killed process never leaves the store locked.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        reason = errno == EWOULDBLOCK ? "" : std::strerror(errno);
        ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    return true;
}

PrefStore::OpenOutcome PrefStore::openDatabase(const std::string& path, PrefAccess access, std::string& reason)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool memory = path == ":memory:";
    bool exists = false;
    if (!memory) {
        struct stat st {};
        exists = ::stat(path.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) {
            reason = "it is a folder, not a file";
            return OpenOutcome::Unusable;
        }
        if (exists && !S_ISREG(st.st_mode)) {
            reason = "it is not a regular file";
            return OpenOutcome::Unusable;
        }
        if (exists && st.st_size > 0 && !hasSqliteHeader(path)) {
            reason = "it is not an SQLite database";
            return OpenOutcome::Foreign;
        }
        if (!exists && access == PrefAccess::Read) {
            reason = "no such file";
            return OpenOutcome::Unusable;
        }
        if (access == PrefAccess::Read)
            return openReadOnly(path, reason);
        if (std::string why = unwritableReason(path, exists); !why.empty()) {
            if (!exists) {
                reason = why;
                return OpenOutcome::Unusable;
            }
            const OpenOutcome outcome = openReadOnly(path, reason);
            if (outcome == OpenOutcome::Ok) {
                notice_ = "Save data '" + path + "' cannot be written (" + why +
                          "): progress is read from it, but nothing will be saved while this game runs.";
                std::cerr << notice_ << "\n";
            }
            return outcome;
        }
    }

    // A file the opener may not move aside is checked without writing first: opening a WAL
    // database for writing leaves -wal and -shm files beside it, which a refused file must not get.
    if (!memory && exists && access != PrefAccess::Own && fs::file_size(path, ec) > 0) {
        const OpenOutcome checked = openReadOnly(path, reason);
        closeDatabase();
        values_.clear();
        readOnly_ = false;
        if (checked == OpenOutcome::Damaged || checked == OpenOutcome::Foreign)
            return checked;
    }

    int rc = sqlite3_open_v2(memory ? path.c_str() : plainFileName(path).c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = describe(db_, rc);
        return isInvalidFileCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    // Before anything is read: a second game must neither load a store another one is writing
    // nor move it aside.
    if (!memory && !lock(path, reason))
        return reason.empty() ? OpenOutcome::InUse : OpenOutcome::Unusable;
    return checkAndLoad(reason);
}

PrefStore::OpenOutcome PrefStore::openReadOnly(const std::string& path, std::string& reason)
{
    // With no journal beside the file everything is in the file itself: read it as immutable,
    // which creates no -wal or -shm file (a read-only folder could not hold them, and a tool
    // that only looks must not leave them). With a journal, read through it.
    std::error_code ec;
    const bool journal = std::filesystem::exists(path + "-wal", ec);
    for (const char* mode : {journal ? "mode=ro" : "immutable=1", "immutable=1"}) {
        closeDatabase();
        values_.clear();
        const std::string uri = fileUri(path) + "?" + mode;
        int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            reason = describe(db_, rc);
            if (isInvalidFileCode(rc))
                return OpenOutcome::Damaged;
            continue;
        }
        readOnly_ = true;
        const OpenOutcome outcome = checkAndLoad(reason);
        if (outcome != OpenOutcome::Unusable)
            return outcome;
    }
    readOnly_ = false;
    return OpenOutcome::Unusable;
}

PrefStore::OpenOutcome PrefStore::checkAndLoad(std::string& reason)
{
    const auto fail = [&](int rc) {
        reason = describe(db_, rc);
        return isInvalidFileCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    };
    int rc = SQLITE_OK;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a journal found beside it
    // into it, nor delete that journal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Everything up to the schema check only reads, so a file that turns out to be bad is moved
    // aside with its bytes exactly as they were.
    std::string check;
    if ((rc = queryText(db_, "PRAGMA quick_check", check)) != SQLITE_OK)
        return fail(rc);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        reason = "integrity check failed: " + check;
        return OpenOutcome::Damaged;
    }

    int64_t appId = 0, version = 0, objects = 0;
    if ((rc = queryInt(db_, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = queryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = queryInt(db_, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return fail(rc);

    const bool fresh = appId == 0 && objects == 0;
    if (!fresh) {
        if (appId != kApplicationId) {
            reason = "another program's database, not a Tessmoor save file";
            return OpenOutcome::Foreign;
        }
        if (version != kSchemaVersion) {
            reason = "unsupported save format version " + std::to_string(version);
            return OpenOutcome::Damaged;
        }
        Statement cols(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        if (!cols.ok())
            return fail(cols.prepareResult());
        std::string names;
        while ((rc = sqlite3_step(cols.get())) == SQLITE_ROW)
            names += std::string(reinterpret_cast<const char*>(sqlite3_column_text(cols.get(), 0))) + ",";
        if (rc != SQLITE_DONE)
            return fail(rc);
        if (names != "key,type,value,") {
            reason = "its table of keys is missing or malformed";
            return OpenOutcome::Damaged;
        }
    }
    if (readOnly_) {
        // Nothing to set up and nothing to create: an empty file reads as an empty store.
        return fresh ? OpenOutcome::Ok : loadRows(reason);
    }

    // WAL with synchronous=NORMAL: a commit is complete once written, so killing the process
    // never loses a committed batch (only power loss can lose the last one).
    std::string mode;
    if ((rc = queryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    if (fresh) {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
            "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
            "COMMIT;";
        if ((rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            reason = describe(db_, rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return OpenOutcome::Unusable;
        }
    } else if (const OpenOutcome loaded = loadRows(reason); loaded != OpenOutcome::Ok) {
        return loaded;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Ok;
}

PrefStore::OpenOutcome PrefStore::loadRows(std::string& reason)
{
    Statement st(db_, "SELECT key, type, value FROM prefs");
    if (!st.ok()) {
        reason = describe(db_, st.prepareResult());
        return isInvalidFileCode(st.prepareResult()) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }

    int skipped = 0;
    std::string firstSkipped;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = st.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const auto type = prefTypeFromName(typeText ? typeText : "");
        const int column = sqlite3_column_type(row, 2);

        std::optional<Value> value;
        if (type == PrefType::Int && column == SQLITE_INTEGER) {
            const int64_t v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                value = static_cast<int32_t>(v);
        } else if (type == PrefType::Float && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (type == PrefType::Float && column == SQLITE_TEXT) {
            // NaN is kept as text because SQLite would turn it into NULL.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            const auto* end = text + sqlite3_column_bytes(row, 2);
            float v = 0;
            if (text && eng::fromChars(text, end, v).ptr == end)
                value = v;
        } else if (type == PrefType::String && column == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
        }

        if (value)
            values_.insert_or_assign(std::move(key), std::move(*value));
        else if (skipped++ == 0)
            firstSkipped = key;
    }
    if (rc != SQLITE_DONE) {
        reason = describe(db_, rc);
        values_.clear();
        return isInvalidFileCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    if (skipped > 0) {
        // The rows stay in the file untouched; a later write of the key replaces them.
        notice_ = "Save data '" + path_ + "': ignored " + std::to_string(skipped) +
                  " entr" + (skipped == 1 ? "y" : "ies") + " with an unreadable value (first: '" +
                  firstSkipped + "'); those keys read as their defaults.";
        std::cerr << notice_ << "\n";
    }
    return OpenOutcome::Ok;
}

bool PrefStore::moveAside(const std::string& path, const std::string& reason)
{
    namespace fs = std::filesystem;
    // Repeated moves within one second would share a name, so later ones get "-2", "-3" and so on.
    // A leftover "-wal" also counts as taken, since it would otherwise pair up with the moved
    // file.
    const std::string stem = path + ".corrupt-" + timeStampForName();
    std::string aside = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = stem + "-" + std::to_string(n);

    // The main file moves first; if that fails, its journals stay beside it and the caller gives
    // up on the path.
    fs::rename(path, aside, ec);
    if (ec) {
        notice_ = "Save data '" + path + "' is not a valid store (" + reason + ") and could not be moved to '" +
                  aside + "': " + ec.message() + ".";
        std::cerr << notice_ << "\n";
        return false;
    }
    // A journal left beside the bad file belongs to it: keep it with the file, and out of the way of
    // the new store, which would otherwise replay it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + suffix, ec))
            fs::rename(path + suffix, aside + suffix, ec);
    }
    movedAside_ = aside;
    notice_ = "Save data '" + path + "' is not a valid store (" + reason + "); moved it to '" + aside +
              "' and started with defaults.";
    std::cerr << notice_ << "\n";
    return true;
}

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const
{
    // NameHash and equal_to<> are transparent, so the lookup takes the string_view without
    // building a std::string.
    const auto it = values_.find(key);
    if (it == values_.end())
        return def;
    // Types are not converted: a key set with SetFloat() reads here as def, even if its value is
    // whole.
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::string(def);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

// The one path by which setters change values_. An equal value returns before the key is marked
// dirty, so setting the same value every frame causes no writes.
void PrefStore::store(std::string_view key, Value value)
{
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Compare bit patterns for floats so that NaN and -0 count as changes like anything else.
        const auto* oldFloat = std::get_if<float>(&it->second);
        const auto* newFloat = std::get_if<float>(&value);
        // Variant equality compares the held type first, so replacing int 1 with float 1.0 counts
        // as a change and rewrites the stored type.
        const bool same = oldFloat && newFloat ? std::memcmp(oldFloat, newFloat, sizeof(float)) == 0
                                               : it->second == value;
        if (same)
            return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (dirty_.find(key) == dirty_.end())
        dirty_.emplace(key);
}

void PrefStore::SetInt(std::string_view key, int32_t value)
{
    store(key, value);
}

void PrefStore::SetFloat(std::string_view key, float value)
{
    store(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value)
{
    store(key, std::string(value));
}

bool PrefStore::HasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

std::optional<PrefType> PrefStore::TypeOf(std::string_view key) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    // The cast works because PrefType lists Int, Float, String in the same order as the
    // alternatives of Value: indices 0, 1 and 2. entry() and Flush() depend on this as well, so
    // both lists must change together.
    return static_cast<PrefType>(it->second.index());
}

// The key leaves values_ but enters dirty_; that combination is what makes the next Flush() delete
// its row. A key not in memory is ignored.
void PrefStore::DeleteKey(std::string_view key)
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    if (dirty_.find(key) == dirty_.end())
        dirty_.emplace(key);
}

void PrefStore::DeleteAll()
{
    // The names are collected before the map is cleared, since they exist only there.
    for (const auto& [key, value] : values_)
        dirty_.insert(key);
    values_.clear();
}

PrefEntry PrefStore::entry(const std::string& key, const Value& value)
{
    PrefEntry e;
    e.key = key;
    e.type = static_cast<PrefType>(value.index());
    if (const auto* i = std::get_if<int32_t>(&value))
        e.text = std::to_string(*i);
    else if (const auto* f = std::get_if<float>(&value))
        e.text = FormatFloat(*f);
    else
        e.text = std::get<std::string>(value);
    return e;
}

std::optional<PrefEntry> PrefStore::Find(std::string_view key) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return entry(it->first, it->second);
}

std::vector<PrefEntry> PrefStore::Keys() const
{
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back(entry(key, value));
    // The hash map has no useful order, so sorting keeps the listing stable between runs.
    std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

// Waits from the last write, not from the change. With a write at 5.0, a change at 5.2 is saved by
// the first tick at or after 6.0, while a change at 9.0 is saved on the next tick.
void PrefStore::Tick(double nowSeconds)
{
    if (lastTickTime_ && nowSeconds < *lastTickTime_)
        lastFlushTime_ = nowSeconds;  // the clock was reset; start the interval over
    // Set before Flush() runs, because Flush() has no clock and copies this value as the time of
    // the write.
    lastTickTime_ = nowSeconds;
    if (!lastFlushTime_)
        lastFlushTime_ = nowSeconds;
    if (!dirty_.empty() && nowSeconds - *lastFlushTime_ >= FlushInterval) {
        if (!Flush())
            lastFlushTime_ = nowSeconds;  // try again an interval later, not every frame
    }
}

bool PrefStore::Flush()
{
    if (dirty_.empty())
        return true;
    if (!db_ || readOnly_) {
        // Memory only or read-only: there is nowhere to write, and Open() has already said so.
        dirty_.clear();
        return true;
    }

    const auto failWith = [&](const char* what) {
        const std::string message = "Could not save to '" + path_ + "' (" + what + "): " + sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        setError(message);
        return false;
    };

    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failWith("begin");
    {
        if (!putStatement_ &&
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                               &putStatement_, nullptr) != SQLITE_OK)
            return failWith("prepare");
        if (!deleteStatement_ &&
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &deleteStatement_, nullptr) != SQLITE_OK)
            return failWith("prepare");

        for (const std::string& key : dirty_) {
            const auto it = values_.find(key);
            sqlite3_stmt* st = it == values_.end() ? deleteStatement_ : putStatement_;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values_.end()) {
                const Value& value = it->second;
                sqlite3_bind_text(st, 2, prefTypeName(static_cast<PrefType>(value.index())), -1, SQLITE_STATIC);
                if (const auto* i = std::get_if<int32_t>(&value)) {
                    sqlite3_bind_int(st, 3, *i);
                } else if (const auto* f = std::get_if<float>(&value)) {
                    if (std::isnan(*f))
                        sqlite3_bind_text(st, 3, "nan", -1, SQLITE_STATIC);
                    else
                        sqlite3_bind_double(st, 3, *f);
                } else {
                    const auto& s = std::get<std::string>(value);
                    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                return failWith(it == values_.end() ? "delete" : "write");
        }
        // Kept statements let go of the keys they were bound to.
        sqlite3_reset(putStatement_);
        sqlite3_reset(deleteStatement_);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failWith("commit");

    dirty_.clear();
    lastError_.clear();
    lastFlushTime_ = lastTickTime_;
    if (written_) written_();
    return true;
}

void PrefStore::setError(const std::string& message)
{
    // A failing disk fails every second; say it once, not every time.
    if (message != lastError_)
        std::cerr << message << "\n";
    lastError_ = message;
}

}  // namespace eng
