/*
 * Turns the level table into scene objects and hands references to them to the game's records. For
 * a campaign mission, one loop takes the levels in index order, has helpers build the enemy
 * layout, camera, actors and vantage under a common holder, and pushes one entry per level onto
 * each list it fills, so a single index addresses the same level in all of them. Layouts, cameras,
 * vantages and gunships start from one function that switches the new group off. Events take the
 * same route into the director's lists, but without actors or helicopters.
 */
#include "MissionBuilder.h"

#include "Actors.h"
#include "PrefabCatalog.h"
#include "Props.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "game/kit/AI.h"
#include "game/kit/WaypointGroup.h"
#include "game/mission/EnemyCounterScript.h"
#include "game/mission/Levels.h"
#include "game/mission/SceneManagetScript.h"

#include <cmath>

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vec3;

namespace {

// Intro and cut-scene cameras draw over the player's world and weapon cameras.
constexpr float kCutsceneDepth = 10.0f;

// One standing place, in world metres and degrees. Yaw 0 looks along +z and 90 along +x, so 350 is
// ten degrees towards -x.
struct Teammate {
    Vec3 at;
    float yaw;
};

// docs/levels.md §9: the team of each TACTICAL level.
const std::vector<Teammate>& team(int l)
{
    // One row per level index. The yaws turn the ends of each line inwards: in the first row the
    // man at x -5 looks 20 degrees to +x and the one at x 15 looks 10 degrees to -x.
    static const std::vector<Teammate> teams[5] = {
        {{{-5, 0, 28}, 20}, {{5, 0, 30}, 10}, {{15, 0, 28}, 350}},
        {{{-10, 0, 30}, 10}, {{0, 0, 32}, 0}, {{10, 0, 32}, 0}, {{20, 0, 30}, 350}},
        {{{35, 0, 78}, 10}, {{45, 0, 80}, 0}, {{55, 0, 78}, 0}, {{65, 0, 80}, 350}},
        {{{-15, 0, 30}, 10}, {{-5, 0, 32}, 0}, {{5, 0, 32}, 0}, {{15, 0, 30}, 350}, {{25, 0, 28}, 340}},
        {{{35, 0, 74}, 0}, {{45, 0, 76}, 0}, {{55, 0, 74}, 0}, {{65, 0, 76}, 350}, {{75, 0, 74}, 340}},
    };
    // The index is not checked, so l must be 0 to 4, which is what the loop in buildMission
    // passes.
    return teams[l];
}

} // namespace

// The group is switched off before anything is put in it. Children keep their own active flag and
// appear when the group is activated.
GameObject& MissionBuilder::container(Transform* parent, const std::string& name)
{
    GameObject& c = geo_.group(parent, name);
    c.setActive(false);
    return c;
}

// Spawn points are numbered in table order, and the kill count the level needs goes on the layout
// itself.
GameObject& MissionBuilder::layout(Transform* parent, const std::string& name, const LevelInfo& level)
{
    GameObject& l = container(parent, name);
    l.addComponent<EnemyCounterScript>().levelCount = level.required;
    for (size_t i = 0; i < level.enemies.size(); ++i) {
        const SpawnPoint& s = level.enemies[i];
        GameObject& point = Actors::marker(geo_, &l.transform(), "Spawn" + std::to_string(i), s.position, s.yaw);
        // A spawn without waypoints gets no Route child at all, rather than an empty one.
        if (s.route.empty()) continue;
        std::vector<Vec3> points;
        // Waypoints are (x, z) pairs, so the second number becomes z and the height comes from the
        // spawn. A waypoint (4, 9) for a spawn at height 3 becomes (4, 3, 9).
        for (const eng::Vec2& p : s.route) points.push_back({p.x, s.position.y, p.y});
        Actors::route(geo_, &point.transform(), "Route", points);
    }
    return l;
}

GameObject& MissionBuilder::camera(Transform* parent, const std::string& name, const Pose& pose)
{
    GameObject& c = container(parent, name);
    c.transform().setPositionAndRotation(pose.position, eng::Euler(pose.pitch, pose.yaw, 0));
    auto& cam = c.addComponent<eng::Camera>();
    cam.depth = kCutsceneDepth;
    cam.fieldOfView = 50.0f;
    cam.nearClip = 0.2f;
    cam.farClip = 1200.0f;
    return c;
}

GameObject& MissionBuilder::vantage(Transform* parent, const std::string& name, const Pose& pose)
{
    // Only the yaw of the pose is applied. A pitch here would tilt the kit and everything else
    // parented to the vantage.
    GameObject& v = container(parent, name);
    v.transform().setPositionAndRotation(pose.position, eng::Euler(0, pose.yaw, 0));
    // The sniper's kit beside the firing position.
    prefabs_.place(Props::kSniperKit, geo_, &v.transform(), {1.1f, 0, -0.6f});
    return v;
}

// Finds the group by name among the direct children and creates it on the first call, so all
// routes of one actors container share a single "Routes" child. Created late, it comes after the
// children that already exist and does not shift their indices.
GameObject& MissionBuilder::routesOf(GameObject& actors)
{
    for (auto& c : actors.children())
        if (c->name() == "Routes") return *c;
    return geo_.group(&actors.transform(), "Routes");
}

WaypointGroup& MissionBuilder::route(GameObject& actors, const std::string& name, const std::vector<Vec3>& points)
{
    return Actors::route(geo_, &routesOf(actors).transform(), name, points);
}

// Unlike the gunship, this one is left active, and the caller switches it off if the level should
// start without it.
GameObject& MissionBuilder::landedHelicopter(Transform* parent, const std::string& name, const Vec3& at, float yaw,
                                             const Color& paint)
{
    GameObject& h = geo_.group(parent, name);
    h.transform().setPositionAndRotation(at, eng::Euler(0, yaw, 0));
    Props::helicopter(geo_, &h.transform(), "Body", paint, true);
    return h;
}

// Both hover and seat are world positions. The seat is the fixed point: door and body are placed
// relative to it, so moving the seat moves the whole airframe while the root stays at the hover
// point. The children must be created in the order seat, door, body, because the first two are
// addressed by index.
GameObject& MissionBuilder::gunship(Transform* parent, const std::string& name, const Vec3& hover, float yaw,
                                    const Vec3& seat)
{
    GameObject& h = container(parent, name);
    h.transform().setPositionAndRotation(hover, eng::Euler(0, yaw, 0));
    // Child 0: where the marksman sits; child 1: the door that hides him until the briefing ends.
    GameObject& gunner = geo_.scene().createObject("GunnerSeat", &h.transform());
    gunner.transform().setPositionAndRotation(seat, eng::Euler(0, yaw, 0));
    // Setting the world pose and reading back the local position does the conversion. For hover
    // (30, 25, 150), yaw 120 and seat (29.4, 24.6, 149) the result is about (1.17, -0.4, -0.02),
    // which is on the right-hand side.
    const Vec3 local = gunner.transform().localPosition();
    // The cabin's right-hand door is at the seat: the body is placed so.
    const Vec3 bodyAt = local + Vec3(-1.0f, -0.6f, -0.3f);
    // The door has to stay out of the static batches because it moves or vanishes on its own. The
    // flag is set to false afterwards, not to its earlier value, so call this with the flag off.
    geo_.setMovable(true);
    GameObject& door = geo_.box(&h.transform(), "SideDoor", local + Vec3(0.35f, 0.75f, 0.0f), {0.08f, 1.5f, 1.6f},
                                Surface::Metal, rgb(48, 54, 44), 0, Solid::No);
    (void)door;
    geo_.setMovable(false);
    GameObject& body = Props::helicopter(geo_, &h.transform(), "Body", rgb(56, 62, 50), true);
    // Seen from the body the seat is at (1, 0.6, 0.3), which is exactly the top of the cabin floor
    // that the last argument of Props::helicopter asks for.
    body.transform().setLocalPosition(bodyAt);
    return h;
}

// The mission number is 1 to 4 and the table must hold five levels for it, since neither index is
// checked.
void MissionBuilder::buildMission(int mission, Levels& record)
{
    const MissionInfo& info = LevelTable::campaign()[size_t(mission - 1)];
    GameObject& holder = geo_.group(nullptr, "Mission" + std::to_string(mission));
    Transform* h = &holder.transform();
    record.Name = info.code;
    for (int l = 0; l < 5; ++l) {
        const LevelInfo& level = info.levels[size_t(l)];
        const std::string i = std::to_string(l);
        record.levelObjectiveText.push_back(level.objective);
        record.VoiceOverClip.push_back({LevelTable::voiceOverClip(mission, l)});
        record.LevelWind.push_back(level.wind);
        record.levels.emplace_back(&layout(h, "Layout_" + i, level));
        record.LevelCamera.emplace_back(&camera(h, "Camera_" + i, level.camera));
        // An empty helicopter slot is pushed before the actors are built, because their builders
        // fill it through back(). Pushed later, a helicopter would land in the previous level's
        // slot, or in no slot at all for level 0.
        record.Helicopter.emplace_back();
        GameObject* actors = nullptr;
        switch (mission) {
        case 1: actors = &awpActors(holder, l, record); break;
        case 2: actors = &rescueActors(holder, l); break;
        case 3: actors = &covertActors(holder, l, record); break;
        default: actors = &tacticalActors(holder, l, record); break;
        }
        record.MissionPlayer.emplace_back(&actors->transform());
        GameObject& v = vantage(h, "Vantage_" + i, level.vantage);
        // Runs after the vantage has its pose, as the dressing is parented to it and then set in
        // world coordinates.
        dressVantage(mission, l, v);
        record.PlayerPos.emplace_back(&v.transform());
    }
}

GameObject& MissionBuilder::awpActors(GameObject& holder, int l, Levels& record)
{
    // The helicopters below are siblings of this container, not children, so each can be shown
    // without the other.
    GameObject& actors = container(&holder.transform(), "Actors_" + std::to_string(l));
    // AWP 3 and 4: the build shows their helicopters.
    if (l == 3) {
        GameObject& heli = landedHelicopter(&holder.transform(), "Heli_3", {65, 36, 90}, 270, rgb(30, 32, 36));
        heli.setActive(false);
        record.Helicopter.back() = &heli;
    } else if (l == 4) {
        GameObject& heli = landedHelicopter(&holder.transform(), "Heli_4", {0, 0, 105}, 0, rgb(20, 20, 22));
        heli.setActive(false);
        record.Helicopter.back() = &heli;
    }
    return actors;
}

GameObject& MissionBuilder::rescueActors(GameObject& holder, int l)
{
    switch (l) {
    case 0: return rescueTwoDoors(holder);
    case 1: return rescueSilentRoom(holder);
    case 2: return rescueInterrogator(holder);
    case 3: return rescueConvoy(holder);
    default: return rescueTwoLives(holder);
    }
}

GameObject& MissionBuilder::covertActors(GameObject& holder, int l, Levels& record)
{
    switch (l) {
    case 0: return covertMarketDay(holder);
    case 1: return covertReceiver(holder, record);
    case 2: return covertFerry(holder);
    case 3: return covertBanker(holder, record);
    default: return covertLastBoat(holder);
    }
}

GameObject& MissionBuilder::tacticalActors(GameObject& holder, int l, Levels& record)
{
    GameObject& actors = container(&holder.transform(), "Actors_" + std::to_string(l));
    int i = 0;
    for (const Teammate& t : team(l)) Actors::marker(geo_, &actors.transform(), "Teammate" + std::to_string(i++), t.at, t.yaw);
    // The gunships hover broadside on to the water tower, the gunner's door
    // toward it, so the fuselage never stands between him and the player.
    if (l == 0) record.Helicopter.back() = &gunship(&holder.transform(), "Heli_0", {30, 25, 150}, 120, {29.4f, 24.6f, 149});
    // At yaw 100 the right-hand side points to about (-0.17, -0.98) in x and z, and the seat lies
    // 1.2 m from the hover point on that side.
    if (l == 3)
        record.Helicopter.back() = &gunship(&holder.transform(), "Heli_3", {-30, 30, 155}, 100, {-30.2f, 29.6f, 153.8f});
    return actors;
}

// The dressing hangs under the vantage so that it appears and disappears with it. Each piece is
// placed at the parent's origin first and then given its world pose; passing the world numbers to
// place() would add the vantage's own offset and turn.
void MissionBuilder::dressVantage(int mission, int l, GameObject& v)
{
    Transform* t = &v.transform();
    if (mission == 1 && l == 1) {
        // The robbers' getaway van by the bank.
        GameObject& van = prefabs_.place(Props::kVanWhite, geo_, t, Vec3(0), 0, "GetawayVan");
        van.transform().setPositionAndRotation({13, 0, -2}, eng::Euler(0, 90, 0));
    }
    if (mission == 4 && l == 2) {
        // The captured mechanics between the fuel tanks.
        GameObject& a = prefabs_.place(Actors::kMechanic, geo_, t, Vec3(0), 0, "MechanicA");
        a.transform().setPositionAndRotation({48, 0, 102}, eng::Euler(0, 180, 0));
        GameObject& b = prefabs_.place(Actors::kMechanic, geo_, t, Vec3(0), 0, "MechanicB");
        b.transform().setPositionAndRotation({62, 0, 102}, eng::Euler(0, 180, 0));
    }
}

// The index counts standing and walking people alike, so a civilian's number matches the place in
// the list. The looks repeat in a cycle over the available kinds.
GameObject& MissionBuilder::crowd(GameObject& actors, const std::string& name, const std::vector<Walker>& people)
{
    GameObject& group = geo_.group(&actors.transform(), name);
    int i = 0;
    for (const Walker& p : people) {
        const std::string who = "Civilian" + std::to_string(i);
        // Points closer than 0.1 m count as the same place, so rounding in the coordinates does
        // not create a tiny loop.
        const bool walks = glm::length(p.to - p.from) > 0.1f;
        const eng::Vec3 d = p.to - p.from;
        // A walker starts out facing the second point: a step of (5, 0, 0) gives yaw 90. Those who
        // stand get spread headings instead, 0, 67, 134 and so on, the seventh wrapping from 402
        // to 42, which keeps the result the same on every run.
        const float yaw = walks ? std::atan2(d.x, d.z) * eng::kRad2Deg : float((i * 67) % 360);
        GameObject& c = prefabs_.place(Actors::civilian(i % Actors::kCivilianKinds), geo_, &group.transform(), Vec3(0),
                                       0, who);
        c.transform().setPositionAndRotation(p.from, eng::Euler(0, yaw, 0));
        if (walks) {
            // The crowd's name is part of the route's name, because all crowds of a level share
            // one Routes group and each starts counting at Civilian0.
            WaypointGroup& r = route(actors, name + "_" + who, {p.from, p.to});
            if (auto* ai = c.getComponent<AI>()) ai->waypointGroup = &r;
        }
        ++i;
    }
    return group;
}

void MissionBuilder::buildEvents(SceneManagetScript& director)
{
    GameObject& events = geo_.group(nullptr, "Events");
    Transform* t = &events.transform();
    const auto& list = LevelTable::events();
    // The number of events comes from the table, and the four parallel lists and the camera list
    // grow together by one entry per pass.
    for (size_t e = 0; e < list.size(); ++e) {
        const LevelInfo& level = list[e];
        const std::string i = std::to_string(e);
        director.EVNTObjectiveText.push_back(level.objective);
        director.EvntWind.push_back(level.wind);
        director.EvntLvl.emplace_back(&layout(t, "EventLayout_" + i, level));
        GameObject& cam = camera(t, "EventCamera_" + i, level.camera);
        // The event build sets no clip on the briefing's source: the camera speaks.
        auto& voice = cam.addComponent<eng::AudioSource>();
        voice.clip.path = LevelTable::eventVoiceOverClip(int(e));
        voice.spatialBlend = 0.0f;
        voice.playOnAwake = true;
        director.EvntCamera.emplace_back(&cam);
        director.EvntPlayerPos.emplace_back(&vantage(t, "EventVantage_" + i, level.vantage).transform());
    }
}
