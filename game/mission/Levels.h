#pragma once
// One campaign mission's catalogue: every array holds one entry per level index 0 to 4.
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <string>
#include <vector>

struct Levels {
    std::string Name = "Mission";                       // label in the scene editor
    std::vector<std::string> levelObjectiveText;        // briefing objective
    std::vector<eng::Ref<eng::Transform>> PlayerPos;    // player start marker
    std::vector<eng::Ref<eng::GameObject>> levels;      // enemy layout: children are spawn points
    std::vector<eng::Ref<eng::GameObject>> LevelCamera; // intro camera
    std::vector<eng::Ref<eng::Transform>> MissionPlayer;  // scripted actors (teammate markers in TACTICAL)
    std::vector<eng::Ref<eng::GameObject>> Helicopter;  // optional per level
    std::vector<eng::AssetPath> VoiceOverClip;          // briefing voice-over
    std::vector<eng::Vec3> LevelWind;                   // the wind, world metres per second; missing: calm

    void reflect(eng::Reflector& r);
};
