#pragma once
// What a campaign level asks of the player's equipment: a rifle to own, or an
// attachment tier to have mounted. The level panel shows the matching buy or
// upgrade prompt; nothing here blocks a start.
#include <string_view>

enum class AttachmentKind { None, Grip, Scope, Magazine, Muzzle };

struct LevelRequirement {
    int mission = 0;           // 1 to 4
    int level = 0;             // index 0 to 4
    int rifle = 0;             // rifle to own (1 to 6), 0 for none
    std::string_view buyText;
    AttachmentKind kind = AttachmentKind::None;
    int tier = 0;              // the mounted tier must equal this
    std::string_view upgradeText;
    int rifleShown = 0;        // rifle the gun screen shows with the upgrade prompt
    int highlight = 0;         // shop highlight animator (LevelSelectionScript::marketUpgrades)
    float scroll = 0.0f;       // shop scroll position of the item
};

class LevelRequirements {
public:
    // The requirement of mission M, level index L, or nullptr when it needs nothing.
    static const LevelRequirement* find(int mission, int level);
};
