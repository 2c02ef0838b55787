/*
 * Pins down how progress keys behave on top of a PrefStore: the default a key gives while nothing
 * is stored, the name it is stored under, how its range bends bad values and how sums stop at the
 * limits. Some tests write raw numbers into the store by name and read them through the key, so
 * the key's own handling is what gets measured. Names and defaults are spelled out as literals
 * because existing saves depend on them. A test that needs a store opens its own, so no value
 * carries over between tests.
 */
#include "game/progress/ProgressKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <unistd.h>

using eng::PrefStore;
using eng::PrefType;

namespace {

// Nothing has been written to the new store, so each get has to fall back on the default held by
// the key itself.
TEST(ProgressKeysTest, FreshInstallDefaults)
{
    PrefStore prefs;
    ASSERT_TRUE(prefs.Open(":memory:"));

    // Rows refer to keys that already exist as named objects. The later tables hold their keys by
    // value, since some of those rows come from calls such as Keys::GunStatus(2).
    const struct {
        const IntKey& key;
        int32_t expected;
    } ints[] = {
        {Keys::UserCash, 0},          {Keys::UserGold, 0},          {Keys::UserEnergy, 12},
        {Keys::HealthAmount, 3},      {Keys::Scanner, 3},           {Keys::totalLevels, 1},
        {Keys::MissionSelected, 1},   {Keys::GunSelected, 1},       {Keys::TotalGripesUnlock, 0},
        {Keys::TotalScopesUnlock, 0}, {Keys::TotalMegUnlock, 0},    {Keys::TotalSuppresrUnlock, 0},
        {Keys::EventtotalLevels, 0},  {Keys::Flag, 9},              {Keys::TotalCompleteLevel, 1},
        {Keys::LevelUp, 2},           {Keys::ShowRateDialog, 1},    {Keys::sound, 1},
        {Keys::TutorialOfUpgrade, 0},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.key.get(prefs), c.expected) << c.key.name;

    EXPECT_EQ(Keys::Name.get(prefs), "Player");
    EXPECT_EQ(Keys::LastChestOpen.get(prefs), "0");
    // Exact float comparison works here because the default comes back without arithmetic and
    // equals the same literal.
    EXPECT_EQ(Keys::Camra.get(prefs), 0.1f);
    EXPECT_EQ(Keys::SliderValue.get(prefs), 0.2f);

    const float zoom[] = {0.3f, 0.09f, 0.06f, 0.03f};
    for (int tier = 0; tier < 4; ++tier)
        EXPECT_EQ(Keys::ScopeZoomCamra(tier).get(prefs), zoom[tier]) << tier;
    // A tier out of range still gets a sensible default rather than reading past the table.
    EXPECT_EQ(Keys::ScopeZoomCamra(-1).def, 0.3f);
    // Tier 9 takes the last entry of the four and tier -1 the first. These two checks look at the
    // default alone, not at the name built for such a tier.
    EXPECT_EQ(Keys::ScopeZoomCamra(9).def, 0.03f);

    // The rate prompt's own default: tutorials count as done there.
    EXPECT_EQ(Keys::TutorialOfUpgrade.get(prefs, Keys::TutorialsDone), 2);
    // A stored value beats the fallback passed by the caller: with nothing stored the call gives
    // 2, and after storing 1 it gives 1.
    Keys::TutorialOfUpgrade.set(prefs, 1);
    EXPECT_EQ(Keys::TutorialOfUpgrade.get(prefs, Keys::TutorialsDone), 1);
}

// Energy starts at its default of 12, so spending 15 leaves -3. The value has to survive a close
// and reopen without being raised to 0, which is why this test uses a real file.
TEST(ProgressKeysTest, NegativeEnergyIsStoredUnchanged)
{
    std::string dir = (std::filesystem::temp_directory_path() / "progress-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so dir must be a writable string and the
    // database path can be put together only after this call.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/prefs.sqlite";
    {
        // The inner scope destroys this store before the second one opens the same path, so the
        // later read cannot come from the first object's memory.
        PrefStore prefs;
        ASSERT_TRUE(prefs.Open(path));
        Keys::UserEnergy.set(prefs, Keys::UserEnergy.get(prefs) - 15);
    }
    PrefStore prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(Keys::UserEnergy.get(prefs), -3);
    // Closed before the directory goes, so the database is no longer in use when its file is
    // deleted.
    prefs.Close();
    std::filesystem::remove_all(dir);
}

// Existing save data is keyed by exactly these names.
TEST(ProgressKeysTest, BuiltKeyNames)
{
    // Numbers sit in the middle or near the end of a name, and the case of words such as Status
    // and status differs between families. Both are part of the stored name, so tidying the
    // spelling would orphan saved values. With two arguments AlreadyShowed joins the numbers
    // without a separator: 2 and 4 give 24.
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {Keys::MissionCurrentLevel(3).name, "Mission3CurrentLevel"},
        {Keys::GunStatus(6).name, "Gun6Status"},
        {Keys::SniperSkin(2).name, "Sniper2Skin"},
        {Keys::SniperSkinStatus(3, 0).name, "Sniper3Skin0status"},
        {Keys::BlackMarketCaseStatus(Keys::BlackMarket::Muzzle, 2).name, "BlackMarket7Case2status"},
        {Keys::ScopeZoomCamra(1).name, "Scope1ZoomCamra"},
        {Keys::clickrewrd(16).name, "click16rewrd"},
        {Keys::lvlIdentityEventTime(4).name, "lvlIdentity4EventTime"},
        {Keys::lvlIdentityLastChestOpen(4).name, "lvlIdentity4LastChestOpen"},
        {Keys::AlreadyShowed(3).name, "Already3Showed"},
        {Keys::AlreadyShowed(2, 4).name, "Already24Showed"},
        {Keys::PromotionClickStatus(1).name, "PromotionClick1status"},
        {Keys::CarNoColorNo(5).name, "CarNo5ColorNo"},
        {Keys::BusStatus(10).name, "Bus10Status"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, c.expected);

    // A built key carries its default with it, so this needs no store: text "0" for the chest time
    // and 12 for the car colour.
    EXPECT_EQ(Keys::lvlIdentityLastChestOpen(1).def, "0");
    EXPECT_EQ(Keys::CarNoColorNo(1).def, 12);
}

// Looks keys up by text alone, first the fixed list and then names made by the builders, and
// checks that find recovers the same type and default that the key has.
TEST(ProgressKeysTest, FindKnowsEveryKeyByName)
{
    std::set<std::string> names;
    for (const Keys::KeyInfo& key : Keys::fixedKeys()) {
        // insert reports false in second when the name is already in the set, which is how a key
        // listed twice shows up.
        EXPECT_TRUE(names.insert(key.name).second) << "listed twice: " << key.name;
        const auto found = Keys::find(key.name);
        // Stops the test here on a miss, because the next line dereferences the result.
        ASSERT_TRUE(found) << key.name;
        EXPECT_EQ(found->type, key.type);
    }
    // The loop above would also pass on an empty list, so a few names are required to be present.
    EXPECT_TRUE(names.count("UserEnergy") && names.count("Name") && names.count("TotalTime") && names.count("BusSpeed"));

    // Defaults are compared as text, so their formatting counts too: the float for tier 2 must
    // read "0.06", without padding zeros. The last row uses the largest int32 value, which is
    // still accepted as an index.
    const struct {
        std::string name;
        PrefType type;
        const char* def;
    } built[] = {
        {Keys::MissionCurrentLevel(4).name, PrefType::Int, "0"},
        {Keys::SniperSkin(6).name, PrefType::Int, "0"},
        {Keys::SniperSkinStatus(6, 3).name, PrefType::Int, "0"},
        {Keys::ScopeZoomCamra(2).name, PrefType::Float, "0.06"},
        {Keys::lvlIdentityLastChestOpen(12).name, PrefType::String, "0"},
        {Keys::lvlIdentityEventTime(12).name, PrefType::Int, "0"},
        {Keys::AlreadyShowed(1, 0).name, PrefType::Int, "0"},
        {Keys::CarNoColorNo(3).name, PrefType::Int, "12"},
        {Keys::BlackMarketCaseStatus(1, 3).name, PrefType::Int, "0"},
        {"Gun2147483647Status", PrefType::Int, "0"},
    };
    for (const auto& c : built) {
        const auto found = Keys::find(c.name);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->type, c.type) << c.name;
        EXPECT_EQ(found->defaultText, c.def) << c.name;
    }

    // Near misses that must not match: a missing index, a leading zero, a minus sign, extra text
    // before or after, an index too large for int32 and a name in the wrong case. Accepting
    // Gun01Status, for example, would give one gun two names.
    for (const char* stranger : {"", "Nope", "GunStatus", "Gun01Status", "Gun-1Status", "Gun1Statuss", "xUserCash",
                                 "Mission3CurrentLevelX", "Gun99999999999Status", "usercash"})
        EXPECT_FALSE(Keys::find(stranger)) << stranger;
}

}  // namespace

namespace {

// The extremes show that clamping and adding do not overflow on the way to their result.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Values edited or damaged out of their range read as the nearest end of it, so no reader can
// index past a table or show a negative count.
TEST(ProgressKeysTest, EveryReadHoldsAValueInItsKeysRange)
{
    PrefStore prefs;
    ASSERT_TRUE(prefs.Open(":memory:"));
    // Rows cover both ends of a range where it has two. GunSelected runs from 1 to 6, so 99 reads
    // as 6 and -5 as 1.
    const struct {
        IntKey key;
        int32_t stored;
        int32_t reads;
    } ints[] = {
        {Keys::GunSelected, 99, 6},           {Keys::GunSelected, -5, 1},         {Keys::GunSelected, kIntMin, 1},
        {Keys::totalLevels, 0, 1},            {Keys::totalLevels, -7, 1},         {Keys::totalLevels, 21, 20},
        {Keys::MissionSelected, 0, 1},        {Keys::MissionSelected, 5, 4},      {Keys::MissionNext, 9, 4},
        {Keys::MissionCurrentLevel(2), 7, 4}, {Keys::MissionCurrentLevel(2), -1, 0},
        {Keys::EventLevels, 5, 4},            {Keys::EventtotalLevels, -1, 0},    {Keys::CurrentLevel, 0, 1},
        {Keys::TotalScopesUnlock, 4, 3},      {Keys::TotalMegUnlock, -2, 0},      {Keys::TotalGripesUnlock, 9, 3},
        {Keys::TotalSuppresrUnlock, kIntMax, 3}, {Keys::SniperSkin(3), 4, 3},     {Keys::GunStatus(2), 5, 1},
        {Keys::collect, 17, 16},              {Keys::CollectClick, -1, 0},        {Keys::clickrewrd(4), 3, 2},
        {Keys::TutorialOfUpgrade, 3, 2},      {Keys::sound, 0, 1},                {Keys::Music, 2, 1},
        {Keys::UserCash, -50, 0},             {Keys::UserGold, kIntMin, 0},       {Keys::HealthAmount, -1, 0},
        {Keys::Scanner, -3, 0},               {Keys::Totalkill, -1, 0},           {Keys::Headshot, -9, 0},
        {Keys::TotalCompleteLevel, 0, 1},     {Keys::TotalCompleteLevel, kIntMin, 1},
        {Keys::UserEnergy, -40, -40},         {Keys::UserEnergy, kIntMin, kIntMin},  // energy may go below 0
        {Keys::UserCash, kIntMax, kIntMax},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key.name + " = " + std::to_string(c.stored));
        // Written by name rather than through the key's set, so the bad number reaches the store
        // and get has to deal with it.
        prefs.SetInt(c.key.name, c.stored);
        EXPECT_EQ(c.key.get(prefs), c.reads);
    }

    const float inf = std::numeric_limits<float>::infinity();
    // NaN is neither below nor above a bound, so it cannot go to the nearest end and reads as the
    // key's default instead: 0.1 for Camra, 0.03 for scope tier 3. Infinities do have a nearest
    // end, so TotalTime turns plus infinity into kMaxPlaySeconds and minus infinity into 0.
    const struct {
        FloatKey key;
        float stored;
        float reads;
    } floats[] = {
        {Keys::TotalTime, NAN, 0.0f},          {Keys::TotalTime, inf, Keys::kMaxPlaySeconds},
        {Keys::TotalTime, 3.4e38f, Keys::kMaxPlaySeconds}, {Keys::TotalTime, -inf, 0.0f},
        {Keys::TotalTime, -5.0f, 0.0f},        {Keys::TotalTime, 90.5f, 90.5f},
        {Keys::Camra, NAN, 0.1f},              {Keys::Camra, 40.0f, 1.0f},    {Keys::SliderValue, -1.0f, 0.0f},
        {Keys::ScopeZoomCamra(3), NAN, 0.03f}, {Keys::ScopeZoomCamra(1), inf, 1.0f},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.key.name + " = " + std::to_string(c.stored));
        prefs.SetFloat(c.key.name, c.stored);
        EXPECT_EQ(c.key.get(prefs), c.reads);
    }
}

// 2147483000 + 1000 would pass the int32 maximum by 353, so the sum stops at the maximum. At the
// low end the key's own minimum applies: 100 - 500 leaves 0 cash, while energy can fall to the
// int32 minimum. Headshot stored as -4 first reads as 0, so adding 1 gives 1 and not -3.
TEST(ProgressKeysTest, AdditionsSaturateInsteadOfWrapping)
{
    PrefStore prefs;
    ASSERT_TRUE(prefs.Open(":memory:"));
    const struct {
        IntKey key;
        int32_t stored;
        int32_t delta;
        int32_t after;
    } cases[] = {
        {Keys::UserCash, 2147483000, 1000, kIntMax},
        {Keys::UserGold, kIntMax, kIntMax, kIntMax},
        {Keys::UserCash, 100, -500, 0},
        {Keys::TotalCompleteLevel, kIntMax, 1, kIntMax},
        {Keys::Totalkill, kIntMax, 1, kIntMax},
        {Keys::Headshot, -4, 1, 1},  // from the value as read
        {Keys::UserEnergy, kIntMin, -1, kIntMin},
        {Keys::UserEnergy, 0, -1, -1},
        {Keys::ShowRateDialog, kIntMax, 1, kIntMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.name + " = " + std::to_string(c.stored) + " + " + std::to_string(c.delta));
        prefs.SetInt(c.key.name, c.stored);
        EXPECT_EQ(c.key.add(prefs, c.delta), c.after);
        // Reads the raw number, so a sum stored out of range could not be covered up by the clamp
        // in get.
        EXPECT_EQ(prefs.GetInt(c.key.name), c.after);
    }
}

// readsAs takes an entry as text and returns, also as text, the value the game would use: "99" for
// a gun becomes "6", "3" stays as it is, and "nan" for the time becomes "0".
TEST(ProgressKeysTest, TheSaveDataToolSaysHowTheGameReadsAValue)
{
    const auto gun = Keys::find("GunSelected");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->rangeText, "1 to 6");
    EXPECT_EQ(gun->readsAs({"GunSelected", PrefType::Int, "99"}), "6");
    EXPECT_EQ(gun->readsAs({"GunSelected", PrefType::Int, "3"}), "3");
    const auto time = Keys::find("TotalTime");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->readsAs({"TotalTime", PrefType::Float, "nan"}), "0");
    EXPECT_EQ(Keys::find("UserEnergy")->rangeText, "");
}

}  // namespace
