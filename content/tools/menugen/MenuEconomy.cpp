/*
 * Holds the menu's reward and price figures as fixed tables and small formulas, with no state that
 * changes. Level rewards are looked up by a clamped level number, and skin prices are computed
 * from rifle and skin. The calendar's slots pair a kind with an amount, and describe and iconOf
 * turn such a slot into its label and sprite.
 */
#include "MenuEconomy.h"

#include <algorithm>

namespace MenuEconomy {

namespace {

constexpr std::array<int, 20> kCash = {1000, 1200, 1400, 1600, 2000, 2250, 2500, 2750, 3000, 3500,
                                       4000, 4500, 5000, 5500, 6000, 6500, 7000, 8000, 9000, 10000};
constexpr std::array<int, 20> kGold = {20, 25, 30, 35, 40, 45, 50, 55, 60, 70,
                                       80, 90, 100, 110, 120, 130, 150, 200, 250, 300};

}  // namespace

// Levels count from 1, and out-of-range ones use the nearest end: 0 pays 1000, 25 pays 10000.
int levelCash(int globalLevel) { return kCash[size_t(std::clamp(globalLevel, 1, 20) - 1)]; }
int levelGold(int globalLevel) { return kGold[size_t(std::clamp(globalLevel, 1, 20) - 1)]; }

// Rifles count from 1 and are not range-checked. Rifle 3 costs 2500, 5000 or 250 for skins 1 to 3;
// any other skin is 0.
int skinPrice(int rifle, int skin)
{
    switch (skin) {
    case 1: return 1500 + 500 * (rifle - 1);
    case 2: return 3000 + 1000 * (rifle - 1);
    case 3: return 150 + 50 * (rifle - 1);
    default: return 0;
    }
}

const std::array<CalendarReward, 16>& calendar()
{
    using R = CalendarReward;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. For a Skin slot the amount selects which skin, not how many.
    static const std::array<CalendarReward, 16> slots = {{
        {R::Cash, 500},   {R::Gold, 25},    {R::Health, 1},   {R::Cash, 1000},
        {R::Scanner, 1},  {R::Gold, 50},    {R::Cash, 1500},  {R::Skin, 1},
        {R::Cash, 2000},  {R::Gold, 75},    {R::Health, 2},   {R::Cash, 2500},
        {R::Scanner, 2},  {R::Gold, 100},   {R::Cash, 4000},  {R::Skin, 2},
    }};
    return slots;
}

std::string describe(const CalendarReward& r)
{
    switch (r.kind) {
    case CalendarReward::Cash: return std::to_string(r.amount);
    case CalendarReward::Gold: return std::to_string(r.amount);
    case CalendarReward::Health: return "x" + std::to_string(r.amount);
    case CalendarReward::Scanner: return "x" + std::to_string(r.amount);
    case CalendarReward::Skin: return r.amount == 1 ? "XM-109 SKIN" : "L96 SKIN";
    }
    // Reached only by a kind outside the cases; a new kind needs a case here and in iconOf.
    return "";
}

const char* iconOf(const CalendarReward& r)
{
    switch (r.kind) {
    case CalendarReward::Cash: return "sprites/cash";
    case CalendarReward::Gold: return "sprites/gold";
    case CalendarReward::Health: return "sprites/healthkit";
    case CalendarReward::Scanner: return "sprites/scanner";
    case CalendarReward::Skin: return "sprites/star";
    }
    return "sprites/star";
}

}  // namespace MenuEconomy
