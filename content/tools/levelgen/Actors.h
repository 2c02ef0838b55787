#pragma once
// The characters and scripted pieces of the mission scene (docs/levels.md §3):
// the enemy and friendly-soldier templates, hostages, civilians and mechanics
// (kit characters, as prefab files), scripted targets, escape triggers,
// markers and routes.
#include "Figure.h"
#include "Geometry.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class PrefabCatalog;
class WaypointGroup;

namespace eng {
class Component;
}

namespace Actors {

inline constexpr const char* kEnemy = "prefabs/mission/Enemy.json";
inline constexpr const char* kTeammate = "prefabs/mission/Teammate.json";
inline constexpr const char* kHostage = "prefabs/mission/Hostage.json";
inline constexpr const char* kHostageWoman = "prefabs/mission/Hostage_b.json";
inline constexpr const char* kMechanic = "prefabs/mission/Mechanic.json";
inline constexpr int kCivilianKinds = 4;
std::string civilian(int variant);  // prefabs/mission/Civilian_<v>.json

// The figures of scripted targets and passengers (Figure.h), as prefab files.
inline constexpr const char* kFigureSuitWhite = "prefabs/mission/figures/SuitWhite.json";
inline constexpr const char* kFigureSuitNavy = "prefabs/mission/figures/SuitNavy.json";
inline constexpr const char* kFigureSuitBlack = "prefabs/mission/figures/SuitBlack.json";
inline constexpr const char* kFigureSuitRed = "prefabs/mission/figures/SuitRed.json";
inline constexpr const char* kFigureCasualA = "prefabs/mission/figures/CasualA.json";
inline constexpr const char* kFigureCasualB = "prefabs/mission/figures/CasualB.json";
inline constexpr const char* kFigureCasualC = "prefabs/mission/figures/CasualC.json";
inline constexpr const char* kFigureWorkwear = "prefabs/mission/figures/Workwear.json";

inline constexpr int kCharacterLayer = 13;
inline constexpr int kIgnoreRaycastLayer = 2;

void registerPrefabs(PrefabCatalog& catalog);

// The kit characters of the prefabs, built in place (not as instances) where
// a level adds children or components to one.
eng::GameObject& hostageBody(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& civilianBody(Geometry& geo, eng::Transform* parent, const std::string& name, int variant);

// A route: a WaypointGroup whose children are its points, given in world
// space (x, y, z). The group itself sits at the parent's origin.
WaypointGroup& route(Geometry& geo, eng::Transform* parent, const std::string& name,
                     const std::vector<eng::Vec3>& points);

// An empty marker at a world pose.
eng::GameObject& marker(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Vec3& at,
                        float yaw = 0.0f);

// An escape trigger: a failHnadler on a trigger box on layer 2, centred at a world point.
eng::GameObject& trigger(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Vec3& center,
                         const eng::Vec3& size);

struct TargetMove {
    WaypointGroup* path = nullptr;
    float speed = 1.0f;
    bool enabled = true;
    float startDelay = 0.0f;
    std::vector<float> waits;  // seconds at each waypoint, empty for none
};

// A scripted target: one object named `name`, tag "Flesh", layer 13, one
// capsule, a kinematic body, LocalCharacterDamage with body = itself, an
// animator and a path mover; child 0 its shown TargetMarker, child 1 the figure.
// Fields the path mover does not know yet are added to `notes`.
eng::GameObject& scriptedTarget(Geometry& geo, PrefabCatalog& prefabs, eng::Transform* parent, const std::string& name,
                                const eng::Vec3& at, float yaw, const char* figure, const TargetMove& move,
                                std::vector<std::string>& notes);
// The timing fields of a path mover (start delay, waits), set where the mover has them.
void setMoverTiming(eng::Component& mover, float startDelay, const std::vector<float>& waits,
                    std::vector<std::string>& notes);

// The red chevron over a target (and the green one over a teammate).
eng::GameObject& chevron(Geometry& geo, eng::Transform* parent, const std::string& name, float height,
                         const eng::Color& color);

// Sets fields by name where the component has them and adds the others to
// `notes`, so fields a component gains later are set without a change here.
void setFieldsIfKnown(eng::Component& component, const nlohmann::json& fields, std::vector<std::string>& notes);

}  // namespace Actors
