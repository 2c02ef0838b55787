/*
 * Holds a fixed table of what a level asks for, either a gun or an attachment tier, and looks it
 * up by mission and level.
 */
#include "game/menus/LevelRequirements.h"

namespace {

using K = AttachmentKind;

// Each row fills either the gun part or the attachment part and leaves the other at zero, None or
// empty. A mission and level pair appears once. The number before the last is the highlight index
// from the shop tables: Muzzle tier 2 has 7 here and in kMuzzles.
constexpr LevelRequirement kTable[] = {
    {1, 1, 0, {}, K::Grip, 1, "Upgrade Gun Using Improved Grooved Grip For This Level", 1, 0, 0.0f},
    {1, 2, 0, {}, K::Scope, 1, "Upgrade Gun Using Scope 4x For This Level", 2, 3, 0.0f},
    {1, 3, 5, "Buy AW-50 For This Level", K::None, 0, {}, 0, 0, 0.0f},
    {1, 4, 6, "Buy L96-AWP For This Level", K::None, 0, {}, 0, 0, 0.0f},
    {2, 0, 0, {}, K::Scope, 1, "Upgrade Gun Using Scope 4x For This Level", 2, 3, 0.0f},
    {2, 1, 0, {}, K::Magazine, 1, "Upgrade Gun Using Magazine 5x2 For This Level", 3, 9, 0.0f},
    {2, 2, 4, "Buy BARRETT For This Level", K::None, 0, {}, 0, 0, 0.0f},
    {2, 3, 0, {}, K::Muzzle, 2, "Upgrade Gun Using AR Compensator For This Level", 4, 7, 0.4f},
    {2, 4, 0, {}, K::Scope, 3, "Upgrade Gun Using Scope 8x", 6, 5, 0.9f},
    {3, 1, 3, "Buy XM-109 For This Level", K::None, 0, {}, 0, 0, 0.0f},
    {3, 2, 0, {}, K::Grip, 2, "Upgrade Gun Using Leather Grip For This Level", 3, 1, 0.4f},
    {3, 3, 0, {}, K::Scope, 2, "Upgrade Gun Using Scope 6x For This Level", 5, 4, 0.4f},
    {3, 4, 0, {}, K::Muzzle, 3, "Upgrade Gun Using Sniper Compensator For This Level", 6, 8, 0.9f},
    {4, 0, 2, "Buy M1-GARAND For This Level", K::None, 0, {}, 0, 0, 0.0f},
    {4, 1, 0, {}, K::Muzzle, 1, "Upgrade Gun Using AR Suppressor For This Level", 1, 6, 0.0f},
    {4, 2, 0, {}, K::Magazine, 2, "Upgrade Gun Using Magazine 5x4 For This Level", 5, 10, 0.0f},
    {4, 3, 0, {}, K::Magazine, 3, "Magazine 5x6 For This Level", 6, 11, 0.9f},
    {4, 4, 0, {}, K::Grip, 3, "Upgrade Gun Using Alluminium Dotted Grip For This Level", 6, 2, 0.9f},
};

} // namespace

// Returns null for a level without a row, such as mission 1 level 0, so callers have to test it.
// The pointer leads into the constant table and stays valid.
const LevelRequirement* LevelRequirements::find(int mission, int level)
{
    for (const LevelRequirement& r : kTable)
        if (r.mission == mission && r.level == level) return &r;
    return nullptr;
}
