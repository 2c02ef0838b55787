/*
 * Drives a key-value preference store kept in a SQLite file, from typed reads to recovery from
 * damage. The file-based tests share a fixture that gives each one its own folder, and they
 * usually close a store and open another on the same path to see what was really written. Time is
 * passed in through Tick(), so the flush rules are checked without waiting. One test instead forks
 * a real writer process, kills it at a random moment and compares the file with the reports the
 * writer sent through a pipe. Others put invalid, edited or damaged bytes at the path before
 * opening it.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using eng::PrefStore;
using eng::PrefType;

namespace {

// A fresh folder per test, removed afterwards.
class PrefStoreFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() replaces the X characters in place, so it needs this writable string, which
        // afterwards holds the name of the folder it made.
        std::string pattern = (fs::temp_directory_path() / "prefstore-XXXXXX").string();
        // A fatal failure in SetUp() makes gtest skip the test body, so no test runs with an empty
        // dir_.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.sqlite").string();
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown().
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // What a new process would find in the file right now.
    bool fileHas(const std::string& key) const
    {
        // A second store on the same path has none of the changes still pending in the store under
        // test, so it sees just what was flushed. Read access keeps the check itself from writing.
        PrefStore peek;
        EXPECT_TRUE(peek.Open(path_, eng::PrefAccess::Read));
        return peek.HasKey(key);
    }

    std::vector<fs::path> movedAsideFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(e.path());
        }
        return found;
    }

    static std::string readBytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        // Stream buffer iterators copy raw bytes, whitespace and zeros included. A file that
        // cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // A valid store of several pages, closed cleanly so that it is all in the main file.
    std::string makeValidStoreBytes()
    {
        {
            // The inner scope destroys the store before the file is read, so its pending changes
            // are written and the database is closed by then.
            PrefStore s;
            EXPECT_TRUE(s.Open(path_));
            // The values alone take 300 * 40 = 12000 bytes, which spreads the table over several
            // pages. The letter repeats every 26 keys, so key27 holds forty times 'b'.
            for (int i = 0; i < 300; ++i)
                s.SetString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        }
        // With a -wal file still present, copying the main file alone could miss rows.
        EXPECT_FALSE(fs::exists(path_ + "-wal"));
        std::string bytes = readBytes(path_);
        // Callers start with no file at path_ and write their own variant of the returned bytes.
        fs::remove(path_);
        return bytes;
    }

    fs::path dir_;
    std::string path_;
};

TEST(PrefStoreTest, TypedReadsAndDefaults)
{
    PrefStore s;
    // This is SQLite's name for a database held in memory, so the test needs no folder and leaves
    // nothing behind.
    ASSERT_TRUE(s.Open(":memory:"));
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", 12), 12);
    EXPECT_EQ(s.GetFloat("missing", 0.3f), 0.3f);
    EXPECT_EQ(s.GetString("missing", "Player"), "Player");
    EXPECT_FALSE(s.HasKey("missing"));

    s.SetInt("i", -7);
    s.SetFloat("f", 0.09f);
    s.SetString("s", "text");
    // The defaults passed here differ from the stored values, so a read that wrongly fell back
    // would show.
    EXPECT_EQ(s.GetInt("i", 1), -7);
    EXPECT_EQ(s.GetFloat("f", 1), 0.09f);
    EXPECT_EQ(s.GetString("s", "x"), "text");

    // Each key read with another type gives that read's default.
    EXPECT_EQ(s.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", 4), 4);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", 5), 5);
    EXPECT_EQ(s.GetFloat("s", 6), 6.0f);
    EXPECT_EQ(s.TypeOf("i"), PrefType::Int);
    EXPECT_EQ(s.TypeOf("s"), PrefType::String);

    // Writing another type replaces the key's type.
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetInt("i", 9), 9);
    EXPECT_EQ(s.GetString("i"), "now text");

    s.DeleteKey("i");
    EXPECT_FALSE(s.HasKey("i"));
    EXPECT_EQ(s.GetString("i", "gone"), "gone");

    const auto keys = s.Keys();
    // Only "f" and "s" are left after "i" was deleted, and the checks below expect them in key
    // order. The float's text is the short "0.09", not the longer digits of the nearest binary
    // value.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, "f");
    EXPECT_EQ(keys[0].text, "0.09");
    EXPECT_EQ(keys[1].key, "s");
    EXPECT_EQ(keys[1].type, PrefType::String);
}

TEST_F(PrefStoreFileTest, ValuesSurviveReopen)
{
    // The explicit length is needed because a plain C string would end at the first zero byte. It
    // counts 21 written characters plus the literal's own terminator, so the string has a zero
    // byte inside and another at its end.
    const std::string awkward("nul\0inside \xC3\xA9 'quote\"", 22);
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(path_));
        EXPECT_TRUE(s.Notice().empty());
        s.SetInt("min", std::numeric_limits<int32_t>::min());
        s.SetInt("max", std::numeric_limits<int32_t>::max());
        s.SetFloat("tenth", 0.1f);
        s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        s.SetFloat("nan", std::nanf(""));
        s.SetFloat("inf", -std::numeric_limits<float>::infinity());
        s.SetString("empty", "");
        s.SetString("awkward", awkward);
        s.SetString(awkward, "as a key");
        s.SetInt("deleted", 1);
        // Flushing first puts "deleted" in the file, so the later delete has a stored row to
        // remove instead of just cancelling a pending write.
        ASSERT_TRUE(s.Flush());
        s.DeleteKey("deleted");
    }  // closing flushes the delete
    PrefStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_TRUE(s.Notice().empty()) << s.Notice();
    EXPECT_EQ(s.GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s.GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
    EXPECT_EQ(s.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // HasKey() tells a stored empty string from a missing key, and the "x" default below would
    // reveal a read that mixed them up.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "x"), "");
    EXPECT_EQ(s.GetString("awkward"), awkward);
    EXPECT_EQ(s.GetString(awkward), "as a key");
    EXPECT_FALSE(s.HasKey("deleted"));
    // Eight named keys plus the awkward one remain; "deleted" is not among them.
    EXPECT_EQ(s.Keys().size(), 9u);
}

TEST_F(PrefStoreFileTest, WritesReachTheFileOnlyAtFlushMoments)
{
    PrefStore s;
    ASSERT_TRUE(s.Open(path_));
    // Sets the store's clock before the first change. That change is then still pending at 100.5
    // and in the file at 101.0.
    s.Tick(100.0);
    s.SetInt("a", 1);
    s.Tick(100.5);
    EXPECT_FALSE(fileHas("a"));
    s.Tick(101.0);
    EXPECT_TRUE(fileHas("a"));

    // Less than a second after that flush nothing more is written, however often it ticks.
    s.SetInt("b", 2);
    // Nine ticks from 101.1 to about 101.9. The bound of 101.95 leaves room for rounding in the
    // repeated additions, so no tick reaches 102.0 by accident.
    for (double t = 101.1; t < 101.95; t += 0.1)
        s.Tick(t);
    EXPECT_FALSE(fileHas("b"));
    s.Tick(102.0);
    EXPECT_TRUE(fileHas("b"));

    // An explicit flush (scene load, pause, quit) writes at once, deletes included.
    s.SetInt("c", 3);
    s.DeleteKey("a");
    // Just 0.2 s after the flush at 102.0, so "c" and the delete of "a" are still pending when
    // Flush() is called.
    s.Tick(102.2);
    EXPECT_FALSE(fileHas("c"));
    EXPECT_TRUE(s.Flush());
    EXPECT_TRUE(fileHas("c"));
    EXPECT_FALSE(fileHas("a"));

    // A clock that jumps back does not leave changes waiting forever.
    s.SetInt("d", 4);
    // The interval starts over from the earlier time: 5.5 is too soon and 6.0 is one second on.
    // Measured from the old clock, the change would have waited until about 103.
    s.Tick(5.0);
    s.Tick(5.5);
    EXPECT_FALSE(fileHas("d"));
    s.Tick(6.0);
    EXPECT_TRUE(fileHas("d"));
    EXPECT_FALSE(s.IsDirty());

    // Writing a value a key already holds is no change.
    s.SetInt("d", 4);
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(PrefStoreFileTest, DeleteAllClearsTheFile)
{
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("a", 1);
        s.SetString("b", "x");
        // Puts both keys in the file, so the clear has stored rows to remove and not just pending
        // ones.
        ASSERT_TRUE(s.Flush());
        s.DeleteAll();
        s.SetInt("c", 3);  // written after the clear, so it stays
    }
    PrefStore s;
    ASSERT_TRUE(s.Open(path_));
    // One key proves both halves of the order: the clear removed "a" and "b", and it did not also
    // take "c", which was set after it.
    ASSERT_EQ(s.Keys().size(), 1u);
    EXPECT_EQ(s.GetInt("c"), 3);
}

// A record the writer process sends after each step of its loop.
struct WriterReport {
    int32_t counter;  // the value written in this step
    int32_t flushed;  // 1: an explicit Flush() returned after the write
    double tickTime;  // the time passed to Tick() after the write
};

// A steady clock does not jump back, which the killer's deadline and the age checks on the reports
// rely on.
double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Writes a step every millisecond or so, with an explicit flush every flushEvery steps (0: never)
// as a scene load or pause would.
[[noreturn]] void runWriter(const std::string& path, int reportFd, int flushEvery)
{
    PrefStore s;
    // Exit code 3 means that the store left by the previous round did not open cleanly. _exit()
    // skips the exit handlers and stream flushing the child inherited from the test process.
    if (!s.Open(path) || !s.Notice().empty())
        _exit(3);
    // Continues from the counter the last round left in the file, so the numbers keep rising over
    // the rounds.
    int32_t n = s.GetInt("counter", 0);
    for (;;) {
        ++n;
        // One step's keys must always be found together.
        s.SetInt("counter", n);
        s.SetInt("twice", 2 * n);
        s.SetFloat("half", static_cast<float>(n) * 0.5f);
        s.SetString("label", "v" + std::to_string(n));
        const double now = monotonicSeconds();
        // Tick() runs after all four writes, so a timed flush cannot fall between two keys of the
        // same step.
        s.Tick(now);
        WriterReport r{n, 0, now};
        if (flushEvery > 0 && n % flushEvery == 0)
            r.flushed = s.Flush() ? 1 : 0;
        // The record is far smaller than the size up to which pipe writes are atomic, so it
        // arrives whole or not at all. It is sent after Tick() and any Flush() have returned, so a
        // report stands for finished work.
        if (write(reportFd, &r, sizeof r) != static_cast<ssize_t>(sizeof r))
            _exit(4);
        usleep(1000);
    }
}

TEST_F(PrefStoreFileTest, KilledWriterLeavesAConsistentStoreWithEverythingOlderThanASecond)
{
    // The fixed seed repeats the same delays on every run, although scheduling still moves the
    // exact point of each kill.
    std::mt19937 rng(20240611);
    // Even rounds rely on Tick() alone and run long enough for timed flushes; odd rounds also
    // flush explicitly and are killed early, mostly in the middle of writing.
    std::uniform_int_distribution<int> longDelayMs(700, 1500);
    std::uniform_int_distribution<int> shortDelayMs(50, 400);
    int checkedByTime = 0;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool tickOnly = round % 2 == 0;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(path_, fds[1], tickOnly ? 0 : 50);
        }
        // Once the parent's copy of the write end is closed, a read returns 0 when the child is
        // gone.
        close(fds[1]);

        // Collect reports until the moment of the kill, then whatever is still in the pipe.
        std::vector<WriterReport> reports;
        std::string pending;
        // Waits up to timeoutMs for one chunk and splits it into whole records, keeping leftover
        // bytes in pending. It returns false on a timeout, an error or the end of the pipe.
        const auto drain = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0)
                return false;
            char buf[4096];
            const ssize_t got = read(fds[0], buf, sizeof buf);
            if (got <= 0)
                return false;
            pending.append(buf, static_cast<size_t>(got));
            while (pending.size() >= sizeof(WriterReport)) {
                WriterReport r;
                // Copying avoids reading a struct through a pointer into a char buffer that may
                // not be aligned for it.
                std::memcpy(&r, pending.data(), sizeof r);
                reports.push_back(r);
                pending.erase(0, sizeof r);
            }
            return true;
        };
        const double killAt = monotonicSeconds() + (tickOnly ? longDelayMs(rng) : shortDelayMs(rng)) / 1000.0;
        // With less than a millisecond left the cast gives 0, and the minimum of 1 keeps the loop
        // from spinning without a wait.
        for (double now = monotonicSeconds(); now < killAt; now = monotonicSeconds())
            drain(std::max(1, static_cast<int>((killAt - now) * 1000)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // kill() also succeeds on a child that has exited but was not waited for, so an early exit
        // shows up here, with its code.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with " << WEXITSTATUS(status);
        // The child is dead, so nothing more can arrive, but reports it wrote before the kill are
        // still in the pipe.
        while (drain(0)) {
        }
        close(fds[0]);

        PrefStore s;
        ASSERT_TRUE(s.Open(path_));
        // A journal left by the kill is normal and has to be recovered silently, without a notice
        // or a moved file.
        ASSERT_TRUE(s.Notice().empty()) << s.Notice();
        ASSERT_TRUE(movedAsideFiles().empty());
        const int32_t n = s.GetInt("counter", 0);
        // No flush has reached the file yet, so a single stray key would already be a partly
        // written step.
        if (n == 0) {
            EXPECT_TRUE(s.Keys().empty());
        } else {
            // For a counter of 120 the same step wrote 240, 60.0 and "v120". Any other mix means
            // that a flush was torn.
            EXPECT_EQ(s.GetInt("twice", -1), 2 * n);
            EXPECT_EQ(s.GetFloat("half", -1), static_cast<float>(n) * 0.5f);
            EXPECT_EQ(s.GetString("label", "none"), "v" + std::to_string(n));
        }
        if (reports.empty())
            continue;

        // Once Tick(T) has returned, every step ticked at T - 1 s or earlier is in the file;
        // so is every step an explicit flush has covered.
        const double lastTick = reports.back().tickTime;
        int32_t mustHave = 0;
        for (const WriterReport& r : reports) {
            // With a last tick at 10.0 and an interval of one second, steps ticked before 9.0 must
            // be stored. The tiny margin leaves out a step that lies right on the boundary.
            if (r.flushed || r.tickTime < lastTick - PrefStore::FlushInterval - 1e-6)
                mustHave = std::max(mustHave, r.counter);
            // Counts the steps that the timed rule alone vouches for, without an explicit flush
            // reported for them.
            if (!r.flushed && r.tickTime < lastTick - PrefStore::FlushInterval - 1e-6)
                ++checkedByTime;
        }
        EXPECT_GE(n, mustHave);
        EXPECT_LE(n, reports.back().counter + 1);  // at most the step that was under way
    }
    // Guards against an empty pass: if each writer died within its first second, the time rule
    // above would never have been applied.
    EXPECT_GT(checkedByTime, 0) << "no kill came late enough to test the timed flush";
}

TEST_F(PrefStoreFileTest, InvalidFilesAreMovedAsideWithTheirBytes)
{
    const std::string valid = makeValidStoreBytes();
    // More than two pages of 4096 bytes, so the truncation cases below really cut something off.
    ASSERT_GT(valid.size(), 8192u);

    std::string foreign;
    {
        // A well-formed SQLite database with a table of its own, so it cannot be rejected for
        // damage, just for not being a preference store.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('keep me')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        foreign = readBytes(path_);
        fs::remove(path_);
    }

    // The 60-byte case ends inside SQLite's 100-byte file header. Half the size plus 100 falls
    // inside a page for any whole number of 4096-byte pages: 16384 bytes give 8292, which is 100
    // bytes into the third page.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(5000, 'G')},
        {"text file", "UserCash=500\nUserGold=20\n"},
        {"truncated to part of its header", valid.substr(0, 60)},
        {"truncated to its first page", valid.substr(0, 4096)},
        {"truncated mid-page", valid.substr(0, valid.size() / 2 + 100)},
        {"another program's database", foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path_, c.bytes);
        // The journal belongs to the old file, so it has to move along with it under the same
        // suffix.
        writeBytes(path_ + "-wal", "stale journal");

        PrefStore s;
        // Open() succeeds because a new, empty store takes the place of the bad file; the notice
        // and the moved path are what tell the caller.
        ASSERT_TRUE(s.Open(path_));
        const std::string aside = s.MovedAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(s.Notice().find(path_), std::string::npos) << s.Notice();
        EXPECT_NE(s.Notice().find(aside), std::string::npos) << s.Notice();
        EXPECT_EQ(readBytes(aside), c.bytes);
        EXPECT_EQ(readBytes(aside + "-wal"), "stale journal");
        EXPECT_TRUE(s.Keys().empty());
        EXPECT_EQ(s.GetInt("UserEnergy", 12), 12);

        // The new store is a working one.
        s.SetInt("UserCash", 5);
        // Closing writes the pending value, so the second store can read it from the file.
        s.Close();
        PrefStore again;
        ASSERT_TRUE(again.Open(path_));
        // The notice belongs to the open that moved the file and does not come back on the next
        // one.
        EXPECT_TRUE(again.Notice().empty()) << again.Notice();
        EXPECT_EQ(again.GetInt("UserCash"), 5);
        again.Close();
        fs::remove(path_);
    }
}

TEST_F(PrefStoreFileTest, EmptyFileIsANewStore)
{
    // SQLite takes a file of zero bytes as an empty database, so this is not damage and nothing is
    // moved.
    writeBytes(path_, "");
    PrefStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_TRUE(s.Notice().empty());
    EXPECT_TRUE(s.MovedAsidePath().empty());
}

TEST_F(PrefStoreFileTest, UnreadableRowsReadAsDefaultsAndStayInTheFile)
{
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("good", 1);
        s.SetInt("wrongValue", 2);
        s.SetInt("wrongType", 3);
        s.SetInt("tooBig", 4);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Edits the rows through SQLite itself, after the store has closed: text where a number
    // belongs, a type name the store does not know, and 5000000000, which is above the int32
    // maximum of 2147483647.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE prefs SET value='abc' WHERE key='wrongValue';"
                           "UPDATE prefs SET type='bool' WHERE key='wrongType';"
                           "UPDATE prefs SET value=5000000000 WHERE key='tooBig';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PrefStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_TRUE(s.MovedAsidePath().empty());
    // Bad rows are counted in the notice, but the file as a whole is still good and stays where it
    // is.
    EXPECT_NE(s.Notice().find("ignored 3"), std::string::npos) << s.Notice();
    EXPECT_EQ(s.GetInt("good"), 1);
    EXPECT_EQ(s.GetInt("wrongValue", -1), -1);
    EXPECT_EQ(s.GetInt("wrongType", -1), -1);
    EXPECT_EQ(s.GetInt("tooBig", -1), -1);
    // Rewriting such a key replaces the bad row.
    s.SetInt("tooBig", 6);
    s.Close();
    // Reopening the same object loads the file afresh. The count drops from 3 to 2 because
    // "tooBig" was replaced, while the other two bad rows were left in the file.
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetInt("tooBig"), 6);
    EXPECT_NE(s.Notice().find("ignored 2"), std::string::npos) << s.Notice();
}

TEST_F(PrefStoreFileTest, DamagedBytesNeverCrashTheOpen)
{
    const std::string valid = makeValidStoreBytes();
    // The step of 97 shares no factor with the page size, so the damage lands at a different place
    // within each page while the number of opens stays small.
    for (size_t offset = 0; offset < valid.size(); offset += 97) {
        SCOPED_TRACE("byte " + std::to_string(offset));
        std::string bytes = valid;
        // XOR with a nonzero value changes the byte whatever it was, so each pass differs from the
        // valid file in exactly one byte.
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
        writeBytes(path_, bytes);

        PrefStore s;
        EXPECT_TRUE(s.Open(path_));
        // Both outcomes are accepted: the store opens in place, or the file is moved aside. A
        // moved file must still hold the damaged bytes exactly as they were.
        if (!s.MovedAsidePath().empty()) {
            EXPECT_EQ(readBytes(s.MovedAsidePath()), bytes);
            fs::remove(s.MovedAsidePath());
        }
        s.SetInt("after", 1);
        EXPECT_TRUE(s.Flush());
        s.Close();
        fs::remove(path_);
        // Removing a file that does not exist just returns false, so this is fine when no journal
        // was left.
        fs::remove(path_ + "-wal");
    }
}

TEST_F(PrefStoreFileTest, UnusablePathKeepsWorkingInMemory)
{
    // The parent folder is missing, and Open() is expected to fail without creating it.
    const std::string path = (dir_ / "no-such-folder" / "prefs.sqlite").string();
    PrefStore s;
    EXPECT_FALSE(s.Open(path));
    EXPECT_FALSE(s.IsOpen());
    EXPECT_NE(s.Notice().find(path), std::string::npos) << s.Notice();
    s.SetInt("UserCash", 7);
    EXPECT_EQ(s.GetInt("UserCash"), 7);
    // With no file behind the store, Flush() still reports success, so callers need no special
    // case.
    EXPECT_TRUE(s.Flush());
    EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));

    // A folder where the file should be is not a bad store: it is left alone.
    fs::create_directory(path_);
    EXPECT_FALSE(s.Open(path_));
    EXPECT_TRUE(s.MovedAsidePath().empty());
    EXPECT_TRUE(fs::is_directory(path_));
}

}  // namespace
