#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefType { Int, Float, String };

// "int", "float" or "string": the names the database and the command line use.
const char* prefTypeName(PrefType type);
std::optional<PrefType> prefTypeFromName(std::string_view name);

// Who opens a store, which decides what may happen to the file.
enum class PrefAccess {
    Own,    // the game's store in its data folder: locked for this process, created when missing,
            // and whatever bad file is found there moved aside
    Given,  // a store named on the command line for the game: the same, except that a file that
            // was never a save file (a text file, another program's database) is refused
    Edit,   // the save-data tool changing a store: locked, created when missing, nothing moved aside
    Read,   // the save-data tool looking: nothing created, moved, locked or written
};

// Why Open() gave up on the file (the store then works in memory only).
enum class PrefOpenProblem {
    None,
    InUse,      // another running game (or tool) holds the store
    NotAStore,  // the file is not a save file, or is a damaged one the access may not move aside
    Unusable,   // missing folder, a folder in place of the file, unreadable, no space
};

// One stored key as the command line lists it.
struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    std::string text;  // the value written out: decimal int, shortest float, or the string itself
};

// The game's persistent key-value store of 32-bit ints, 32-bit floats and strings.
//
// Reads are served from an in-memory copy; writes change it at once and are written to the
// SQLite file (WAL mode) in one transaction by Tick() at most once a second, and by Flush(),
// which the engine calls at scene loads, pause, focus loss and quit, and the destructor. A crash
// therefore loses at most the last second and never leaves a half-written batch.
//
// A file that is not a valid store is renamed aside, never deleted; Notice() then says where it
// went and the store starts empty, so the game runs on its defaults.
//
// One process at a time may write a store: Open() takes an advisory lock on the file (flock),
// which the system drops when the process ends however it ends, so a killed game leaves nothing
// behind. A store in a folder that cannot be written is read and kept read-only, with a notice.
class PrefStore {
public:
    PrefStore();  // memory only until Open()
    ~PrefStore();

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (or creates) the store at path; ":memory:" opens an in-memory database. Whatever was
    // open before is flushed and closed first. Returns false when the file cannot be used at all
    // (Problem() says why): the store then keeps working in memory only and Notice() explains.
    // A corrupt file moved aside, and a store opened read-only, still return true.
    bool Open(const std::string& path, PrefAccess access = PrefAccess::Own);
    void Close();

    bool IsOpen() const { return db_ != nullptr; }
    // Values come from the file but nothing is written back (Read access, or a folder that
    // cannot be written).
    bool IsReadOnly() const { return readOnly_; }
    PrefOpenProblem Problem() const { return problem_; }
    const std::string& Path() const { return path_; }
    // Empty when the last Open() went cleanly; otherwise a message naming the file(s) involved.
    const std::string& Notice() const { return notice_; }
    // Where an invalid file was moved by the last Open(), or empty.
    const std::string& MovedAsidePath() const { return movedAside_; }
    // The last failed write, or empty.
    const std::string& LastError() const { return lastError_; }

    // A key that is missing or holds another type reads as the default.
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // One stored key with its value as text, or nothing.
    std::optional<PrefEntry> Find(std::string_view key) const;
    // Every stored key, sorted by name.
    std::vector<PrefEntry> Keys() const;

    // Called once per frame with a monotonic clock: writes pending changes when at least
    // FlushInterval seconds have passed since the last write (or since the first tick).
    void Tick(double nowSeconds);
    // Writes pending changes now. False (and LastError()) if the database refused them; they
    // stay pending and are tried again.
    bool Flush();
    bool IsDirty() const { return !dirty_.empty(); }
    // Called after each batch of changes reached the file (the browser copies
    // the file to lasting storage from here).
    void SetWrittenListener(std::function<void()> listener) { written_ = std::move(listener); }

    static constexpr double FlushInterval = 1.0;

private:
    using Value = std::variant<int32_t, float, std::string>;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ValueMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
    using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

    // Damaged: a save file gone bad; Foreign: something that never was one.
    enum class OpenOutcome { Ok, Damaged, Foreign, InUse, Unusable };

    void store(std::string_view key, Value value);
    static PrefEntry entry(const std::string& key, const Value& value);
    OpenOutcome openDatabase(const std::string& path, PrefAccess access, std::string& reason);
    OpenOutcome openReadOnly(const std::string& path, std::string& reason);
    OpenOutcome checkAndLoad(std::string& reason);
    OpenOutcome loadRows(std::string& reason);
    // False with an empty reason when another process holds the lock.
    bool lock(const std::string& path, std::string& reason);
    bool moveAside(const std::string& path, const std::string& reason);
    void closeDatabase();
    void setError(const std::string& message);

    sqlite3* db_ = nullptr;
    // Prepared on the first flush and kept: preparing costs more than the writes.
    sqlite3_stmt* putStatement_ = nullptr;
    sqlite3_stmt* deleteStatement_ = nullptr;
    int lockFd_ = -1;         // holds the flock while the store is open for writing
    bool readOnly_ = false;
    PrefOpenProblem problem_ = PrefOpenProblem::None;
    std::string path_;
    std::string notice_;
    std::string movedAside_;
    std::string lastError_;
    ValueMap values_;
    NameSet dirty_;  // keys written or deleted since the last flush
    std::optional<double> lastFlushTime_;
    std::optional<double> lastTickTime_;
    std::function<void()> written_;
};

}  // namespace eng
