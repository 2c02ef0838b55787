#pragma once
// The level catalogue of the mission scene (docs/levels.md §2 and §6 to §10):
// one holder per campaign mission with, per level index i, Layout_i (the
// enemy layout), Camera_i (the intro camera), Actors_i (the scripted actors,
// in the child order the rules address), Heli_i where a level has one and
// Vantage_i (the player's place and the level's dressing); and the event
// levels. Everything level-specific is authored inactive.
#include "Geometry.h"
#include "LevelTable.h"

#include <string>
#include <vector>

class PrefabCatalog;
class SceneManagetScript;
class WaypointGroup;
struct Levels;

namespace eng {
class GameObject;
}

class MissionBuilder {
public:
    MissionBuilder(Geometry& geo, PrefabCatalog& prefabs, std::vector<std::string>& notes)
        : geo_(geo), prefabs_(prefabs), notes_(notes) {}

    // Builds the holder "Mission<m>" at the scene root and fills the record.
    void buildMission(int mission, Levels& record);
    // Builds the root "Events" and fills the director's event lists.
    void buildEvents(SceneManagetScript& director);

private:
    eng::GameObject& layout(eng::Transform* parent, const std::string& name, const LevelInfo& level);
    eng::GameObject& camera(eng::Transform* parent, const std::string& name, const Pose& pose);
    eng::GameObject& vantage(eng::Transform* parent, const std::string& name, const Pose& pose);
    eng::GameObject& container(eng::Transform* parent, const std::string& name);
    eng::GameObject& routesOf(eng::GameObject& actors);
    WaypointGroup& route(eng::GameObject& actors, const std::string& name, const std::vector<eng::Vec3>& points);

    // Helicopters: landed (AWP, COVERT) or hovering with a gunner seat (TACTICAL).
    eng::GameObject& landedHelicopter(eng::Transform* parent, const std::string& name, const eng::Vec3& at, float yaw,
                                      const eng::Color& paint);
    eng::GameObject& gunship(eng::Transform* parent, const std::string& name, const eng::Vec3& hover, float yaw,
                             const eng::Vec3& seat);

    // Per mission: the actor container of level index l (and its helicopter).
    eng::GameObject& awpActors(eng::GameObject& holder, int l, Levels& record);
    eng::GameObject& rescueActors(eng::GameObject& holder, int l);
    eng::GameObject& covertActors(eng::GameObject& holder, int l, Levels& record);
    eng::GameObject& tacticalActors(eng::GameObject& holder, int l, Levels& record);
    void dressVantage(int mission, int l, eng::GameObject& vantage);

    // RESCUE and COVERT levels in detail (RescueActors.cpp, CovertActors.cpp).
    eng::GameObject& rescueTwoDoors(eng::GameObject& holder);
    eng::GameObject& rescueSilentRoom(eng::GameObject& holder);
    eng::GameObject& rescueInterrogator(eng::GameObject& holder);
    eng::GameObject& rescueConvoy(eng::GameObject& holder);
    eng::GameObject& rescueTwoLives(eng::GameObject& holder);
    eng::GameObject& covertMarketDay(eng::GameObject& holder);
    eng::GameObject& covertReceiver(eng::GameObject& holder, Levels& record);
    eng::GameObject& covertFerry(eng::GameObject& holder);
    eng::GameObject& covertBanker(eng::GameObject& holder, Levels& record);
    eng::GameObject& covertLastBoat(eng::GameObject& holder);

    // A crowd of civilians: standing ones at points, walking ones on loops.
    struct Walker {
        eng::Vec3 from;   // the first point (where it starts)
        eng::Vec3 to;     // a second point for a loop; equal to `from` for one who stands
    };
    eng::GameObject& crowd(eng::GameObject& actors, const std::string& name, const std::vector<Walker>& people);

    Geometry& geo_;
    PrefabCatalog& prefabs_;
    std::vector<std::string>& notes_;
};
