// The game's save data as the composition root opens it: one game per store, the analytics log
// beside the store in use, a named file that is not a store refused, and the stored display
// settings in force whichever scene the game opens with.
#include "app/GameSetup.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder and points TESSMOOR_DATA_DIR inside it, so a Game built
// with an empty prefsPath keeps its files there too. The variable belongs to the whole process,
// which is why TearDown unsets it.
class GameSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and dir_ can
        // take the name only afterwards.
        std::string pattern = (fs::temp_directory_path() / "gamesave-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The default data folder must stay out of it.
        fs::create_directory(dir_ / "data");
        setenv("TESSMOOR_DATA_DIR", (dir_ / "data").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TESSMOOR_DATA_DIR");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static GameOptions options(const fs::path& prefs)
    {
        GameOptions o;
        o.prefsPath = prefs.string();
        return o;
    }

    fs::path dir_;
};

TEST_F(GameSaveDataTest, ASecondGameOnTheSameStoreIsRefused)
{
    const fs::path store = dir_ / "saves" / "prefs.sqlite";
    fs::create_directory(store.parent_path());
    Game first(options(store));
    ASSERT_TRUE(first.startProblem().empty()) << first.startProblem();
    first.prefs().SetInt("UserCash", 4242);
    // The value has to reach the file while first is still open, because look reads it from there
    // at the end.
    first.prefs().Flush();
    {
        // A refused Game must still offer working prefs, merely detached from the store: the read
        // gives 0, and the write of 1 may reach neither first nor the file.
        Game second(options(store));
        EXPECT_NE(second.startProblem().find("in use"), std::string::npos) << second.startProblem();
        EXPECT_EQ(second.prefs().GetInt("UserCash"), 0);  // nothing of the first game's store
        second.prefs().SetInt("UserCash", 1);
    }
    EXPECT_EQ(first.prefs().GetInt("UserCash"), 4242);
    eng::PrefStore look;
    ASSERT_TRUE(look.Open(store.string(), eng::PrefAccess::Read));
    EXPECT_EQ(look.GetInt("UserCash"), 4242);
}

TEST_F(GameSaveDataTest, AnalyticsGoBesideTheStoreInUse)
{
    const struct {
        const char* name;
        std::string prefs;
        fs::path log;  // empty: none anywhere
    } cases[] = {
        {"a named store", (dir_ / "saves" / "p.sqlite").string(), dir_ / "saves" / "events.jsonl"},
        {"the data folder's store", "", dir_ / "data" / "events.jsonl"},
        {"a store in memory", ":memory:", {}},
    };
    fs::create_directory(dir_ / "saves");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner scope destroys the Game before the files are looked at and before the next
            // case starts.
            GameOptions o;
            o.prefsPath = c.prefs;
            Game game(std::move(o));
            game.analytics().LogEvent("robust");
        }
        // Both places are checked for each case. For the named store only saves/events.jsonl may
        // exist; for the store in memory c.log is empty and equals neither path, so both must be
        // absent.
        for (const fs::path& p : {dir_ / "saves" / "events.jsonl", dir_ / "data" / "events.jsonl"})
            EXPECT_EQ(fs::exists(p), p == c.log) << p;
        // A log left by one case would count as a stray file in the next.
        for (const fs::path& p : {dir_ / "saves" / "events.jsonl", dir_ / "data" / "events.jsonl"})
            fs::remove(p);
    }
}

TEST_F(GameSaveDataTest, ANamedFileThatIsNotAStoreStopsTheGameAndIsLeftAlone)
{
    const fs::path notes = dir_ / "notes.txt";
    std::ofstream(notes) << "UserCash=500\n";
    Game game(options(notes));
    EXPECT_NE(game.startProblem().find("is not a save file"), std::string::npos) << game.startProblem();
    std::ifstream in(notes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "UserCash=500\n");
    // The count also catches side files, such as a journal or a log, that a failed open might
    // leave beside the notes.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // notes.txt, data/
}

TEST_F(GameSaveDataTest, TheStoredDisplaySettingsApplyFromTheStart)
{
    fs::path store = dir_ / "display.db";
    {
        // This Game has to be gone before the second one opens the same store, or that one would
        // be refused as in use.
        Game fresh(options(store));
        const eng::QualitySettings& q = fresh.engine().system<eng::Platform>()->quality();
        EXPECT_EQ(q.currentLevel(), eng::QualitySettings::kLow);
        EXPECT_EQ(q.shadows(), eng::ShadowQuality::All);
        EXPECT_TRUE(q.dynamicResolution()) << "dynamic resolution is on for a new player";
        // The three values differ from the defaults in effect: 1 selects kHigh for Graphics, but
        // turns shadows and dynamic resolution off.
        Keys::Graphics.set(fresh.prefs(), 1);
        Keys::Shadow.set(fresh.prefs(), 1);
        Keys::DynamicResolution.set(fresh.prefs(), 1);
    }
    Game again(options(store));
    const eng::QualitySettings& q = again.engine().system<eng::Platform>()->quality();
    EXPECT_EQ(q.currentLevel(), eng::QualitySettings::kHigh);
    EXPECT_EQ(q.shadows(), eng::ShadowQuality::Disable);
    EXPECT_FALSE(q.dynamicResolution());
}

}  // namespace
