#pragma once
// Every price and reward the menu scene authors, in one place; docs/economy.md
// explains the progression. Campaign rewards are the level design's (levels.md
// section 11) and the shop prices are the ones those rewards assume.
#include <array>
#include <string>

namespace MenuEconomy {

// Campaign rewards by global level 1 to 20 (mission M, level L is M + 4L).
int levelCash(int globalLevel);
int levelGold(int globalLevel);

// Attachments: tiers 1 and 2 cost cash, tier 3 gold.
constexpr int kTier1Cash = 1000;
constexpr int kTier2Cash = 4000;
constexpr int kTier3Gold = 400;
constexpr int kHealthKitCash = 500;
constexpr int kScannerCash = 500;
constexpr int kEnergySmallGold = 25;   // +5 energy
constexpr int kEnergyLargeGold = 50;   // +12 energy

// Skins of rifle n: skins 1 and 2 in cash, skin 3 in gold.
int skinPrice(int rifle, int skin);

// One calendar slot's reward: a wallet call or a skin.
struct CalendarReward {
    enum Kind { Cash, Gold, Health, Scanner, Skin } kind;
    int amount;  // the skin reward's DailyRewrdSkin value for Skin
};
const std::array<CalendarReward, 16>& calendar();
std::string describe(const CalendarReward& r);
const char* iconOf(const CalendarReward& r);

// Minutes an event slot locks after a start on a new menu visit (the visit
// that started it uses 120).
constexpr float kEventCooldownMinutes = 360.0f;

}  // namespace MenuEconomy
