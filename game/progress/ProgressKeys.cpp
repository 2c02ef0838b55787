/*
 * Builds the numbered save keys with their defaults and ranges, and turns a key name back into
 * that description. A builder fills its pattern through compose(). find() goes the other way: it
 * looks through the fixed keys, then tries match() on each pattern and hands the numbers found to
 * a table row that calls the same builder. The resulting KeyInfo carries the typed key, so
 * readsAs() applies the same clamp as the game's own reads. A pattern, its builder and its table
 * row must agree on how many numbers there are.
 */
#include "game/progress/ProgressKeys.h"

#include "engine/math/FloatChars.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace Keys {

namespace {

// Built keys are written once each as a pattern in which '#' stands for a number in plain
// decimal; the same pattern builds the key and recognises it in the save-data tool.
constexpr const char* kMissionCurrentLevel = "Mission#CurrentLevel";
constexpr const char* kGunStatus = "Gun#Status";
constexpr const char* kSniperSkin = "Sniper#Skin";
constexpr const char* kSniperSkinStatus = "Sniper#Skin#status";
constexpr const char* kBlackMarketCaseStatus = "BlackMarket#Case#status";
constexpr const char* kScopeZoomCamra = "Scope#ZoomCamra";
constexpr const char* kClickRewrd = "click#rewrd";
constexpr const char* kLvlIdentityEventTime = "lvlIdentity#EventTime";
constexpr const char* kLvlIdentityLastChestOpen = "lvlIdentity#LastChestOpen";
constexpr const char* kAlreadyShowed = "Already#Showed";
constexpr const char* kAlreadyMissionLevelShowed = "Already##Showed";
constexpr const char* kPromotionClickStatus = "PromotionClick#status";
constexpr const char* kCarNoColorNo = "CarNo#ColorNo";
constexpr const char* kBusStatus = "Bus#Status";

// Puts the numbers in place of the '#' signs from left to right: "Sniper#Skin#status" with {2, 3}
// gives "Sniper2Skin3status". Numbers must be 0 or more for match() to recognise the name again,
// since it accepts digits but no minus sign.
std::string compose(std::string_view pattern, std::initializer_list<int> numbers)
{
    std::string name;
    auto next = numbers.begin();
    for (const char c : pattern) {
        if (c == '#' && next != numbers.end())
            name += std::to_string(*next++);
        else
            name += c;
    }
    return name;
}

// Matches name against pattern, collecting the numbers. A number is one or more digits without
// a leading zero, as compose() writes them; "Gun01Status" is not the key of rifle 1.
bool match(std::string_view pattern, std::string_view name, std::vector<int>& numbers)
{
    while (!pattern.empty() && pattern.front() != '#') {
        // Without a further '#', find() returns npos, and min() turns that into the length of the
        // remaining pattern.
        const size_t literal = std::min(pattern.find('#'), pattern.size());
        // A name shorter than the literal yields a shorter piece and fails here, so remove_prefix
        // below can't run past its end.
        if (name.substr(0, literal) != pattern.substr(0, literal))
            return false;
        pattern.remove_prefix(literal);
        name.remove_prefix(literal);
    }
    // The name has to be used up together with the pattern; text left over, as in "Gun1StatusX",
    // is no match.
    if (pattern.empty())
        return name.empty();

    pattern.remove_prefix(1);
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
        ++digits;
    // Longest first; shorter runs matter only where two numbers are adjacent ("Already##Showed").
    for (size_t len = digits; len >= 1; --len) {
        if (name[0] == '0' && len > 1)
            continue;
        int value = 0;
        const auto res = std::from_chars(name.data(), name.data() + len, value);
        // A run too large for an int is passed over. The shorter runs then leave digits where the
        // pattern wants text, so "Gun99999999999Status" isn't recognised.
        if (res.ec != std::errc() || res.ptr != name.data() + len)
            continue;
        numbers.push_back(value);
        if (match(pattern, name.substr(len), numbers))
            return true;
        // Takes back the failed attempt's number, so that the next, shorter run starts from the
        // list as it was.
        numbers.pop_back();
    }
    return false;
}

KeyInfo info(const IntKey& key)
{
    KeyInfo k{key.name, eng::PrefType::Int, std::to_string(key.def), {}, key, {}};
    // One narrowed end is enough for a range text, so UserCash shows "0 to 2147483647" while
    // UserEnergy, open at both ends, shows none.
    if (key.min != IntKey::kMin || key.max != IntKey::kMax)
        k.rangeText = std::to_string(key.min) + " to " + std::to_string(key.max);
    return k;
}

KeyInfo info(const FloatKey& key)
{
    KeyInfo k{key.name, eng::PrefType::Float, eng::FormatFloat(key.def), {}, {}, key};
    if (key.min != FloatKey{}.min || key.max != FloatKey{}.max)
        k.rangeText = eng::FormatFloat(key.min) + " to " + eng::FormatFloat(key.max);
    return k;
}

KeyInfo info(const StringKey& key)
{
    return {key.name, eng::PrefType::String, key.def, {}, {}, {}};
}

// describe indexes n without checking, relying on match() having collected one number for each '#'
// of the pattern. A row may therefore read no more numbers than its pattern has signs.
struct BuiltKey {
    const char* pattern;
    KeyInfo (*describe)(const std::vector<int>& n);
};

// The first fitting row wins. "Already12Showed" is taken by the single-number row as 12; the
// two-number row serves names such as "Already01Showed", whose leading zero the single one
// refuses.
const BuiltKey kBuiltKeys[] = {
    {kMissionCurrentLevel, [](const std::vector<int>& n) { return info(MissionCurrentLevel(n[0])); }},
    {kGunStatus, [](const std::vector<int>& n) { return info(GunStatus(n[0])); }},
    {kSniperSkin, [](const std::vector<int>& n) { return info(SniperSkin(n[0])); }},
    {kSniperSkinStatus, [](const std::vector<int>& n) { return info(SniperSkinStatus(n[0], n[1])); }},
    {kBlackMarketCaseStatus, [](const std::vector<int>& n) { return info(BlackMarketCaseStatus(n[0], n[1])); }},
    {kScopeZoomCamra, [](const std::vector<int>& n) { return info(ScopeZoomCamra(n[0])); }},
    {kClickRewrd, [](const std::vector<int>& n) { return info(clickrewrd(n[0])); }},
    {kLvlIdentityEventTime, [](const std::vector<int>& n) { return info(lvlIdentityEventTime(n[0])); }},
    {kLvlIdentityLastChestOpen, [](const std::vector<int>& n) { return info(lvlIdentityLastChestOpen(n[0])); }},
    {kAlreadyShowed, [](const std::vector<int>& n) { return info(AlreadyShowed(n[0])); }},
    {kAlreadyMissionLevelShowed, [](const std::vector<int>& n) { return info(AlreadyShowed(n[0], n[1])); }},
    {kPromotionClickStatus, [](const std::vector<int>& n) { return info(PromotionClickStatus(n[0])); }},
    {kCarNoColorNo, [](const std::vector<int>& n) { return info(CarNoColorNo(n[0])); }},
    {kBusStatus, [](const std::vector<int>& n) { return info(BusStatus(n[0])); }},
};

}  // namespace

IntKey MissionCurrentLevel(int mission)
{
    // The values after the name are default, minimum and maximum, in that order. Builders further
    // down that stop after the default leave the range open, so their stored values are read
    // unclamped.
    return {compose(kMissionCurrentLevel, {mission}), 0, 0, 4};
}

IntKey GunStatus(int gun)
{
    return {compose(kGunStatus, {gun}), 0, 0, 1};
}

IntKey SniperSkin(int gun)
{
    return {compose(kSniperSkin, {gun}), 0, 0, 3};
}

IntKey SniperSkinStatus(int gun, int skin)
{
    return {compose(kSniperSkinStatus, {gun, skin}), 0, 0, 1};
}

IntKey BlackMarketCaseStatus(int category, int tier)
{
    return {compose(kBlackMarketCaseStatus, {category, tier}), 0, 0, 1};
}

bool killCameraOn(const eng::PrefStore& prefs)
{
    // The read is already held within -1 to 1, so a stored -5 counts as -1 and leaves the choice
    // to the marksmanship.
    const int chosen = KillCamera.get(prefs);
    return chosen < 0 ? Marksmanship.get(prefs) == kRealistic : chosen == 0;
}

FloatKey ScopeZoomCamra(int scopeTier)
{
    // Stronger scopes zoom further and so need a finer sensitivity. Out-of-range tiers take the
    // nearest tier's default.
    static constexpr float kDefaults[] = {0.3f, 0.09f, 0.06f, 0.03f};
    // Only the index into the four defaults is held in range; the name keeps the tier as passed.
    // Tier 5 gives "Scope5ZoomCamra" with the default 0.03.
    const int tier = std::clamp(scopeTier, 0, 3);
    return {compose(kScopeZoomCamra, {scopeTier}), kDefaults[tier], 0.0f, 1.0f};
}

IntKey clickrewrd(int slot)
{
    return {compose(kClickRewrd, {slot}), 0, 0, 2};
}

IntKey lvlIdentityEventTime(int eventSlot)
{
    return {compose(kLvlIdentityEventTime, {eventSlot}), 0, 0, 1};
}

StringKey lvlIdentityLastChestOpen(int eventSlot)
{
    return {compose(kLvlIdentityLastChestOpen, {eventSlot}), "0"};
}

IntKey AlreadyShowed(int eventLevel)
{
    return {compose(kAlreadyShowed, {eventLevel}), 0};
}

IntKey AlreadyShowed(int mission, int level)
{
    return {compose(kAlreadyMissionLevelShowed, {mission, level}), 0};
}

IntKey PromotionClickStatus(int promotion)
{
    return {compose(kPromotionClickStatus, {promotion}), 0};
}

IntKey CarNoColorNo(int car)
{
    return {compose(kCarNoColorNo, {car}), 12};
}

IntKey BusStatus(int bus)
{
    return {compose(kBusStatus, {bus}), 0};
}

std::string KeyInfo::readsAs(const eng::PrefEntry& stored) const
{
    // An entry stored under another type isn't converted: the key's default stands in for it.
    if (stored.type != type) return defaultText;
    if (type == eng::PrefType::Int) {
        int32_t v = 0;
        // from_chars leaves v at 0 when the text is no number, and the clamp follows either way.
        // For GunSelected, a stored 99 reads as 6 and unreadable text as 1.
        std::from_chars(stored.text.data(), stored.text.data() + stored.text.size(), v);
        return std::to_string(intKey.clamp(v));
    }
    if (type == eng::PrefType::Float) {
        float v = 0;
        eng::fromChars(stored.text.data(), stored.text.data() + stored.text.size(), v);
        const float read = floatKey.clamp(v);
        // An unchanged value keeps its stored spelling rather than being formatted anew. NaN
        // equals nothing, so it takes the other branch and shows the default that clamp() put in
        // its place.
        return read == v ? stored.text : eng::FormatFloat(read);
    }
    return stored.text;
}

const std::vector<KeyInfo>& fixedKeys()
{
    // Built once, on the first call, and shared afterwards. A fixed key added to the header must
    // be listed here too, or find() won't know its name.
    static const std::vector<KeyInfo> keys = {
        info(UserCash), info(UserGold), info(totalCash), info(TotalGold), info(UserEnergy),
        info(HealthAmount), info(Scanner),
        info(totalLevels), info(MissionSelected), info(MissionNext), info(TotalCompleteLevel),
        info(LevelUp), info(EventLevels), info(EventtotalLevels), info(CurrentLevel),
        info(GunSelected), info(TotalGripesUnlock), info(TotalScopesUnlock), info(TotalMegUnlock),
        info(TotalSuppresrUnlock),
        info(collect), info(CollectClick), info(LastChestOpen),
        info(TutorialOfGame), info(TutorialOfUpgrade), info(TutorialOfGameplay), info(TutorialOfDiaBtns),
        info(Name), info(Flag), info(ID), info(Headshot), info(Totalkill), info(TotalTime),
        info(AlreadyRated), info(ShowRateDialog),
        info(clickSound), info(Music), info(Graphics), info(Shadow), info(DynamicResolution), info(FireBtn), info(Camra),
        info(Marksmanship), info(KillCamera), info(KillCamHeadshot),
        info(SliderValue), info(sound),
        info(FullScreen), info(WindowWidth), info(WindowHeight), info(MouseSensitivity), info(InvertLook),
        info(ZoomMode), info(FrameTime),
        info(SelectedBus), info(BusSpeed),
    };
    return keys;
}

std::optional<KeyInfo> find(std::string_view name)
{
    for (const KeyInfo& key : fixedKeys()) {
        if (key.name == name)
            return key;
    }
    std::vector<int> numbers;
    for (const BuiltKey& built : kBuiltKeys) {
        numbers.clear();
        if (match(built.pattern, name, numbers))
            return built.describe(numbers);
    }
    return std::nullopt;
}

}  // namespace Keys
