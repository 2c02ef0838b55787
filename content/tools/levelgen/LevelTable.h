#pragma once
// The level descriptions of docs/levels.md as data: per campaign level and
// event level its texts, required kills, vantage, intro camera and enemy
// spawn points with their routes. The scripted actors of each level have a
// structure of their own and are built by MissionActors from the same
// document's tables.
#include "engine/math/MathTypes.h"

#include <string>
#include <vector>

struct Pose {
    eng::Vec3 position{0};
    float yaw = 0.0f;
    float pitch = 0.0f;
};

struct SpawnPoint {
    eng::Vec3 position{0};
    float yaw = 0.0f;
    std::vector<eng::Vec2> route;  // (x, z) waypoints at the spawn point's height; empty: stands
    std::string role;              // what the enemy does there, for the spawn point's name
};

struct LevelInfo {
    std::string title;
    std::string objective;
    std::string voiceOver;  // the briefing line (spoken into the clip)
    int required = 1;       // levelCount
    Pose vantage;           // the player's place
    Pose camera;            // the intro camera
    std::vector<SpawnPoint> enemies;
    eng::Vec3 wind{0};      // world metres per second (docs/levels.md gives speed and where it blows from)
};

struct MissionInfo {
    std::string code;  // "AWP", "RESCUE", "COVERT", "TACTICAL"
    std::vector<LevelInfo> levels;
};

namespace LevelTable {

// Missions 1 to 4, index m - 1.
const std::vector<MissionInfo>& campaign();
const std::vector<LevelInfo>& events();

// Content paths of the briefing voice-overs.
std::string voiceOverClip(int mission, int level);
std::string eventVoiceOverClip(int event);

}  // namespace LevelTable
