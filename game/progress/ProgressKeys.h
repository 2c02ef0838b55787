#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/progress/PrefKey.h"

// Every saved-progress key of the game, in one place: use these, never a spelled-out name.
// The names, odd spellings included, are the ones existing save data uses. Each key carries the
// range its readers can work with; a stored value outside it reads as the nearest end.
namespace Keys {

inline constexpr int32_t kNoMax = IntKey::kMax;
// Over 60 years of play, and still whole seconds in an int for the profile page.
inline constexpr float kMaxPlaySeconds = 2.0e9f;

// Wallet and consumables
inline const IntKey UserCash{"UserCash", 0, 0, kNoMax};
inline const IntKey UserGold{"UserGold", 0, 0, kNoMax};
inline const IntKey totalCash{"totalCash", 0, 0, kNoMax};  // highest cash balance ever held
inline const IntKey TotalGold{"TotalGold", 0, 0, kNoMax};  // highest gold balance ever held
inline const IntKey UserEnergy{"UserEnergy", 12};  // may go below 0: never clamped
inline const IntKey HealthAmount{"HealthAmount", 3, 0, kNoMax};
inline const IntKey Scanner{"Scanner", 3, 0, kNoMax};

// Campaign and event progress
inline const IntKey totalLevels{"totalLevels", 1, 1, 20};  // campaign levels unlocked, 1 to 20
inline const IntKey MissionSelected{"MissionSelected", 1, 1, 4};
inline const IntKey MissionNext{"MissionNext", 1, 1, 4};
inline const IntKey TotalCompleteLevel{"TotalCompleteLevel", 1, 1, kNoMax};
inline const IntKey LevelUp{"LevelUp", 2, 2, kNoMax};
inline const IntKey EventLevels{"EventLevels", 0, 0, 4};
inline const IntKey EventtotalLevels{"EventtotalLevels", 0, 0, 4};
inline const IntKey CurrentLevel{"CurrentLevel", 1, 1, 10};

// Rifles and shop items
inline const IntKey GunSelected{"GunSelected", 1, 1, 6};
inline const IntKey TotalGripesUnlock{"TotalGripesUnlock", 0, 0, 3};
inline const IntKey TotalScopesUnlock{"TotalScopesUnlock", 0, 0, 3};
inline const IntKey TotalMegUnlock{"TotalMegUnlock", 0, 0, 3};
inline const IntKey TotalSuppresrUnlock{"TotalSuppresrUnlock", 0, 0, 3};

// Daily reward calendar
inline const IntKey collect{"collect", 0, 0, 16};
inline const IntKey CollectClick{"CollectClick", 0, 0, 16};
inline const StringKey LastChestOpen{"LastChestOpen", "0"};  // time stamp, "0" = long ago

// Tutorials. The main menu's rate prompt reads TutorialOfUpgrade with its own default of 2
// (TutorialsDone); every other read uses 0.
inline const IntKey TutorialOfGame{"TutorialOfGame", 0, 0, 1};
inline const IntKey TutorialOfUpgrade{"TutorialOfUpgrade", 0, 0, 2};
inline constexpr int32_t TutorialsDone = 2;
inline const IntKey TutorialOfGameplay{"TutorialOfGameplay", 0, 0, 1};
inline const IntKey TutorialOfDiaBtns{"TutorialOfDiaBtns", 0, 0, 1};

// Profile, statistics and rating
inline const StringKey Name{"Name", "Player"};
inline const IntKey Flag{"Flag", 9, 0, kNoMax};  // readers skip an index they have no flag for
inline const IntKey ID{"ID", 0, 0, 999999};  // 0 = not drawn yet
inline const IntKey Headshot{"Headshot", 0, 0, kNoMax};
inline const IntKey Totalkill{"Totalkill", 0, 0, kNoMax};
inline const FloatKey TotalTime{"TotalTime", 0.0f, 0.0f, kMaxPlaySeconds};
inline const IntKey AlreadyRated{"AlreadyRated", 0, 0, 1};
inline const IntKey ShowRateDialog{"ShowRateDialog", 1, 0, kNoMax};

// Settings; on/off settings are 0 for on
inline const IntKey clickSound{"clickSound", 0, 0, 1};
inline const IntKey Music{"Music", 0, 0, 1};
inline const IntKey Graphics{"Graphics", 0, 0, 1};
inline const IntKey Shadow{"Shadow", 0, 0, 1};
inline const IntKey DynamicResolution{"DynamicResolution", 0, 0, 1};  // the 3D view shrinks to hold the frame rate
inline const IntKey FireBtn{"FireBtn", 0, 0, 1};
inline const FloatKey Camra{"Camra", 0.1f, 0.0f, 1.0f};
// Marksmanship: 0 "Arcade" (the shot is an instant ray along the view), 1
// "Realistic" (scope sway and held breath, bullet drop, wind and flight).
inline const IntKey Marksmanship{"Marksmanship", 0, 0, 1};
inline constexpr int kArcade = 0, kRealistic = 1;
// The kill camera on the winning shot: 0 on, 1 off, -1 as the marksmanship
// chooses (on in Realistic, off in Arcade); choosing a marksmanship sets -1.
inline const IntKey KillCamera{"KillCamera", -1, -1, 1};
// The kill camera also on a long headshot: 0 on, 1 off.
inline const IntKey KillCamHeadshot{"KillCamHeadshot", 1, 0, 1};
// Whether the kill camera runs: KillCamera, or the marksmanship's choice for -1.
bool killCameraOn(const eng::PrefStore& prefs);
inline const FloatKey SliderValue{"SliderValue", 0.2f, 0.0f, 1.0f};
inline const IntKey sound{"sound", 1, 1, 2};  // 1 = audio on, 2 = all audio paused

// Desktop settings, on/off ones 0 for on like the rest
inline const IntKey FullScreen{"FullScreen", 1, 0, 1};  // windowed by default
inline const IntKey WindowWidth{"WindowWidth", 1280, 320, 16384};  // the window's size when last left
inline const IntKey WindowHeight{"WindowHeight", 720, 240, 16384};
inline const FloatKey MouseSensitivity{"MouseSensitivity", 0.1f, 0.01f, 1.0f};  // apart from the touch look's "Camra"
inline const IntKey InvertLook{"InvertLook", 1, 0, 1};  // mouse and look stick
inline const IntKey ZoomMode{"ZoomMode", 0, 0, 1};  // the desktop zoom control: 0 held, 1 a toggle
inline const IntKey FrameTime{"FrameTime", 1, 0, 1};  // the frame-time overlay (F3)

// Leftover vehicle scene scripts
inline const IntKey SelectedBus{"SelectedBus", 0, 0, kNoMax};
inline const FloatKey BusSpeed{"BusSpeed", 0.0f};

// Shop categories in "BlackMarket" + c + "Case" + t + "status".
namespace BlackMarket {
inline constexpr int Grip = 1;
inline constexpr int Scope = 2;
inline constexpr int Magazine = 3;
inline constexpr int Muzzle = 7;  // suppressor or compensator
}  // namespace BlackMarket

// Keys built from words and numbers.
IntKey MissionCurrentLevel(int mission);         // "Mission" + M + "CurrentLevel", level index 0 to 4
IntKey GunStatus(int gun);                        // "Gun" + g + "Status", 1 = owned
IntKey SniperSkin(int gun);                       // "Sniper" + g + "Skin", skin in use 0 to 3
IntKey SniperSkinStatus(int gun, int skin);       // "Sniper" + g + "Skin" + s + "status", 1 = owned
IntKey BlackMarketCaseStatus(int category, int tier);  // "BlackMarket" + c + "Case" + t + "status"
FloatKey ScopeZoomCamra(int scopeTier);           // "Scope" + s + "ZoomCamra", default by tier
IntKey clickrewrd(int slot);                      // "click" + n + "rewrd": 0 locked, 2 ready, 1 collected
IntKey lvlIdentityEventTime(int eventSlot);       // 1 ready to play, 0 cooling down
StringKey lvlIdentityLastChestOpen(int eventSlot);  // time stamp the cool-down began
IntKey AlreadyShowed(int eventLevel);             // "Already" + n + "Showed"
IntKey AlreadyShowed(int mission, int level);     // "Already" + M + L + "Showed"
IntKey PromotionClickStatus(int promotion);       // "PromotionClick" + p + "status"
IntKey CarNoColorNo(int car);                     // paint loader default 12; the paint component passes its own
IntKey BusStatus(int bus);                        // "Bus" + b + "Status", 1 = owned

// What the save-data tool needs to know about a key name.
struct KeyInfo {
    std::string name;
    eng::PrefType type = eng::PrefType::Int;
    std::string defaultText;
    // The range the game reads a number key in, as the key has it ("1 to 6"); empty for a key
    // the game reads whatever it holds.
    std::string rangeText;
    // A stored number as the game reads it (the text itself when it is in range, or for strings).
    std::string readsAs(const eng::PrefEntry& stored) const;

    IntKey intKey;
    FloatKey floatKey;
};

// The fixed keys above, in declaration order.
const std::vector<KeyInfo>& fixedKeys();

// The type and default of a fixed or built key ("Mission3CurrentLevel" included), or nothing
// for a name the game never uses.
std::optional<KeyInfo> find(std::string_view name);

}  // namespace Keys
