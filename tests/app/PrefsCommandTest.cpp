/*
 * Runs the prefs command against a store file in a temporary folder and checks its exit code, its
 * two output streams and what the store holds afterwards. Most tests call runPrefsCommand directly
 * through the fixture's helper; the last one goes through the CLI11 parser, so option placement
 * and exit codes are covered as well. Successive calls share the one file, so what a set writes is
 * what a later get, list or reset finds. Several tests then open the file with PrefStore
 * themselves, since printed text alone does not show the stored type or that a refused edit left
 * nothing behind.
 */
#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

class PrefsCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "prefscmd-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Only the name is made here, not the file, so a test can tell whether a command created
        // the store.
        path_ = (dir_ / "prefs.sqlite").string();
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    struct Result {
        int code;
        std::string out;
        std::string err;
    };
    // Standard output and error are captured apart because the tests tell them apart: a value goes
    // to out, while a complaint or a note goes to err.
    Result run(const std::string& action, const std::string& key = {}, const std::string& value = {},
               const std::string& type = {})
    {
        std::ostringstream out, err;
        const int code = runPrefsCommand({action, path_, key, value, type}, out, err);
        return {code, out.str(), err.str()};
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PrefsCommandTest, SetPicksTheTypeAndGetReadsItBack)
{
    // With no type asked for, a key the game knows takes the game's type, so Name stores 123 as a
    // string. For other keys the text decides: 12 is an int, 0.5 a float, and 5000000000 a float
    // because it is beyond the 32-bit limit of 2147483647.
    const struct {
        const char* key;
        const char* value;
        const char* type;  // asked for; empty: worked out
        eng::PrefType stored;
        const char* shown;
    } cases[] = {
        {"UserCash", "500", "", eng::PrefType::Int, "500"},
        {"UserEnergy", "-4", "", eng::PrefType::Int, "-4"},
        {"Camra", "1", "", eng::PrefType::Float, "1"},  // the game's type wins over the look of the text
        {"Name", "123", "", eng::PrefType::String, "123"},
        {"Scope2ZoomCamra", "0.05", "", eng::PrefType::Float, "0.05"},
        {"lvlIdentity3LastChestOpen", "638000000000000000", "", eng::PrefType::String, "638000000000000000"},
        {"myInt", "12", "", eng::PrefType::Int, "12"},
        {"myFloat", "0.5", "", eng::PrefType::Float, "0.5"},
        {"myBig", "5000000000", "", eng::PrefType::Float, "5000000000"},
        {"myText", "hello world", "", eng::PrefType::String, "hello world"},
        {"myForced", "7", "string", eng::PrefType::String, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Result set = run("set", c.key, c.value, c.type);
        EXPECT_EQ(set.code, 0) << set.err;
        const Result get = run("get", c.key);
        EXPECT_EQ(get.code, 0) << get.err;
        EXPECT_EQ(get.out, std::string(c.shown) + "\n");
    }
    // The types are read from the store itself, as get prints 7 alike for an int and a string.
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(path_, eng::PrefAccess::Read));
    for (const auto& c : cases)
        EXPECT_EQ(store.TypeOf(c.key), c.stored) << c.key;

    // An unknown key keeps the type it already has.
    EXPECT_EQ(run("set", "myInt", "x").code, 1);
    // Under a new key x would have become a string; here the stored int type refuses it, while 13
    // still fits.
    EXPECT_EQ(run("set", "myInt", "13").code, 0);
}

TEST_F(PrefsCommandTest, BadRequestsFailWithAMessage)
{
    // Each row must fail for its own reason. 3000000000 is a whole number but above 2147483647,
    // nan is refused although float was asked for, and an explicit float does not override the
    // game's int type for UserCash.
    const struct {
        const char* action;
        const char* key;
        const char* value;
        const char* type;
        const char* says;
    } cases[] = {
        {"set", "UserCash", "lots", "", "not a 32-bit integer"},
        {"set", "UserCash", "1.5", "", "not a 32-bit integer"},
        {"set", "UserCash", "3000000000", "", "not a 32-bit integer"},
        {"set", "Camra", "fast", "", "not a finite number"},
        {"set", "myFloat", "nan", "float", "not a finite number"},
        {"set", "UserCash", "5", "float", "keeps UserCash as int"},
        {"set", "x", "5", "bool", "unknown type"},
        {"set", "", "5", "", "needs a key"},
        {"get", "", "", "", "needs a key"},
        {"fly", "", "", "", "unknown action"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.key + " " + c.value);
        const Result r = run(c.action, c.key, c.value, c.type);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(path_ + "x"));
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(path_));
    // UserCash, Camra and myFloat were all named above, so a request that wrote before checking
    // its value would show up here.
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PrefsCommandTest, ReadingDoesNotCreateAStore)
{
    // A known key that is not set still succeeds: the default goes to out and the note to err, so
    // a script reading out gets just the number. An unknown key has no default to give and fails.
    Result r = run("get", "UserEnergy");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "12\n");  // not set: the game's default
    EXPECT_NE(r.err.find("not set"), std::string::npos);

    r = run("get", "noSuchKey");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("noSuchKey"), std::string::npos);

    EXPECT_EQ(run("list").code, 0);
    EXPECT_EQ(run("reset").code, 0);
    // Neither get, list nor reset may create the file, not even when reset has nothing to clear.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PrefsCommandTest, ListAndReset)
{
    ASSERT_EQ(run("set", "UserGold", "20").code, 0);
    ASSERT_EQ(run("set", "Name", "Ann").code, 0);
    ASSERT_EQ(run("set", "TotalTime", "12.5").code, 0);

    // Keys come out in alphabetical order, not in the order they were set, with tabs between key,
    // type and value.
    EXPECT_EQ(run("list").out, "Name\tstring\tAnn\nTotalTime\tfloat\t12.5\nUserGold\tint\t20\n");

    Result r = run("reset", "Name");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(run("list").out, "TotalTime\tfloat\t12.5\nUserGold\tint\t20\n");
    // Resetting an absent key counts as success and is only mentioned in the output.
    r = run("reset", "Name");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("was not set"), std::string::npos);

    r = run("reset");
    EXPECT_EQ(r.code, 0);
    // Name is already gone, so two of the three keys remain to be cleared.
    EXPECT_NE(r.out.find("cleared 2 keys"), std::string::npos) << r.out;
    EXPECT_EQ(run("list").out, "");
}

TEST_F(PrefsCommandTest, UnusableStoreIsAnError)
{
    fs::create_directory(path_);  // a folder where the file should be
    const Result r = run("set", "UserCash", "1");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(path_), std::string::npos) << r.err;
}

TEST_F(PrefsCommandTest, EditsOfAStoreThatCannotBeWrittenAreRefused)
{
    // The store has to exist before its folder is closed to writing.
    ASSERT_EQ(run("set", "UserCash", "4242").code, 0);
    // Without the write bit no new file can be made beside the store. Read and execute stay on for
    // others, so the ordinary user that a root run switches to can still reach it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The owner may still write the file itself, so for an owner who is not root it is the folder
    // alone that must cause the refusal.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    // The superuser writes anywhere: check as an ordinary user. The store would load read-only
    // and drop the edit, so "UserCash = 1" with exit 0 would be a lie.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(10);
            for (const char* action : {"set", "reset"}) {
                // This runs in the child process of EXPECT_EXIT, so the change of user does not
                // touch the other tests, and the exit code tells the parent which step failed: 10
                // to 13, or 0 for success.
                const Result r = run(action, "UserCash", action == std::string("set") ? "1" : "");
                if (r.code != 1) std::_Exit(11);
                if (r.err.find("'" + path_ + "' cannot be written; nothing was changed") == std::string::npos) {
                    std::cerr << r.err;
                    std::_Exit(12);
                }
            }
            const Result get = run("get", "UserCash");  // looking still works
            std::_Exit(get.code == 0 && get.out == "4242\n" ? 0 : 13);
        },
        ::testing::ExitedWithCode(0), "");
    // The owner's write bit must come back, or TearDown could not delete the folder's contents.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(path_, eng::PrefAccess::Read));
    EXPECT_EQ(store.GetInt("UserCash"), 4242);
}

TEST_F(PrefsCommandTest, CommandLine)
{
    // The false tells CLI11 that the line does not begin with the program's name. Since 0 is
    // returned unless a ParseError arrives, a failing command has to throw one to be noticed;
    // app.exit prints its message and turns it into the exit code.
    const auto parse = [](const std::string& line) {
        CLI::App app{"tessmoor"};
        addPrefsCommand(app);
        try {
            app.parse(line, false);
        } catch (const CLI::ParseError& e) {
            return app.exit(e);
        }
        return 0;
    };
    // Here the command writes to the real streams, so both are captured until all the lines have
    // been parsed.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse("prefs --prefs " + path_ + " set UserCash 250"), 0);
    EXPECT_EQ(parse("prefs get UserCash --prefs " + path_), 0);  // --prefs after the action too
    EXPECT_EQ(parse("prefs set myText hello --type string --prefs " + path_), 0);
    EXPECT_NE(parse("prefs set UserCash lots --prefs " + path_), 0);
    EXPECT_NE(parse("prefs set myText x --type bool --prefs " + path_), 0);
    EXPECT_NE(parse("prefs --prefs " + path_), 0);  // no action
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // The confirmation of the first set is followed directly by the bare value from get.
    EXPECT_NE(out.find("UserCash = 250 (int)\n250\n"), std::string::npos) << out;

    eng::PrefStore store;
    ASSERT_TRUE(store.Open(path_));
    // The refused edits, lots for UserCash and x with type bool for myText, must have left the
    // earlier values in place.
    EXPECT_EQ(store.GetInt("UserCash"), 250);
    EXPECT_EQ(store.GetString("myText"), "hello");
}

}  // namespace
