// RESCUE's scripted actors (docs/levels.md §7): hostages, the interrogator's
// walk, the convoy truck with its driver and the east gate, in the child
// orders the rules address.
#include "Actors.h"
#include "Clips.h"
#include "MissionBuilder.h"
#include "PrefabCatalog.h"
#include "Props.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/PathMover.h"
#include "game/kit/WaypointGroup.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/failHnadler.h"

using eng::GameObject;
using eng::Transform;
using eng::Vec3;

namespace {

GameObject& hostageAt(PrefabCatalog& prefabs, Geometry& geo, Transform* parent, const char* prefab,
                      const std::string& name, const Vec3& at, float yaw)
{
    GameObject& h = prefabs.place(prefab, geo, parent, Vec3(0), 0, name);
    h.transform().setPositionAndRotation(at, eng::Euler(0, yaw, 0));
    return h;
}

} // namespace

GameObject& MissionBuilder::rescueTwoDoors(GameObject& holder)
{
    // The hostage kneels in the yard; the container is the hostage itself.
    GameObject& h = hostageAt(prefabs_, geo_, &holder.transform(), Actors::kHostage, "Actors_0", {-10, 0, 35}, 180);
    h.setActive(false);
    return h;
}

GameObject& MissionBuilder::rescueSilentRoom(GameObject& holder)
{
    // Tied to the chair behind the west window, facing it.
    GameObject& h = hostageAt(prefabs_, geo_, &holder.transform(), Actors::kHostage, "Actors_1", {-12.5f, 0, 60}, 180);
    h.setActive(false);
    return h;
}

GameObject& MissionBuilder::rescueInterrogator(GameObject& holder)
{
    GameObject& mp = container(&holder.transform(), "Actors_2");
    Transform* t = &mp.transform();
    // 0: the hostage, seated on the porch.
    hostageAt(prefabs_, geo_, t, Actors::kHostageWoman, "Hostage", {-6, 0, 52.5f}, 90);
    // 1: the interrogator, waiting at the shed door for his walk.
    Actors::TargetMove walk;
    walk.speed = 1.2f;
    walk.enabled = false;
    walk.waits = {0, 0, 0, 20, 0, 0, 0};
    GameObject& interrogator =
        Actors::scriptedTarget(geo_, prefabs_, t, "Interogater", {37, 0, 21}, 315, Actors::kFigureWorkwear, walk, notes_);
    interrogator.getComponent<eng::Animator>()->applyRootMotion = true;
    // 2: the cut-scene camera on the porch.
    GameObject& cam = container(t, "HostageCam");
    cam.transform().setPositionAndRotation({-12, 2, 46}, eng::Euler(5, 40, 0));
    auto& camera = cam.addComponent<eng::Camera>();
    camera.depth = 10.0f;
    camera.fieldOfView = 50.0f;
    camera.nearClip = 0.2f;
    // 3, 4: where he sits and where his walk starts.
    Actors::marker(geo_, t, "InterrogatorSeat", {-3.5f, 0, 52.5f}, 270);
    Actors::marker(geo_, t, "InterrogatorStart", {37, 0, 21}, 315);
    // 5: the walk's timer.
    geo_.group(t, "WalkRunner").addComponent<failHnadler>();
    // 6, 7: the seat trigger and the south gate.
    Actors::trigger(geo_, t, "sitting", {-2.5f, 1, 50.5f}, {2, 2, 2});
    Actors::trigger(geo_, t, "fail", {0, 1.5f, 2}, {8, 3, 3});
    // The walk: to the hostage, 20 s at her side, then out of the south gate.
    WaypointGroup& path = route(mp, "InterrogatorWalk",
                                {{37, 0, 21}, {20, 0, 32}, {0, 0, 46}, {-3.5f, 0, 52.5f}, {-3.5f, 0, 44}, {0, 0, 8}, {0, 0, -5}});
    interrogator.getComponent<PathMover>()->path = &path;
    GameObject& props = geo_.group(t, "Props");
    Props::chair(geo_, &props.transform(), "HostageChair").transform().setPositionAndRotation({-6.2f, 0, 52.5f}, eng::Euler(0, 90, 0));
    Props::chair(geo_, &props.transform(), "SeatChair").transform().setPositionAndRotation({-3.3f, 0, 52.5f}, eng::Euler(0, 270, 0));
    Props::table(geo_, &props.transform(), "PorchTable").transform().setPositionAndRotation({-4.75f, 0, 52.5f}, eng::Euler(0, 90, 0));
    return mp;
}

GameObject& MissionBuilder::rescueConvoy(GameObject& holder)
{
    GameObject& mp = container(&holder.transform(), "Actors_3");
    Transform* t = &mp.transform();
    // 0, 1: the aid workers kneeling by the truck.
    hostageAt(prefabs_, geo_, t, Actors::kHostage, "HostageA", {43, 0, 26.5f}, 0);
    hostageAt(prefabs_, geo_, t, Actors::kHostageWoman, "HostageB", {46, 0, 26.5f}, 0);

    // 2: the truck "1". Its collider covers the cargo bed only, so the driver
    // in the cab can be shot through the windscreen and side window.
    GameObject& truck = geo_.scene().createObject("1", t);
    truck.transform().setPositionAndRotation({45, 0, 30}, eng::Euler(0, 90, 0));
    auto& box = truck.addComponent<eng::BoxCollider>();
    box.setSize({2.4f, 2.6f, 5.0f});
    box.setCenter({0, 1.6f, -0.9f});
    auto& body = truck.addComponent<eng::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& animator = truck.addComponent<eng::Animator>();
    animator.controller.path = Clips::kTruckController;
    animator.applyRootMotion = true;
    auto& mover = truck.addComponent<PathMover>();
    mover.speed = 3.0f;
    Actors::setMoverTiming(mover, 75.0f, {}, notes_);
    truck.addComponent<AnimationEventCall>();
    Actors::chevron(geo_, &truck.transform(), "TruckMarker", 4.6f, rgb(235, 40, 30));
    // The driver: a scripted target whose body is the truck.
    GameObject& driver = geo_.scene().createObject("Guards", &truck.transform());
    driver.setTag("Flesh");
    driver.setLayer(Actors::kCharacterLayer);
    driver.transform().setLocalPosition({-0.5f, 1.05f, 2.5f});
    auto& capsule = driver.addComponent<eng::CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.1f);
    capsule.setCenter({0, 0.55f, 0});
    driver.addComponent<LocalCharacterDamage>().body = &truck;
    GameObject& figure = prefabs_.place(Actors::kFigureWorkwear, geo_, &driver.transform(), Vec3(0));
    figure.transform().setLocalPosition({0, -0.85f, 0});
    geo_.setMovable(true);
    Props::truck(geo_, &truck.transform(), "Model", rgb(150, 140, 110), false);
    GameObject& hazard = geo_.group(&truck.transform(), "Hazard");
    for (float x : {-1.0f, 1.0f})
        for (float z : {-3.45f, 3.52f})
            geo_.box(&hazard.transform(), "Lamp", {x, 1.1f, z}, {0.25f, 0.15f, 0.05f}, Surface::Lamp, rgb(255, 150, 30),
                     0, Solid::No);
    hazard.transform().setLocalScale(eng::Vec3(0.001f));
    geo_.setMovable(false);

    // 3: the beacon on the east gate post; its first child is the escape trigger.
    GameObject& beacon = Actors::marker(geo_, t, "GateBeacon", {60, 0, 30});
    Actors::trigger(geo_, &beacon.transform(), "GateTrigger", {62, 1.5f, 30}, {4, 3, 10});
    geo_.setMovable(true);
    GameObject& lampHolder = geo_.group(&beacon.transform(), "Lamp", {0, 4.0f, -4.4f});
    geo_.sphere(&lampHolder.transform(), "Glass", Vec3(0), Vec3(1.0f), Surface::Lamp, rgb(255, 40, 30));
    lampHolder.transform().setLocalScale(Vec3(0.3f));
    geo_.setMovable(false);
    auto& light = beacon.addComponent<eng::Light>();
    light.type = eng::LightType::Point;
    light.color = rgb(255, 60, 40);
    light.range = 8.0f;
    light.intensity = 1.5f;
    light.shadows = false;
    auto& blink = beacon.addComponent<eng::Animation>();
    blink.clip.path = Clips::kBeaconBlink;

    // The truck's way out of the east gate.
    mover.path = &route(mp, "TruckRoute", {{45, 0, 30}, {65, 0, 30}, {130, 0, 30}});
    return mp;
}

GameObject& MissionBuilder::rescueTwoLives(GameObject& holder)
{
    // Hostage A is the container itself; hostage B is its child 0, A's own body follows.
    GameObject& a = Actors::hostageBody(geo_, &holder.transform(), "Actors_4");
    a.transform().setPositionAndRotation({-14, 0, 61}, eng::Euler(0, 180, 0));
    a.setActive(false);
    GameObject& b = hostageAt(prefabs_, geo_, &a.transform(), Actors::kHostageWoman, "HostageB", {-10, 0, 61}, 180);
    b.transform().setSiblingIndex(0);
    return a;
}
