// Who may open a store and what each opener may do to the file: one game at a time, tools that
// look without touching, files that were never a store, folders that cannot be written.
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using eng::PrefAccess;
using eng::PrefOpenProblem;
using eng::PrefStore;

namespace {

// Gives each test a folder of its own, so that listing it shows every file a store leaves behind.
class PrefStoreAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place with a unique name, so it needs a writable
        // string, which afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "prefaccess-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.sqlite").string();
    }
    void TearDown() override
    {
        std::error_code ec;
        // One test takes the write permission off the folder, and nothing in it could be deleted
        // until that is given back.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Returns an empty string if the file cannot be opened.
    static std::string readBytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Tests compare this whole set, so a stray journal or lock file fails them as surely as a
    // missing store.
    std::set<std::string> filesInDir() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }
    // The store goes out of scope at the end, so callers can read the finished file straight
    // afterwards.
    void makeStore(int cash)
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("UserCash", cash);
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PrefStoreAccessTest, FilesThatAreNotAStoreAreMovedOnlyByTheGameInItsOwnFolder)
{
    std::string foreign;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(body TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Read after the database is closed, so the bytes are complete. The file is then removed
        // so that makeStore starts from nothing.
        foreign = readBytes(path_);
        fs::remove(path_);
    }
    makeStore(5);
    std::string damaged = readBytes(path_);
    // Cuts the tail off a real store and keeps its beginning, so it can still be told from a file
    // that never was one.
    damaged.resize(damaged.size() / 2 + 100);

    // Only the game moves files aside. In its own folder that goes even for a text file, while at
    // a path it was given it moves a damaged store but refuses foreign files. Tools, reading or
    // editing, refuse them all.
    const struct {
        const char* name;
        std::string bytes;
        PrefAccess access;
        bool movedAside;  // else refused as not a save file, bytes untouched
    } cases[] = {
        {"text file, tool reading", "UserCash=500\n", PrefAccess::Read, false},
        {"text file, tool editing", "UserCash=500\n", PrefAccess::Edit, false},
        {"text file named for the game", "UserCash=500\n", PrefAccess::Given, false},
        {"text file in the game's own folder", "UserCash=500\n", PrefAccess::Own, true},
        {"another program's database named for the game", foreign, PrefAccess::Given, false},
        {"another program's database, tool reading", foreign, PrefAccess::Read, false},
        {"a damaged store, tool reading", damaged, PrefAccess::Read, false},
        {"a damaged store, tool editing", damaged, PrefAccess::Edit, false},
        {"a damaged store named for the game", damaged, PrefAccess::Given, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files moved aside by an earlier case would spoil the folder listing below.
        for (const std::string& f : filesInDir()) fs::remove(dir_ / f);
        writeBytes(path_, c.bytes);

        PrefStore s;
        const bool opened = s.Open(path_, c.access);
        // Once the old file is out of the way a new store opens at the path, so opening succeeds
        // exactly where the file is moved.
        EXPECT_EQ(opened, c.movedAside) << s.Notice();
        if (c.movedAside) {
            ASSERT_FALSE(s.MovedAsidePath().empty());
            // Moving aside must keep every byte, so the player's data can still be recovered.
            EXPECT_EQ(readBytes(s.MovedAsidePath()), c.bytes);
        } else {
            EXPECT_EQ(s.Problem(), PrefOpenProblem::NotAStore);
            EXPECT_NE(s.Notice().find("is not a save file"), std::string::npos) << s.Notice();
            EXPECT_NE(s.Notice().find(path_), std::string::npos) << s.Notice();
            EXPECT_EQ(readBytes(path_), c.bytes);
            EXPECT_EQ(filesInDir(), std::set<std::string>{"prefs.sqlite"});
        }
    }
}

TEST_F(PrefStoreAccessTest, ReadingNeverCreatesAFile)
{
    PrefStore missing;
    EXPECT_FALSE(missing.Open(path_, PrefAccess::Read));
    // Looking for a store that is not there fails and must not leave an empty one behind.
    EXPECT_TRUE(filesInDir().empty());

    makeStore(42);
    const std::string bytes = readBytes(path_);
    PrefStore s;
    ASSERT_TRUE(s.Open(path_, PrefAccess::Read));
    EXPECT_TRUE(s.IsReadOnly());
    EXPECT_EQ(s.GetInt("UserCash"), 42);
    s.SetInt("UserCash", 1);
    // Closed before the comparison, so that a write still waiting would have reached the file by
    // then.
    s.Close();
    EXPECT_EQ(filesInDir(), std::set<std::string>{"prefs.sqlite"});
    EXPECT_EQ(readBytes(path_), bytes);
}

TEST_F(PrefStoreAccessTest, OneWriterAtATimeAndAKilledOneLeavesNoLock)
{
    makeStore(7);
    // The child reports through this pipe once it has tried to open the store, so the parent never
    // races it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves by _exit, so it neither runs the test program's exit handlers nor carries
    // on with the rest of the test.
    if (pid == 0) {
        PrefStore game;
        const char ok = game.Open(path_) ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        // Keeps the store open until the parent kills the process.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, read returns 0 instead of blocking forever if the child
    // dies before it writes.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');

    for (PrefAccess access : {PrefAccess::Own, PrefAccess::Given, PrefAccess::Edit}) {
        PrefStore second;
        EXPECT_FALSE(second.Open(path_, access));
        EXPECT_EQ(second.Problem(), PrefOpenProblem::InUse);
        EXPECT_NE(second.Notice().find("in use"), std::string::npos) << second.Notice();
        EXPECT_TRUE(second.Keys().empty());  // nothing of the other game's store is read
        second.SetInt("UserCash", 99);       // and nothing written over it
    }
    // A reader is let in while the writer holds the store, and sees the value saved before.
    PrefStore look;
    ASSERT_TRUE(look.Open(path_, PrefAccess::Read));
    EXPECT_EQ(look.GetInt("UserCash"), 7);

    // SIGKILL cannot be caught, so the child gets no chance to release anything itself.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    // Waiting makes sure the process is gone, and its open files with it, before the store is
    // opened again.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    PrefStore after;
    ASSERT_TRUE(after.Open(path_)) << after.Notice();
    EXPECT_EQ(after.GetInt("UserCash"), 7);
    for (const std::string& f : filesInDir()) EXPECT_EQ(f.find("lock"), std::string::npos) << f;
}

// The store is opened in a child process whose exit codes 10 to 15 tell which step failed. Flush
// has to report success there even though nothing is saved.
TEST_F(PrefStoreAccessTest, AStoreInAFolderThatCannotBeWrittenLoadsReadOnly)
{
    makeStore(4242);
    const std::string bytes = readBytes(path_);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The file itself stays writable for its owner; it is the folder, where no new file can be
    // created, that makes the store read-only.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    // The superuser writes anywhere: check as an ordinary user.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(10);
            PrefStore s;
            if (!s.Open(path_)) std::_Exit(11);
            if (!s.IsReadOnly()) std::_Exit(12);
            if (s.GetInt("UserCash") != 4242) std::_Exit(13);
            if (s.Notice().find("'" + dir_.string() + "' is read-only") == std::string::npos ||
                s.Notice().find("nothing will be saved") == std::string::npos) {
                std::cerr << s.Notice();
                std::_Exit(14);
            }
            s.SetInt("UserCash", 1);
            if (!s.Flush()) std::_Exit(15);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Checked from the parent after the child has ended, when anything the store might write at
    // exit would be on disk.
    EXPECT_EQ(readBytes(path_), bytes);
    EXPECT_EQ(filesInDir(), std::set<std::string>{"prefs.sqlite"});
}

// A disk of 256 KiB mounted over dir in a mount namespace of the calling process alone, so
// nothing is left mounted whatever happens; false where the machine does not allow it.
bool mountSmallDisk(const fs::path& dir)
{
    // The order matters: the new namespace comes first, then its mounts are made private so the
    // small disk does not spread back to the parent namespace. Each step runs only if the one
    // before it worked.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
}

TEST_F(PrefStoreAccessTest, AStoreOnAFullDiskLoadsReadOnly)
{
    // Tried in a throwaway child, because the new namespace would otherwise stay with the test
    // process.
    const pid_t probe = fork();
    if (probe == 0) _exit(mountSmallDisk(dir_) ? 0 : 1);
    int status = 0;
    waitpid(probe, &status, 0);
    // Mounting usually needs privileges, so a machine that refuses skips the test instead of
    // failing it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) GTEST_SKIP() << "no mount namespace for a small disk here";

    // The child mounts the disk again, as the probe's mount ended with the probe. The store is
    // made after mounting, since the mount hides what the folder held. The fill loop flushes each
    // 4 KiB block so that a full disk shows in the stream's state and ends it.
    EXPECT_EXIT(
        {
            if (!mountSmallDisk(dir_)) std::_Exit(10);
            makeStore(4242);
            {
                std::ofstream fill(dir_ / "fill", std::ios::binary);
                const std::string block(4096, 'x');
                while (fill.write(block.data(), block.size()) && fill.flush()) {}
            }
            const std::string bytes = readBytes(path_);
            PrefStore s;
            if (!s.Open(path_)) std::_Exit(11);
            if (!s.IsReadOnly()) std::_Exit(12);
            if (s.GetInt("UserCash") != 4242) std::_Exit(13);  // not a fresh profile
            if (s.Notice().find("the disk holding '" + dir_.string() + "' is full") == std::string::npos ||
                s.Notice().find("nothing will be saved") == std::string::npos) {
                std::cerr << s.Notice();
                std::_Exit(14);
            }
            s.SetInt("UserCash", 1);
            s.Flush();
            s.Close();
            if (readBytes(path_) != bytes) std::_Exit(15);
            if (filesInDir() != std::set<std::string>{"fill", "prefs.sqlite"}) std::_Exit(16);  // no journal stubs
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PrefStoreAccessTest, AFileUriIsAPlainFileName)
{
    const fs::path cwd = fs::current_path();
    // The store's name is relative, so the working directory has to be the test folder for the
    // file to land there.
    fs::current_path(dir_);
    {
        PrefStore s;
        // Read as an SQLite URI, this name would mean a database in memory that vanishes on
        // closing.
        EXPECT_TRUE(s.Open("file:store?mode=memory", PrefAccess::Given)) << s.Notice();
        s.SetInt("UserCash", 3);
    }
    PrefStore again;
    EXPECT_TRUE(again.Open("file:store?mode=memory", PrefAccess::Read)) << again.Notice();
    // A second store finds the value, so it did reach the disk.
    EXPECT_EQ(again.GetInt("UserCash"), 3);
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "file:store?mode=memory"));
}

TEST(DataFolderTest, AFileWhereTheFolderShouldBeIsNamed)
{
    // The process id keeps test runs at the same time from sharing the file.
    const fs::path file = fs::temp_directory_path() / ("datafolder-file-" + std::to_string(getpid()));
    std::ofstream(file) << "not a folder";
    const char* old = std::getenv("TESSMOOR_DATA_DIR");
    // Copied because setenv may invalidate the text getenv returned. After that the pointer only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    // Names a folder beneath a plain file, so it can be neither found nor created.
    setenv("TESSMOOR_DATA_DIR", (file / "tessmoor").c_str(), 1);
    std::string error;
    eng::DataFolder::prefsFile(&error);
    std::string lookError;
    // The call with false must name the same obstacle as the default one.
    eng::DataFolder::prefsFile(&lookError, false);
    // Restored before the checks, and unset rather than left empty if it was not set before.
    if (old) setenv("TESSMOOR_DATA_DIR", saved.c_str(), 1);
    else unsetenv("TESSMOOR_DATA_DIR");
    fs::remove(file);
    EXPECT_NE(error.find("'" + file.string() + "' is a file, not a folder"), std::string::npos) << error;
    EXPECT_NE(lookError.find("'" + file.string() + "' is a file, not a folder"), std::string::npos) << lookError;
}

}  // namespace
