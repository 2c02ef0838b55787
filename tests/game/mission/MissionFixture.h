/*
 * Builds a whole mission scene in code and drives it through a running engine for tests. Small
 * builders for objects, labels, sounds, markers and triggers feed layout() and actors(), and
 * buildFixtureGameplay() calls those per level and stores the results in the fields of
 * SceneManagetScript and GameplayScript. MissionFixture then writes the chosen mission to the
 * preferences and to LevelSelectionScript's statics, loads the scene and looks up the two scripts.
 * A test has to start a level or event first, because the helpers for enemies, actors, dialogs and
 * the briefing go through those two pointers.
 */
#pragma once
// A headless mission scene for the mission tests. The engine has the services
// the mission calls (physics, input, save data, ads in test mode, analytics in
// memory, platform) and a build list Boot / MainMenu / Gameplay, so leaving a
// mission loads real scenes behind the loading screen.
//
// The Gameplay scene comes from `gameplayScene`. By default it is a small
// catalogue built in code (buildFixtureGameplay below) with the child orders of
// docs/levels.md; pointing it at the shipped scene is one line,
//   gameplayScene = [](eng::Engine& e) { return std::make_unique<eng::SceneFileBuilder>(e, "scenes/Gameplay.json"); };
// (with a ContentLibrary system), since the tests read the scene only through
// SceneManagetScript's and GameplayScript's fields and the child orders and
// names the level design fixes.
#include "app/GameSetup.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/controls/ControlsTypes.h"
#include "game/controls/PlayerRigFactory.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/CharacterFactory.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/HealthText.h"
#include "game/kit/KitTypes.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/PathMover.h"
#include "game/kit/WaypointGroup.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/EnemyCounterScript.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/MissionTypes.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/TextTyper.h"
#include "game/mission/failHnadler.h"
#include "game/progress/ProgressKeys.h"
#include "game/props/PropTypes.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace missiontest {

// Spawn points and required kills per level index, as docs/levels.md has them.
struct LayoutSize {
    int n;
    int k;
};
// Where k exceeds n, the difference is the number of scripted targets that actors() adds. RESCUE
// level 3 has 3 spawn points plus the truck's driver for 4 kills, and COVERT level 4 has 3 plus
// two "Guards" for 5. In the TACTICAL row k is below n, so level 0 asks for 4 kills out of 6
// points. A change here must be matched in actors().
inline constexpr LayoutSize kCampaign[4][5] = {
    {{3, 3}, {4, 4}, {6, 6}, {8, 8}, {10, 10}},  // AWP
    {{3, 3}, {4, 4}, {3, 4}, {3, 4}, {9, 9}},    // RESCUE
    {{3, 4}, {2, 3}, {2, 4}, {3, 4}, {3, 5}},    // COVERT
    {{6, 4}, {7, 5}, {7, 5}, {8, 6}, {10, 8}},   // TACTICAL
};
// Number of teammate markers that actors() places for mission 4, by level.
inline constexpr int kTeamSize[5] = {3, 4, 4, 5, 5};
// Passed to layout() as both n and k, so an event asks for as many kills as it has spawn points.
inline constexpr int kEventSpawns[5] = {6, 7, 8, 9, 10};

// Where things stand: the player at the origin, the enemies 250 m north
// (beyond the template's 200 m ranges, inside the alert's 300 m), the team
// 60 m south of the player, out of the enemies' reach.
inline constexpr float kEnemyZ = 250.0f;
inline constexpr float kTeamZ = -60.0f;

// Siblings keep the order in which they are created, so the order of calls in the builders below
// decides the child indexes that scripts and tests use. Without a parent the object becomes a root
// of the scene.
inline eng::GameObject& object(eng::Scene& s, const std::string& name, eng::GameObject* parent = nullptr,
                               bool active = true)
{
    eng::GameObject& go = s.createObject(name, parent ? &parent->transform() : nullptr);
    go.setActive(active);
    return go;
}

inline eng::Text& label(eng::Scene& s, const std::string& name, eng::GameObject* parent, const std::string& text = "")
{
    auto& t = object(s, name, parent).addComponent<eng::Text>();
    t.text = text;
    return t;
}

inline eng::AudioSource& sound(eng::Scene& s, const std::string& name, eng::GameObject* parent)
{
    auto& a = object(s, name, parent).addComponent<eng::AudioSource>();
    // Keeps the sound from starting by itself when the scene loads.
    a.playOnAwake = false;
    return a;
}

// A route of two waypoints as the first child of a spawn point.
inline void route(eng::Scene& s, eng::GameObject& point)
{
    // Call this once the spawn point stands in its place and before it gets another child: the
    // waypoints are set out from the point's current position, and the route has to be child 0.
    eng::GameObject& group = object(s, "Route", &point);
    auto& wg = group.addComponent<WaypointGroup>();
    for (int i = 0; i < 2; ++i) {
        eng::GameObject& wp = object(s, "Waypoint" + std::to_string(i), &group);
        // The waypoints lie 4 m and 8 m along x from the spawn point, so a point at x = -30 gets a
        // route through -26 and -22.
        wp.transform().setPosition(point.transform().position() + eng::Vec3(4.0f * float(i + 1), 0, 0));
        wg.wayPoints.emplace_back(&wp.transform());
    }
}

// Points with an index from routesFrom up to but not including routesTo get a route, the others
// get none. The default upper bound is far above any count used here, so by default every point
// has one; passing 0 for routesTo gives none.
inline eng::GameObject& layout(eng::Scene& s, const std::string& name, eng::GameObject* parent, int n, int k,
                               int routesFrom = 0, int routesTo = 1 << 20)
{
    // Inactive at first, so that the layouts of the other levels stay out of the mission being
    // played.
    eng::GameObject& go = object(s, name, parent, false);
    go.addComponent<EnemyCounterScript>().levelCount = k;
    for (int i = 0; i < n; ++i) {
        eng::GameObject& point = object(s, "Spawn" + std::to_string(i), &go);
        // Points stand 6 m apart in a row along x, starting at -30, so the tenth is at 24.
        point.transform().setPosition({float(i) * 6.0f - 30.0f, 0, kEnemyZ});
        if (i >= routesFrom && i < routesTo) route(s, point);
    }
    return go;
}

// Builds an unarmed soldier that is active within its parent; callers that use it as a level's
// whole container switch it off themselves.
inline eng::GameObject& hostage(eng::Scene& s, const std::string& name, eng::GameObject* parent, eng::Vec3 at)
{
    SoldierOptions o;
    o.name = name;
    o.tag = "Flesh";
    o.armed = false;
    o.position = at;
    return buildSoldier(s, o, parent ? &parent->transform() : nullptr);
}

// A scripted target: named, tagged "Flesh", one collider, a kinematic body, a
// path mover, an animator, child 0 its marker.
inline eng::GameObject& scriptedTarget(eng::Scene& s, const std::string& name, eng::GameObject* parent, eng::Vec3 at,
                                       bool moverEnabled, bool active = true)
{
    eng::GameObject& go = object(s, name, parent, active);
    go.setTag("Flesh");
    go.setLayer(13);
    go.transform().setPosition(at);
    go.addComponent<eng::CapsuleCollider>();
    // A kinematic body still takes part in collisions but is not pushed about by forces, which
    // leaves its movement to the path mover and the scripts.
    go.addComponent<eng::Rigidbody>().setIsKinematic(true);
    go.addComponent<eng::Animator>();
    go.addComponent<PathMover>().setEnabled(moverEnabled);
    // Damage to this target counts against the object itself. The truck's driver in actors()
    // differs: it names the truck as its body.
    go.addComponent<LocalCharacterDamage>().body = &go;
    // Child 0 because nothing before it adds a child, only components. Keep it ahead of any new
    // child.
    object(s, "TargetMarker", &go);
    return go;
}

// The position is the centre of the box, so y should be half the height for it to stand on the
// ground: the "fail" box at y = 1.5 with height 3 reaches from 0 to 3 m.
inline eng::GameObject& trigger(eng::Scene& s, const std::string& name, eng::GameObject* parent, eng::Vec3 at,
                                eng::Vec3 size)
{
    eng::GameObject& go = object(s, name, parent);
    go.setLayer(2);
    go.transform().setPosition(at);
    auto& box = go.addComponent<eng::BoxCollider>();
    box.setSize(size);
    // As a trigger the box reports what enters it and does not block the way.
    box.setIsTrigger(true);
    go.addComponent<failHnadler>();
    return go;
}

inline eng::GameObject& marker(eng::Scene& s, const std::string& name, eng::GameObject* parent, eng::Vec3 at = {})
{
    eng::GameObject& go = object(s, name, parent);
    go.transform().setPosition(at);
    return go;
}

// The scripted actors of one level (MissionPlayer[l]) with the child order the
// scripting addresses.
inline eng::GameObject& actors(eng::Scene& s, eng::GameObject& holder, int mission, int l)
{
    // The container's shape depends on the mission and level, and whatever is returned is
    // inactive. Missions here count from 1 and levels from 0. Mission 1 has no actors and gets an
    // empty container, which keeps the list of containers complete.
    const std::string name = "Actors_" + std::to_string(l);
    // On these levels the hostage is the container, with no object around it.
    if (mission == 2 && (l == 0 || l == 1)) {
        eng::GameObject& h = hostage(s, name, &holder, {-10, 0, kEnemyZ - 15});
        h.setActive(false);
        return h;
    }
    if (mission == 2 && l == 4) {
        eng::GameObject& a = hostage(s, name, &holder, {-14, 0, kEnemyZ - 15});
        a.setActive(false);
        eng::GameObject& b = hostage(s, "HostageB", &a, {-10, 0, kEnemyZ - 15});
        // Moves the second hostage in front of any children buildSoldier gave the first, so that
        // child 0 of the container is a hostage and not a body part.
        b.transform().setSiblingIndex(0);
        return a;
    }
    eng::GameObject& mp = object(s, name, &holder, false);
    // Child indexes follow the creation order: 0 the hostage, 1 "Interogater", 2 the camera, 3 the
    // seat, 4 the start, 5 "WalkRunner", 6 "sitting", 7 "fail". Add anything new at the end.
    if (mission == 2 && l == 2) {
        hostage(s, "Hostage", &mp, {-6, 0, kEnemyZ - 10});
        // The mover is off, so he stays where he is until something enables it. He starts 1 m from
        // "InterrogatorStart".
        scriptedTarget(s, "Interogater", &mp, {37, 0, kEnemyZ - 30}, false);
        object(s, "HostageCam", &mp, false);
        marker(s, "InterrogatorSeat", &mp, {-3.5f, 0, kEnemyZ - 10});
        marker(s, "InterrogatorStart", &mp, {37, 0, kEnemyZ - 31});
        object(s, "WalkRunner", &mp).addComponent<failHnadler>();
        trigger(s, "sitting", &mp, {-2.5f, 1, kEnemyZ - 12}, {2, 2, 2});
        trigger(s, "fail", &mp, {0, 1.5f, kEnemyZ - 60}, {8, 3, 3});
    } else if (mission == 2 && l == 3) {
        hostage(s, "HostageA", &mp, {43, 0, kEnemyZ - 4});
        hostage(s, "HostageB", &mp, {46, 0, kEnemyZ - 4});
        // Child 2, after the two hostages. Its own child 0 is the marker and child 1 the driver,
        // and the gate beacon follows the truck as child 3.
        eng::GameObject& truck = object(s, "1", &mp);
        truck.transform().setPosition({20, 0, kEnemyZ});
        truck.addComponent<eng::BoxCollider>().setSize({3, 2, 7});
        truck.addComponent<eng::Rigidbody>().setIsKinematic(true);
        truck.addComponent<eng::Animator>();
        truck.addComponent<PathMover>().setEnabled(false);
        object(s, "TruckMarker", &truck);
        eng::GameObject& driver = object(s, "Guards", &truck);
        driver.setTag("Flesh");
        // The driver is the part that gets hit, but the truck is the body behind him. A test
        // therefore shoots the "Guards" object, since the truck has no LocalCharacterDamage of its
        // own.
        driver.addComponent<LocalCharacterDamage>().body = &truck;
        eng::GameObject& beacon = marker(s, "GateBeacon", &mp, {60, 0, kEnemyZ});
        trigger(s, "GateTrigger", &beacon, {62, 1.5f, kEnemyZ}, {4, 3, 10});
    } else if (mission == 3) {
        // Level 4 has two targets as children 0 and 1, then the boat, its line and the gangway.
        // The crowd comes after the level's own actors on all five levels, so its index varies: 5
        // here, but 2 on level 0.
        if (l == 4) {
            scriptedTarget(s, "Guards", &mp, {-5, 0, kEnemyZ - 20}, true);
            scriptedTarget(s, "Guards", &mp, {-48, 0, kEnemyZ - 20}, true);
            object(s, "Speedboat", &mp).addComponent<eng::Animator>().setEnabled(false);
            object(s, "MooringLine", &mp);
            trigger(s, "BoatGangway", &mp, {-54, 1.5f, kEnemyZ + 60}, {3, 3, 4});
        } else {
            // Child 0: the target (COVERT 1: the package, the receiver is child 1).
            if (l == 1) {
                object(s, "Package", &mp, false);
                scriptedTarget(s, "Guards", &mp, {44, 0, kEnemyZ - 20}, false);
                object(s, "Courier", &mp).addComponent<eng::Animator>();
            } else {
                // Active on level 0 and hidden on levels 2 and 3; levels 1 and 4 do not come here.
                // Level 2 adds a second hidden target as child 1, which moves "Escape" from index
                // 1 to 2.
                scriptedTarget(s, "Guards", &mp, {10, 0, kEnemyZ - 20}, true, l != 2 && l != 3);
                if (l == 2) scriptedTarget(s, "Guards", &mp, {14, 0, kEnemyZ - 20}, true, false);
            }
            trigger(s, "Escape", &mp, {-53, 1.5f, kEnemyZ + 60}, {3, 3, 4});
        }
        eng::GameObject& crowd = object(s, "Crowd", &mp);
        hostage(s, "Civilian", &crowd, {0, 0, kEnemyZ - 25});
    } else if (mission == 4) {
        // Markers stand 4 m apart along x from 0, so a team of five spans 16 m.
        for (int i = 0; i < kTeamSize[l]; ++i) marker(s, "Teammate" + std::to_string(i), &mp, {float(i) * 4.0f, 0, kTeamZ});
    }
    return mp;
}

// The whole catalogue of docs/levels.md in miniature: every record, layout,
// camera, actor container and helicopter the scripting indexes, the player
// rig, the enemy and friendly templates, and the HUD.
inline void buildFixtureGameplay(eng::Scene& s)
{
    eng::GameObject& director = object(s, "Director");
    auto& sm = director.addComponent<SceneManagetScript>();
    auto& gp = director.addComponent<GameplayScript>();

    // The templates live under an inactive parent so that they serve for copying and do not act as
    // characters in the scene themselves.
    eng::GameObject& templates = object(s, "Templates", nullptr, false);
    SoldierOptions enemy;
    enemy.name = "Enemy";
    eng::GameObject& enemyTemplate = buildSoldier(s, enemy, &templates.transform());
    enemyTemplate.getComponent<CharacterDamage>()->sloMoDeathChance = -1.0f;  // no slow motion in tests
    {
        auto* ai = enemyTemplate.getComponent<AI>();
        ai->shootRange = ai->attackRange = 200.0f;
        ai->listenRange = 150.0f;
        // A hit takes one point, which is nothing against the 1.0e6 hit points the player gets
        // further down.
        enemyTemplate.getComponent<NPCAttack>()->damage = 1.0f;
    }
    SoldierOptions friendly;
    friendly.name = "Teammate";
    friendly.tag = "Player";
    friendly.playerFriend = true;
    friendly.hitPoints = 150.0f;
    eng::GameObject& friendTemplate = buildSoldier(s, friendly, &templates.transform());
    friendTemplate.getComponent<CharacterDamage>()->sloMoDeathChance = -1.0f;
    sm.EnemyPrefab = &enemyTemplate;
    sm.PlayerPrefab = &friendTemplate;

    eng::GameObject& envs = object(s, "EnvTemplates", nullptr, false);
    // The list ends up with four entries in this order: CityBlock, Compound, Harbour, FortCorran.
    // The last is an inactive root object and not a child of EnvTemplates.
    for (const char* name : {"CityBlock", "Compound", "Harbour"}) sm.MissionEnv.emplace_back(&object(s, name, &envs));
    sm.MissionEnv.emplace_back(&object(s, "FortCorran", nullptr, false));

    // Sized before the loop because `rec` refers into this vector; growing it while a record is
    // being filled would leave that reference dangling.
    sm.MissionLevels.resize(4);
    for (int m = 1; m <= 4; ++m) {
        Levels& rec = sm.MissionLevels[size_t(m - 1)];
        rec.Name = "Mission" + std::to_string(m);
        eng::GameObject& holder = object(s, rec.Name);
        // Each pass adds exactly one entry to every list of the record, so index l means the same
        // level in all of them. Keep that when adding a list or skipping a level.
        for (int l = 0; l < 5; ++l) {
            const std::string i = std::to_string(l);
            rec.levelObjectiveText.push_back("Objective " + std::to_string(m) + "." + i);
            // Missions 1 to 3 get a route at each spawn point, mission 4 at none.
            rec.levels.emplace_back(&layout(s, "Layout_" + i, &holder, kCampaign[m - 1][l].n, kCampaign[m - 1][l].k,
                                            0, m == 4 ? 0 : 1 << 20));
            rec.LevelCamera.emplace_back(&object(s, "Camera_" + i, &holder, false));
            rec.MissionPlayer.emplace_back(&actors(s, holder, m, l).transform());
            eng::GameObject* heli = nullptr;
            // Helicopters exist for AWP levels 3 and 4, COVERT levels 1 and 3, and TACTICAL levels
            // 0 and 3. The seat is child 0 and the door child 1.
            if ((m == 1 && l >= 3) || (m == 3 && (l == 1 || l == 3)) || (m == 4 && (l == 0 || l == 3))) {
                heli = &object(s, "Heli_" + i, &holder, false);
                marker(s, "GunnerSeat", heli, {0, 20, kEnemyZ});
                object(s, "SideDoor", heli);
            }
            // Stored even when null, or the helicopters of later levels would slide down to the
            // wrong index. COVERT's entry 0 is null at this point and is replaced after the loop.
            rec.Helicopter.emplace_back(heli);
            eng::GameObject& vantage = object(s, "Vantage_" + i, &holder, false);
            vantage.transform().setPosition({0, 10, 0});
            rec.PlayerPos.emplace_back(&vantage.transform());
            rec.VoiceOverClip.push_back({"audio/vo/m" + std::to_string(m) + "_l" + i + ".ogg"});
        }
    }
    // COVERT 1's approaching helicopter is shown from the start: entry 0.
    sm.MissionLevels[2].Helicopter[0] = &object(s, "HeliApproach", nullptr, true);

    eng::GameObject& events = object(s, "Events");
    for (int e = 0; e < 5; ++e) {
        const std::string i = std::to_string(e);
        sm.EVNTObjectiveText.push_back("Event objective " + i);
        // The first five spawn points get a route and the rest stand still: one of 6 in event 0,
        // five of 10 in event 4.
        sm.EvntLvl.emplace_back(&layout(s, "EventLayout_" + i, &events, kEventSpawns[e], kEventSpawns[e], 0, 5));
        sm.EvntCamera.emplace_back(&object(s, "EventCamera_" + i, &events, false));
        eng::GameObject& start = object(s, "EventVantage_" + i, &events, false);
        start.transform().setPosition({0, 5, 0});
        sm.EvntPlayerPos.emplace_back(&start.transform());
    }

    PlayerRigOptions po;
    PlayerRig rig = buildPlayerRig(s, po);
    rig.player->getComponent<FPSPlayer>()->hitPoints = 1.0e6f;  // the tests are about the rules, not survival
    sm.Player = rig.player;
    // This field holds an audio source on the player object, not the FPSPlayer component used
    // above. It starts disabled.
    sm.FPSplayer = &rig.player->addComponent<eng::AudioSource>();
    sm.FPSplayer->setEnabled(false);

    // HUD.
    eng::GameObject& hud = object(s, "HUD");
    // Three control groups are made, but just the first has items. Its sixth item, index 5, starts
    // hidden and carries the alivePlayer text.
    for (int g = 0; g < 3; ++g) {
        eng::GameObject& group = object(s, "Controls" + std::to_string(g), &hud);
        if (g == 0)
            for (int c = 0; c < 6; ++c) {
                eng::GameObject& item = object(s, "Control" + std::to_string(c), &group, c != 5);
                if (c == 5) gp.alivePlayer = &item.addComponent<eng::Text>();
            }
        gp.GameButtons.emplace_back(&group);
    }
    gp.aliveText = &label(s, "AliveText", &hud);
    gp.TimeText = &label(s, "TimeText", &hud, "5 : 00");
    // In seconds, and equal to the "5 : 00" the label starts with.
    gp.LevelTime = 300.0f;
    gp.ScopePng = &object(s, "ScopePng", &hud);
    gp.ScopeImage = &object(s, "ScopeImage", &hud);
    gp.CounterScannerObject = &object(s, "ScannerPanel", &hud, false);
    // The panel has to exist by now, since it is the parent of the bar and of the seconds label;
    // both stay hidden with it.
    gp.scannerBar = &object(s, "ScannerBar", gp.CounterScannerObject.get()).addComponent<eng::Image>();
    gp.ScannerCount = &label(s, "ScannerSeconds", gp.CounterScannerObject.get());
    gp.ScannerText = &label(s, "ScannerStock", &hud);
    gp.OutLineSystmm = &object(s, "Outlines", &hud, false);
    gp.HealText = &label(s, "HealStock", &hud);
    gp.healthText = &label(s, "Health", &hud);
    gp.healtImage = &object(s, "HealthBar", &hud).addComponent<eng::Image>();
    gp.ammoText = &label(s, "Ammo", &hud);
    eng::GameObject& healthDisplay = object(s, "HealthDisplay", &hud);
    healthDisplay.addComponent<eng::Text>();
    healthDisplay.addComponent<HealthText>();
    gp.headshotimage = &object(s, "HeadshotImage", &hud, false);
    gp.BodyShotimage = &object(s, "BodyShotImage", &hud, false);
    eng::GameObject& sounds = object(s, "Sounds", &hud);
    gp.headshotSound = &sound(s, "Headshot", &sounds);
    gp.click = &sound(s, "Click", &sounds);
    gp.music = &sound(s, "Music", &sounds);
    gp.complete = &sound(s, "Complete", &sounds);
    gp.fail = &sound(s, "Fail", &sounds);
    gp.Type = &sound(s, "Type", &sounds);

    eng::GameObject& warning = object(s, "WarningText", &hud);
    // Must remain the first child of "WarningText": warningPanel() finds the parent by name and
    // takes child 0. The panel is hidden at first, the parent is not.
    label(s, "WarningPanel", &warning, "Kill marked targets only!").gameObject().setActive(false);

    eng::GameObject& briefing = object(s, "ObjectiveDialog", &hud);
    // The briefing is active from the start, unlike the pause, fail and complete dialogs, which
    // wait hidden.
    gp.ObjectiveDialog = &briefing;
    sm.leveltext = &label(s, "LevelText", &briefing);
    sm.MissionText = &label(s, "MissionText", &briefing);
    sm.Objectivetext = &label(s, "ObjectiveText", &briefing);
    sm.Objectivetext->gameObject().addComponent<eng::AudioSource>().setEnabled(false);
    eng::GameObject& ok = object(s, "OkButton", &briefing, false);
    auto& typer = briefing.addComponent<TextTyper>();
    typer.okbutton = &ok;
    // Needs gp.music to be set already, so the sounds have to be built before the briefing.
    typer.MusicBg = gp.music;
    // On the same object as ObjectiveDialog, which is where confirmBriefing() looks for it.
    briefing.addComponent<AnimationEventCall>();

    gp.PauseDialog = &object(s, "PauseDialog", &hud, false);

    eng::GameObject& failDialog = object(s, "GameFailDialog", &hud, false);
    label(s, "Title", &failDialog, "MISSION FAILED");
    // The reason has to be child 1, after the title, because failReason() reads it by index.
    label(s, "Reason", &failDialog, "You were Killed");
    gp.GameFailDialog = &failDialog;
    gp.levelFailedImage = &object(s, "LevelFailedImage", &hud, false);
    eng::GameObject& completeDialog = object(s, "GameCompleteDialog", &hud, false);
    gp.GameCompleteDialog = &completeDialog;
    gp.TotalKill = &label(s, "TotalKill", &completeDialog);
    gp.HeadShot = &label(s, "HeadShot", &completeDialog);
    gp.Accuracy = &label(s, "Accuracy", &completeDialog);
    gp.RewardGoldText = &label(s, "RewardGold", &completeDialog);
    gp.RewardCashText = &label(s, "RewardCash", &completeDialog);
    gp.levelCompleteImage = &object(s, "LevelCompleteImage", &hud, false);
    gp.ImageEffect = &object(s, "ImageEffect", &hud, false);
    gp.RateUsDialog = &object(s, "RateUsDialog", &hud, false);
    eng::GameObject& energy = object(s, "RefilEnergy", &hud);
    object(s, "EnergyIcon", &energy);
    label(s, "EnergyLabel", &energy);
    gp.RefilEnergy = &energy;
    gp.NotEnoughCash = &object(s, "NotEnoughCash", &hud, false);
    gp.collected = &object(s, "Collected", &hud, false);
    eng::GameObject& loading = object(s, "Loading", &hud, false);
    gp.Loading = &loading;
    gp.LoadingSliderImage = &object(s, "LoadingBar", &loading).addComponent<eng::Image>();
    gp.LoadingText = &label(s, "LoadingPercent", &loading);
    gp.LoadingDatatext = &label(s, "LoadingTip", &loading);
}

// The menu scene as the mission sees it: a marker object.
inline void buildFixtureMenu(eng::Scene& s) { s.createObject("MenuRoot"); }

// Runs one mission at a time on an engine of its own. The systems and scenes are set up in the
// constructor, but no scene is loaded until a test calls startLevel() or startEvent(). A test can
// set preferences before that call, and they are in place when the scene loads.
class MissionFixture : public ::testing::Test {
protected:
    // Registers the types in the initializer, since the engine takes the registry when it is
    // constructed. This relies on `types` being declared before `engine`: members are initialised
    // in declaration order, whatever order is written here.
    MissionFixture() : engine(withTypes(types), 77)
    {
        physics = &engine.emplaceSystem<eng::PhysicsWorld>(engine);
        input = &engine.emplaceSystem<eng::Input>(engine.time());
        // Created after the input system, whose pointer it takes.
        engine.emplaceSystem<eng::VirtualInput>(engine.time(), input);
        prefsSystem = &engine.emplaceSystem<eng::PrefsSystem>(engine.time());
        ads = &engine.emplaceSystem<AdService>(AdMode::Test);
        analytics = &engine.emplaceSystem<AnalyticsService>();
        platform = &engine.emplaceSystem<eng::Platform>(engine);
        ads->Initialize();
        analytics->Initialize();
        // The game's statics outlive a fixture, so they are cleared here and again in the
        // destructor; a test neither inherits them from the one before nor leaves its own behind.
        resetStatics();

        engine.scenes().addToBuild("Boot", [](eng::Engine&) {
            return std::make_unique<eng::FunctionSceneBuilder>([](eng::Scene&) {});
        });
        engine.scenes().addToBuild("MainMenu", [](eng::Engine&) {
            return std::make_unique<eng::FunctionSceneBuilder>(buildFixtureMenu);
        });
        // Reads `gameplayScene` at the time of loading, not now, so a derived fixture can still
        // assign its own factory in its constructor or set-up.
        engine.scenes().addToBuild("Gameplay", [this](eng::Engine& e) { return gameplayScene(e); });
    }
    // The body runs before the members are destroyed, so the statics are cleared while the engine
    // still exists.
    ~MissionFixture() override { resetStatics(); }

    // Returns the registry it was given so that the call can stand in the member initializer.
    static eng::TypeRegistry& withTypes(eng::TypeRegistry& r)
    {
        eng::registerPhysicsTypes(r);
        eng::registerGraphicsTypes(r);
        eng::registerAnimationTypes(r);
        eng::registerAudioTypes(r);
        eng::registerUITypes(r);
        registerKitTypes(r);
        registerControlsTypes(r);
        registerPropTypes(r);
        registerMissionTypes(r);
        return r;
    }

    static void resetStatics() { resetGameStatics(); }

    eng::PrefStore& prefs() { return prefsSystem->store(); }
    int get(const IntKey& key) { return key.get(prefs()); }
    void set(const IntKey& key, int value) { key.set(prefs(), value); }

    // Hands a campaign level over as the level selection does and loads the mission scene.
    void startLevel(int mission, int level, int cash = 1000, int gold = 20)
    {
        set(Keys::MissionSelected, mission);
        set(Keys::MissionCurrentLevel(mission), level);
        // Set explicitly, because an earlier startEvent() in the same test would have left it
        // true. The statics must be filled in before the load.
        LevelSelectionScript::isevnt = false;
        LevelSelectionScript::CashReward = cash;
        LevelSelectionScript::GoldReward = gold;
        loadMission();
    }
    void startEvent(int e)
    {
        set(Keys::EventLevels, e);
        LevelSelectionScript::isevnt = true;
        // Rewards grow with the event index: event 2 pays 15000 cash and 1500 gold.
        LevelSelectionScript::CashReward = (e + 1) * 5000;
        LevelSelectionScript::GoldReward = (e + 1) * 500;
        loadMission();
    }
    void loadMission()
    {
        // A failed ASSERT leaves just this function, not the test that called it, so a test that
        // must stop there has to check for the failure itself.
        ASSERT_TRUE(engine.scenes().load("Gameplay"));
        engine.runFrames(1);
        // Looked up again after each load. Pointers to scripts, enemies or actors that a test took
        // before another load should be fetched anew.
        manager = engine.findObjectOfType<SceneManagetScript>();
        gameplay = engine.findObjectOfType<GameplayScript>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(gameplay, nullptr);
    }

    // Confirms the briefing as the OK button does.
    void confirmBriefing()
    {
        eng::GameObject* briefing = gameplay->ObjectiveDialog.get();
        ASSERT_NE(briefing, nullptr);
        briefing->getComponent<AnimationEventCall>()->StartBtnClick();
    }

    // Gives null for an index past the end of the list, so tests can ask whether an enemy exists.
    // The index must be zero or more.
    eng::GameObject* enemy(int i) const
    {
        return i < int(manager->LevelEnemies.size()) ? manager->LevelEnemies[size_t(i)].get() : nullptr;
    }
    // A lethal hit by the player on a kit character.
    static void kill(eng::GameObject& who)
    {
        // The damage of 10000 is far above the 150 hit points of the teammate template. The
        // character must carry CharacterDamage itself; for a scripted target, which has
        // LocalCharacterDamage instead, use shoot().
        who.getComponent<CharacterDamage>()->ApplyDamage(1.0e4f, {0, 0, 1}, {0, 10, 0}, nullptr, true, false);
    }
    static void shoot(eng::GameObject& target)
    {
        target.getComponent<LocalCharacterDamage>()->ApplyDamage(50.0f, {0, 0, 1}, {0, 10, 0}, nullptr, true, false);
    }
    eng::GameObject* actor(int level, int child) const { return manager->missionPlayerChild(level, child); }
    std::string failReason() const
    {
        return gameplay->GameFailDialog->transform().child(1)->gameObject().getComponent<eng::Text>()->text;
    }
    eng::GameObject* warningPanel()
    {
        // Null if the scene has no "WarningText". warningText() uses the result directly, so call
        // that only in a scene that has one.
        eng::GameObject* anchor = engine.activeScene().findByName("WarningText", true);
        return anchor ? &anchor->transform().child(0)->gameObject() : nullptr;
    }
    std::string warningText() { return warningPanel()->getComponent<eng::Text>()->text; }
    static bool flag(eng::GameObject* actor, const char* name)
    {
        // A missing actor or animator also gives false, so an expectation of false does not prove
        // that the actor is there.
        if (!actor) return false;
        auto* a = actor->getComponent<eng::Animator>();
        return a && a->getBool(name);
    }

    // Scaled seconds of game time, whatever the time scale; stops early if
    // time stands still for a real second (a dialog froze the game).
    void runGameSeconds(double seconds)
    {
        const double start = engine.time().timeAsDouble();
        int frozenFrames = 0;
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame. At half speed and 60 frames a second, 2 game seconds take about 240 frames.
        while (engine.time().timeAsDouble() - start < seconds - 1e-6 && frozenFrames < 60) {
            const double before = engine.time().timeAsDouble();
            engine.runFrames(1);
            // Counts frozen frames in a row and starts over as soon as time moves, so short stops
            // do not add up to the limit. When the limit ends the loop, less than the requested
            // time has passed.
            frozenFrames = engine.time().timeAsDouble() == before ? frozenFrames + 1 : 0;
        }
    }
    // Measured in real time: at a time scale of 0.5, run(2) advances the game by one second.
    void run(double realSeconds) { engine.runSeconds(realSeconds); }
    float timeScale() const { return engine.time().timeScale(); }

    eng::SceneFactory gameplayScene = [](eng::Engine&) {
        return std::make_unique<eng::FunctionSceneBuilder>(buildFixtureGameplay);
    };
    // Keep this above `engine`: it is then constructed before the engine that uses it and
    // destroyed after it.
    eng::TypeRegistry types;
    eng::Engine engine;
    // The system pointers from here on refer to objects the engine owns, so they are not deleted
    // here. `manager` and `gameplay` belong to the loaded scene and are null until loadMission()
    // has run.
    eng::PhysicsWorld* physics = nullptr;
    eng::Input* input = nullptr;
    eng::PrefsSystem* prefsSystem = nullptr;
    AdService* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    eng::Platform* platform = nullptr;
    SceneManagetScript* manager = nullptr;
    GameplayScript* gameplay = nullptr;
};

} // namespace missiontest
