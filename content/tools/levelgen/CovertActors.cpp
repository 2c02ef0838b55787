// COVERT's scripted actors (docs/levels.md §8): targets walking through the
// harbour crowd to their boat, car or van, the courier's helicopter, the
// ferry and the banker's helicopter, in the child orders the rules address.
#include "Actors.h"
#include "Clips.h"
#include "MissionBuilder.h"
#include "PrefabCatalog.h"
#include "Props.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "game/kit/PathMover.h"
#include "game/kit/WaypointGroup.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/Levels.h"

#include <cmath>

using eng::GameObject;
using eng::Transform;
using eng::Vec3;

namespace {

// A target walking a route from its first point.
Actors::TargetMove walking(float speed, bool enabled = true, std::vector<float> waits = {})
{
    Actors::TargetMove m;
    m.speed = speed;
    m.enabled = enabled;
    m.waits = std::move(waits);
    return m;
}

void setPath(GameObject& target, WaypointGroup& path) { target.getComponent<PathMover>()->path = &path; }

// The car or van waiting at an escape trigger.
void getawayCar(Geometry& geo, PrefabCatalog& prefabs, GameObject& actors, const char* prefab, const Vec3& at, float yaw)
{
    GameObject* props = nullptr;
    for (auto& c : actors.children())
        if (c->name() == "Props") props = c.get();
    if (!props) props = &geo.group(&actors.transform(), "Props");
    GameObject& car = prefabs.place(prefab, geo, &props->transform(), Vec3(0), 0, "GetawayCar");
    car.transform().setPositionAndRotation(at, eng::Euler(0, yaw, 0));
}

// A moored speedboat: hull, console and the mooring line to the pier's bollard.
GameObject& boat(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& b = geo.group(parent, name);
    b.transform().setPositionAndRotation({-49, -0.5f, 102}, eng::kIdentity);
    Props::speedboat(geo, &b.transform(), "Model");
    return b;
}

} // namespace

GameObject& MissionBuilder::covertMarketDay(GameObject& holder)
{
    GameObject& mp = container(&holder.transform(), "Actors_0");
    Transform* t = &mp.transform();
    // 0: the drug lord does his rounds, then walks to his speedboat.
    GameObject& lord = Actors::scriptedTarget(geo_, prefabs_, t, "Guards", {10, 0, 15}, 270, Actors::kFigureSuitWhite,
                                              walking(0.9f, true, {0, 15, 10, 0, 0, 0, 0}), notes_);
    // 1: the gangway; 2: his boat.
    Actors::trigger(geo_, t, "BoatGangway", {-53.5f, 1.5f, 100}, {3, 3, 4});
    boat(geo_, t, "Speedboat");
    // 3: the market crowd.
    crowd(mp, "Civilians",
          {{{-30, 0, 5}, {20, 0, 5}}, {{20, 0, 25}, {-30, 0, 25}}, {{-25, 0, 12}, {-25, 0, 12}},
           {{15, 0, 18}, {15, 0, 18}}, {{-35, 0, 42}, {25, 0, 42}}, {{0, 0, 35}, {0, 0, 5}}});
    setPath(lord, route(mp, "DrugLordWalk",
                        {{10, 0, 15}, {-20, 0, 15}, {-20, 0, 35}, {-45, 0, 50}, {-58, 0, 72}, {-58, 0, 100}, {-53, 0, 100}}));
    return mp;
}

GameObject& MissionBuilder::covertReceiver(GameObject& holder, Levels& record)
{
    GameObject& mp = container(&holder.transform(), "Actors_1");
    Transform* t = &mp.transform();
    // 0: the package, shown when the courier sets it down.
    GameObject& package = Props::caseProp(geo_, t, "Package");
    package.transform().setPosition({47, 0.3f, 111});
    package.setActive(false);
    // 1: the receiver, who walks when the entrance is over.
    GameObject& receiver = Actors::scriptedTarget(geo_, prefabs_, t, "Guards", {44, 0, 110}, 90, Actors::kFigureCasualB,
                                                  walking(1.2f, false), notes_);
    // 2: the courier; "Go" walks him back into the helicopter and hides him.
    GameObject& courier = Actors::civilianBody(geo_, t, "Courier", 2);
    courier.transform().setPositionAndRotation({50, 0, 113}, eng::Euler(0, 270, 0));
    courier.getComponent<eng::Animator>()->controller.path = Clips::kCourierController;
    courier.addComponent<AnimationEventCall>();
    // 3: the approaching helicopter (Helicopter[0], shown from the start); 4: the landed one.
    GameObject& approach = landedHelicopter(t, "HeliApproach", {48, 0, 118}, 270, rgb(200, 200, 196));
    approach.addComponent<eng::Animation>().clip.path = Clips::kHeliApproach;
    GameObject& landed = landedHelicopter(t, "HeliLanded", {48, 0, 118}, 270, rgb(200, 200, 196));
    landed.setActive(false);
    record.Helicopter[0] = &approach;
    record.Helicopter[1] = &landed;
    // 5: the receiver's car.
    Actors::trigger(geo_, t, "CarDoor", {88, 1.5f, 50}, {4, 3, 4});
    setPath(receiver, route(mp, "ReceiverWalk", {{44, 0, 110}, {47, 0, 76}, {70, 0, 54}, {88, 0, 50}}));
    getawayCar(geo_, prefabs_, mp, Props::kCarBlack, {90.5f, 0, 47}, 0);
    // The intro camera pans over the helipad and starts the entrance.
    GameObject& cam = *record.LevelCamera[1];
    cam.addComponent<eng::Animation>().clip.path = Clips::kReceiverPan;
    cam.addComponent<AnimationEventCall>();
    return mp;
}

GameObject& MissionBuilder::covertFerry(GameObject& holder)
{
    GameObject& mp = container(&holder.transform(), "Actors_2");
    Transform* t = &mp.transform();
    // 0, 1: the smugglers, shown when the ferry ties up.
    GameObject& a = Actors::scriptedTarget(geo_, prefabs_, t, "Guards", {82, 0, 72}, 200, Actors::kFigureCasualA, walking(1.0f), notes_);
    a.setActive(false);
    GameObject& b = Actors::scriptedTarget(geo_, prefabs_, t, "Guards", {84, 0, 72}, 200, Actors::kFigureCasualC, walking(1.0f), notes_);
    b.setActive(false);
    // 2: the ferry, docking bow first onto the gangway.
    GameObject& ferry = geo_.group(t, "Ferry");
    ferry.transform().setPositionAndRotation({85, 0, 85}, eng::Euler(0, 180, 0));
    geo_.setMovable(true);
    GameObject& model = Props::ferry(geo_, &ferry.transform(), "Model");
    model.transform().setLocalPosition({0, -1.0f, -3.0f});
    geo_.setMovable(false);
    ferry.addComponent<eng::Animation>().clip.path = Clips::kFerryDocking;
    ferry.addComponent<AnimationEventCall>();
    // 3: the van door.
    Actors::trigger(geo_, t, "VanDoor", {-29, 1.5f, 47}, {4, 3, 4});
    // 4: the crowd on the quay.
    crowd(mp, "Crowd",
          {{{20, 0, 52}, {60, 0, 52}}, {{60, 0, 48}, {15, 0, 48}}, {{70, 0, 62}, {70, 0, 62}}, {{75, 0, 60}, {75, 0, 60}},
           {{-30, 0, 40}, {-30, 0, 40}}, {{40, 0, 55}, {40, 0, 55}}, {{-20, 0, 25}, {20, 0, 25}}, {{0, 0, 5}, {0, 0, 35}}});
    setPath(a, route(mp, "SmugglerAWalk", {{82, 0, 72}, {60, 0, 58}, {15, 0, 47}, {-28, 0, 47}}));
    setPath(b, route(mp, "SmugglerBWalk", {{84, 0, 72}, {62, 0, 46}, {40, 0, 44}, {20, 0, 25}, {-20, 0, 25}, {-29, 0, 46}}));
    getawayCar(geo_, prefabs_, mp, Props::kVanWhite, {-32.5f, 0, 46}, 0);
    return mp;
}

GameObject& MissionBuilder::covertBanker(GameObject& holder, Levels& record)
{
    GameObject& mp = container(&holder.transform(), "Actors_3");
    Transform* t = &mp.transform();
    // 0: the banker, shown when the rotor has stopped.
    GameObject& banker = Actors::scriptedTarget(geo_, prefabs_, t, "Guards", {46, 0, 114}, 180, Actors::kFigureSuitNavy,
                                                walking(1.0f), notes_);
    banker.setActive(false);
    // 1: his car.
    Actors::trigger(geo_, t, "CarDoor", {88, 1.5f, 50}, {4, 3, 4});
    // 2: Helicopter[3]: child 0 the seated passenger, child 1 the closed side door.
    GameObject& heli = geo_.group(t, "Heli");
    heli.transform().setPositionAndRotation({48, 0, 118}, eng::Euler(0, 270, 0));
    heli.setActive(false);
    geo_.setMovable(true);
    GameObject& dummy = prefabs_.place(Actors::kFigureSuitNavy, geo_, &heli.transform(), Vec3(0), 0, "PassengerDummy");
    dummy.transform().setLocalPosition({0.4f, 0.5f, 0.6f});
    dummy.transform().setLocalScale(Vec3(0.9f));
    geo_.box(&heli.transform(), "SideDoor", {1.2f, 1.55f, 0.4f}, {0.08f, 1.4f, 1.6f}, Surface::Metal, rgb(40, 46, 70),
             0, Solid::No);
    Props::helicopter(geo_, &heli.transform(), "Body", rgb(40, 46, 70), true, 0.0f);
    geo_.setMovable(false);
    heli.addComponent<eng::Animation>().clip.path = Clips::kHeliSpinDown;
    heli.addComponent<AnimationEventCall>();
    record.Helicopter[3] = &heli;
    // 3: the pier crowd.
    crowd(mp, "Crowd",
          {{{60, 0, 55}, {60, 0, 55}}, {{75, 0, 48}, {75, 0, 48}}, {{50, 0, 60}, {95, 0, 60}}, {{45, 0, 66}, {45, 0, 50}}});
    setPath(banker, route(mp, "BankerWalk", {{46, 0, 114}, {47, 0, 76}, {70, 0, 54}, {88, 0, 50}}));
    getawayCar(geo_, prefabs_, mp, Props::kCarBlack, {90.5f, 0, 47}, 0);
    return mp;
}

GameObject& MissionBuilder::covertLastBoat(GameObject& holder)
{
    GameObject& mp = container(&holder.transform(), "Actors_4");
    Transform* t = &mp.transform();
    // 0, 1: the bosses, each on his way to the boat.
    GameObject& a = Actors::scriptedTarget(geo_, prefabs_, t, "Guards", {-5, 0, 49}, 270, Actors::kFigureSuitBlack,
                                           walking(0.8f), notes_);
    GameObject& b = Actors::scriptedTarget(geo_, prefabs_, t, "Guards", {-48, 0, 20}, 0, Actors::kFigureSuitRed,
                                           walking(0.8f), notes_);
    // 2: the speedboat; enabling its animator sends it off.
    geo_.setMovable(true);
    GameObject& speedboat = boat(geo_, t, "Speedboat");
    geo_.setMovable(false);
    auto& animator = speedboat.addComponent<eng::Animator>();
    animator.controller.path = Clips::kSpeedboatController;
    animator.setEnabled(false);
    speedboat.addComponent<AnimationEventCall>();
    // 3: the mooring line from the bow to the bollard on the pier.
    GameObject& line = geo_.group(t, "MooringLine");
    const Vec3 bow{-49.6f, 0.55f, 105.6f}, bollard{-54, 0.5f, 104};
    const Vec3 d = bollard - bow;
    geo_.rod(&line.transform(), "Rope", (bow + bollard) * 0.5f, 0.025f, glm::length(d),
             {90.0f, std::atan2(d.x, d.z) * eng::kRad2Deg, 0}, Surface::Fabric, rgb(210, 190, 140));
    // 4: the gangway; 5: the quay crowd.
    Actors::trigger(geo_, t, "BoatGangway", {-54, 1.5f, 100.5f}, {3, 3, 4});
    crowd(mp, "Crowd",
          {{{-40, 0, 55}, {-40, 0, 55}}, {{-30, 0, 60}, {-30, 0, 60}}, {{-20, 0, 30}, {-20, 0, 30}},
           {{-60, 0, 90}, {-60, 0, 90}}, {{-50, 0, 48}, {-10, 0, 48}}, {{-45, 0, 65}, {-15, 0, 65}}});
    setPath(a, route(mp, "BossAWalk", {{-5, 0, 49}, {-22, 0, 48}, {-40, 0, 52}, {-57, 0, 75}, {-57, 0, 100}, {-54, 0, 101}}));
    setPath(b, route(mp, "BossBWalk", {{-48, 0, 20}, {-48, 0, 50}, {-56, 0, 75}, {-56, 0, 99}, {-54, 0, 100}}));
    return mp;
}
