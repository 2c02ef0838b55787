// The shipped mission scene against the checks of docs/levels.md §13: the
// catalogue's structure, the enemies and routes, the scripted actors and the
// animation events the scripting relies on. Each failure names the rule
// (S1, E5, A3, ...) and the level.
#include "app/GameSetup.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/PathMover.h"
#include "game/kit/WaypointGroup.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/EnemyCounterScript.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/TextTyper.h"
#include "game/mission/failHnadler.h"
#include "game/props/disableimage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::Vec3;

// Missions are numbered from 1 and levels from 0 throughout these tests, so tables are read with m
// - 1 and l. A failure in the second mission's fourth level is therefore reported as "RESCUE 3".
const char* const kCodes[4] = {"AWP", "RESCUE", "COVERT", "TACTICAL"};

// docs/levels.md: spawn points n and required kills k of every level.
struct Size {
    // The kills can exceed the spawn points: RESCUE 2 has n = 3 and k = 4. A check must not assume
    // k <= n outside TACTICAL, where rule E6 demands it.
    int n, k;
};
// One row per mission and one column per level index, in the order of kCodes.
const Size kLevels[4][5] = {
    {{3, 3}, {4, 4}, {6, 6}, {8, 8}, {10, 10}},
    {{3, 3}, {4, 4}, {3, 4}, {3, 4}, {9, 9}},
    {{3, 4}, {2, 3}, {2, 4}, {3, 4}, {3, 5}},
    {{6, 4}, {7, 5}, {7, 5}, {8, 6}, {10, 8}},
};
// Spawn points alone are listed, because an event level must require as many kills as it has spawn
// points.
const int kEventSpawns[5] = {6, 7, 8, 9, 10};

// §11: rewards by mission and level index.
const int kCash[4][5] = {{1000, 2000, 3000, 5000, 7000},
                         {1200, 2250, 3500, 5500, 8000},
                         {1400, 2500, 4000, 6000, 9000},
                         {1600, 2750, 4500, 6500, 10000}};
// Laid out like kCash; both are compared with the figures that the menu scene shows.
const int kGold[4][5] = {{20, 40, 60, 100, 150}, {25, 45, 70, 110, 200}, {30, 50, 80, 120, 250}, {35, 55, 90, 130, 300}};

// §14: each level's wind, m/s and the bearing it blows from.
struct Wind {
    // The bearing says where the wind comes from, while the scene stores the vector it blows
    // along, so the test turns it by 180 degrees first.
    float speed, from;
};
const Wind kWinds[4][5] = {
    {{2, 270}, {3, 225}, {4, 270}, {6, 315}, {7, 270}},
    {{3, 90}, {4, 45}, {2, 90}, {5, 0}, {6, 90}},
    {{5, 180}, {6, 135}, {4, 180}, {7, 225}, {8, 180}},
    {{4, 315}, {5, 270}, {6, 315}, {7, 0}, {8, 270}},
};
const Wind kEventWinds[5] = {{3, 270}, {4, 315}, {5, 225}, {2, 180}, {6, 270}};
// §14 too: the range band, metres from the vantage to the nearest and the
// furthest point any enemy starts at or walks through, to the next 5 m out.
struct Band {
    // Both ends are checked with a tolerance of 5 m, so moving one spawn point or waypoint can
    // require a new entry here.
    float nearest, furthest;
};
const Band kBands[4][5] = {
    {{70, 115}, {75, 110}, {135, 190}, {70, 190}, {45, 195}},
    {{80, 135}, {75, 165}, {80, 165}, {60, 100}, {65, 165}},
    {{60, 115}, {75, 105}, {105, 140}, {55, 110}, {25, 75}},
    {{110, 175}, {70, 175}, {115, 230}, {95, 175}, {100, 230}},
};
const Band kEventBands[5] = {{45, 150}, {45, 145}, {25, 130}, {25, 95}, {45, 155}};

std::string level(int m, int l) { return std::string(kCodes[m - 1]) + " " + std::to_string(l); }
std::string event(int e) { return "Event " + std::to_string(e); }

template <class T> T* of(const eng::Ref<T>& r) { return r.get(); }

// Gives null for a null parent and for an index outside the children. Calls can therefore be
// nested, as in child(child(lay, i), 0), with one check at the end.
GameObject* child(const GameObject* o, int i)
{
    if (!o || i < 0 || i >= int(o->children().size())) return nullptr;
    return o->children()[size_t(i)].get();
}

// Walks depth first, the object itself before its children, and does not look at active flags.
// Inactive level pieces are therefore searched too, which matters because most of them are
// authored inactive.
void visit(GameObject& o, const std::function<void(GameObject&)>& f)
{
    f(o);
    for (auto& c : o.children()) visit(*c, f);
}

// An object counts as being within itself. A null object or a null root gives false.
bool within(const GameObject* o, const GameObject* root)
{
    for (; o; o = o->parentObject())
        if (o == root) return true;
    return false;
}

// World box of a trigger (the mission's triggers are not rotated).
struct Box {
    Vec3 lo, hi;
    bool contains(const Vec3& p) const
    {
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y - 0.5f && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Looks at the ground plan and ignores height, so a route drawn at floor level still counts
    // when the trigger's box floats above it. Points on the edge are inside.
    bool containsXZ(const Vec3& p) const { return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z; }
};
// Half the collider's size times the object's scale reaches out from the centre on each axis: size
// 4 at scale 0.5 gives 1 m to either side. Without a box collider the result shrinks to the
// object's position.
Box boxOf(const GameObject& o)
{
    auto* b = o.getComponent<eng::BoxCollider>();
    const Vec3 c = o.transform().position() + (b ? b->center() : Vec3(0));
    const Vec3 half = (b ? b->size() : Vec3(0)) * o.transform().lossyScale() * 0.5f;
    return {c - half, c + half};
}

// Whether a route's polyline passes through a box (sampled every 10 cm).
bool crosses(const std::vector<Vec3>& route, const Box& box)
{
    // Written as i + 1 < size so that an empty route, whose size is unsigned, does not wrap
    // around. A route of fewer than two points has no leg and crosses nothing.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const float length = glm::length(route[i + 1] - route[i]);
        // A leg of 2.57 m gets 25 steps. A leg shorter than 10 cm would get none, and the division
        // below would fail, so one step is the least.
        const int steps = std::max(1, int(length * 10.0f));
        for (int s = 0; s <= steps; ++s)
            if (box.containsXZ(route[i] + (route[i + 1] - route[i]) * (float(s) / float(steps)))) return true;
    }
    return false;
}

// Gives the distance walked along the route up to the first sample inside the box. With a first
// leg of 12 m outside and a second of 5 m that enters at step 20 of 50, the result is 12 + 5 * 20
// / 50 = 14.
float lengthUntil(const std::vector<Vec3>& route, const Box& box)
{
    float walked = 0.0f;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec3 d = route[i + 1] - route[i];
        const float length = glm::length(d);
        const int steps = std::max(1, int(length * 10.0f));
        for (int s = 0; s <= steps; ++s)
            if (box.containsXZ(route[i] + d * (float(s) / float(steps)))) return walked + length * float(s) / float(steps);
        // Added after the leg has been searched, so that a hit inside a leg counts the earlier
        // legs in full and this one in part.
        walked += length;
    }
    // A route that misses the box gives a negative length, which also fails a check for a minimum
    // distance.
    return -1.0f;
}

// Holds the path's points without the place where the mover itself stands. Callers that need the
// whole walk insert that position at the front. A mover without a path gives an empty route.
std::vector<Vec3> routeOf(const PathMover& mover)
{
    return mover.path ? mover.path->points() : std::vector<Vec3>{};
}

// Markers are recognised by their name alone, so renaming one in the scene breaks the rules that
// look for it.
bool isMarker(const GameObject* o) { return o && o->name().find("Marker") != std::string::npos; }
// An escape trigger needs both parts on the same object: the failHnadler and a collider set as a
// trigger.
bool isTrigger(const GameObject& o)
{
    auto* c = o.getComponent<eng::Collider>();
    return o.getComponent<failHnadler>() && c && c->isTrigger();
}

// The mission scene and the menu scene are built once and shared by the tests, which read them and
// change nothing. A test that moved or switched an object would alter what the later ones see.
class GameplayContent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the types are registered before the engine is made from them, and the
        // engine has its content library before a scene is built on it.
        types_ = std::make_unique<eng::TypeRegistry>();
        registerAllTypes(*types_);
        engine_ = std::make_unique<eng::Engine>(*types_);
        engine_->emplaceSystem<eng::ContentLibrary>();
        scene_ = std::make_unique<eng::Scene>(*engine_, "Gameplay", -1);
        eng::SceneFileBuilder builder(*engine_, eng::ContentLibrary::sceneFile("Gameplay"));
        // The builder works in portions and returns its progress, so it is called until it reports
        // 1.
        while (builder.step(*scene_) < 1.0f) {
        }
        // The errors are kept and not asserted here, so that SetUp can fail each test with the
        // first of them.
        for (const eng::ContentError& e : builder.errors().list()) loadErrors_.push_back(e.text());
        menu_ = std::make_unique<eng::Scene>(*engine_, "MainMenu", -1);
        eng::SceneFileBuilder menuBuilder(*engine_, eng::ContentLibrary::sceneFile("MainMenu"));
        while (menuBuilder.step(*menu_) < 1.0f) {
        }
    }
    static void TearDownTestSuite()
    {
        // Taken down in the reverse of the building order, because the scenes were made from the
        // engine and the engine from the type registry.
        menu_.reset();
        scene_.reset();
        engine_.reset();
        types_.reset();
    }

    void SetUp() override
    {
        // The message is evaluated on failure alone, so front() is not reached while the list is
        // empty.
        ASSERT_TRUE(loadErrors_.empty()) << "scenes/Gameplay.json has errors, the first: " << loadErrors_.front();
        sm = scene_->findObjectOfType<SceneManagetScript>(true);
        gp = scene_->findObjectOfType<GameplayScript>(true);
        ASSERT_NE(sm, nullptr) << "the scene has no SceneManagetScript";
        ASSERT_NE(gp, nullptr) << "the scene has no GameplayScript";
        // These sizes are asserted, not expected, because rec() and layout() index without a
        // check. A fatal failure here keeps the test body from running.
        ASSERT_EQ(sm->MissionLevels.size(), 4u) << "S1: MissionLevels must have 4 records";
        for (const Levels& r : sm->MissionLevels)
            ASSERT_EQ(r.levels.size(), 5u) << "S1: " << r.Name << " must have 5 layouts";
    }

    // Takes the mission number from 1 to 4, as printed in messages, and turns it into an index.
    const Levels& rec(int m) const { return sm->MissionLevels[size_t(m - 1)]; }
    GameObject* layout(int m, int l) const { return of(rec(m).levels[size_t(l)]); }
    // The container of the level's scripted actors. An unset entry gives null; the level index
    // must lie within the list.
    GameObject* actors(int m, int l) const
    {
        auto* t = of(rec(m).MissionPlayer[size_t(l)]);
        return t ? &t->gameObject() : nullptr;
    }
    // The object at which the player starts; distances to enemies are measured from it.
    GameObject* vantage(int m, int l) const
    {
        auto* t = of(rec(m).PlayerPos[size_t(l)]);
        return t ? &t->gameObject() : nullptr;
    }
    // Unlike the other lookups this one accepts a list that is too short. A missing entry and an
    // unset one both give null, and callers treat that as a level without a helicopter.
    GameObject* heli(int m, int l) const
    {
        const auto& h = rec(m).Helicopter;
        return size_t(l) < h.size() ? of(h[size_t(l)]) : nullptr;
    }
    // The layout's direct children are its spawn points, so their order in the scene is the enemy
    // index used by the rules below.
    static int count(const GameObject* layout) { return layout ? int(layout->children().size()) : 0; }
    // Gives -1 when the layout or its counter is missing, which no check for at least one kill can
    // mistake for a valid number.
    static int required(const GameObject* layout)
    {
        auto* c = layout ? layout->getComponent<EnemyCounterScript>() : nullptr;
        return c ? c->levelCount : -1;
    }
    // Spawn point i and its route (the spawn point first, then the waypoints).
    static std::vector<Vec3> spawnAndRoute(const GameObject* layout, int i)
    {
        std::vector<Vec3> out;
        GameObject* point = child(layout, i);
        if (!point) return out;
        out.push_back(point->transform().position());
        // The route hangs on the spawn point's first child. Without one the enemy stands still,
        // and the list holds just the starting position.
        if (GameObject* r = child(point, 0))
            if (auto* wg = r->getComponent<WaypointGroup>())
                for (const Vec3& p : wg->points()) out.push_back(p);
        return out;
    }
    // The escape triggers inside an actor container.
    static std::vector<GameObject*> triggers(GameObject* container)
    {
        std::vector<GameObject*> out;
        if (container) visit(*container, [&](GameObject& o) {
                if (isTrigger(o)) out.push_back(&o);
            });
        return out;
    }
    // Returns the first match in the order of visit(), the container itself included. A null
    // container gives null, so lookups can be chained without checks in between.
    static GameObject* named(GameObject* container, const std::string& name)
    {
        GameObject* found = nullptr;
        if (container) visit(*container, [&](GameObject& o) {
                if (!found && o.name() == name) found = &o;
            });
        return found;
    }
    // Whether an object and its ancestors up to (not including) `shownBy` are authored active.
    static bool activeUpTo(const GameObject& o, const GameObject* shownBy)
    {
        // The flag of shownBy itself is left out, because a level's container is authored inactive
        // and gets switched on with its level. What must already be right is everything beneath
        // it.
        for (const GameObject* p = &o; p && p != shownBy; p = p->parentObject())
            if (!p->activeSelf()) return false;
        return true;
    }
    // Kit characters tagged "Flesh" (hostages, civilians) under a container.
    static std::vector<GameObject*> fleshCharacters(GameObject* container)
    {
        // The container is included, which RESCUE needs: in its levels 0, 1 and 4 the actor
        // container is itself a hostage.
        std::vector<GameObject*> out;
        if (container) visit(*container, [&](GameObject& o) {
                if (o.compareTag("Flesh") && o.getComponent<CharacterDamage>()) out.push_back(&o);
            });
        return out;
    }
    // Lists the event functions in file order. The optional time is that of the last event listed,
    // which is the latest one only if the file is in time order; a clip without events leaves it
    // untouched.
    static std::vector<std::string> clipEvents(const std::string& clipPath, float* lastTime = nullptr)
    {
        std::vector<std::string> out;
        std::ifstream in(eng::ContentLibrary::defaultRoot() / clipPath);
        // With exceptions switched off, bad JSON or a missing file yields a discarded value, which
        // is not an object.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        // The unreadable clip is returned as if it were an event name. It is in no list of allowed
        // events, so for a mission object the test fails and shows the path.
        if (!j.is_object()) return {"<unreadable clip " + clipPath + ">"};
        for (auto& e : j.value("events", nlohmann::json::array())) {
            out.push_back(e.value("function", std::string()));
            if (lastTime) *lastTime = e.value("time", 0.0f);
        }
        return out;
    }
    // Every clip an object plays: its clip player's clips and its animator controller's clip states.
    static std::vector<std::string> clipsOf(const GameObject& o)
    {
        // The same clip can appear twice, for example as the player's default clip and again in
        // its list. Callers have to cope with repeats.
        std::vector<std::string> out;
        if (auto* a = o.getComponent<eng::Animation>()) {
            if (!a->clip.empty()) out.push_back(a->clip.path);
            for (auto& c : a->clips) out.push_back(c.path);
        }
        if (auto* an = o.getComponent<eng::Animator>(); an && !an->controller.empty()) {
            std::ifstream in(eng::ContentLibrary::defaultRoot() / an->controller.path);
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            // An unreadable controller adds no clips, and a state without a clip is passed over.
            if (j.is_object())
                for (auto& s : j.value("states", nlohmann::json::array()))
                    if (s.contains("clip")) out.push_back(s["clip"].get<std::string>());
        }
        return out;
    }

    static std::unique_ptr<eng::TypeRegistry> types_;
    static std::unique_ptr<eng::Engine> engine_;
    static std::unique_ptr<eng::Scene> scene_;
    static std::unique_ptr<eng::Scene> menu_;
    static std::vector<std::string> loadErrors_;
    // Looked up afresh for each test and owned by the shared scene, so neither is deleted here.
    SceneManagetScript* sm = nullptr;
    GameplayScript* gp = nullptr;
};

std::unique_ptr<eng::TypeRegistry> GameplayContent::types_;
std::unique_ptr<eng::Engine> GameplayContent::engine_;
std::unique_ptr<eng::Scene> GameplayContent::scene_;
std::unique_ptr<eng::Scene> GameplayContent::menu_;
std::vector<std::string> GameplayContent::loadErrors_;

// ---- Catalogue and structure

TEST_F(GameplayContent, CatalogueHasEveryEntry)
{
    for (int m = 1; m <= 4; ++m) {
        const Levels& r = rec(m);
        const std::string name = kCodes[m - 1];
        EXPECT_EQ(r.levelObjectiveText.size(), 5u) << "S1 " << name << ": levelObjectiveText";
        EXPECT_EQ(r.PlayerPos.size(), 5u) << "S1 " << name << ": PlayerPos";
        EXPECT_EQ(r.LevelCamera.size(), 5u) << "S1 " << name << ": LevelCamera";
        EXPECT_EQ(r.MissionPlayer.size(), 5u) << "S1 " << name << ": MissionPlayer";
        EXPECT_EQ(r.Helicopter.size(), 5u) << "S1 " << name << ": Helicopter";
        EXPECT_EQ(r.VoiceOverClip.size(), 5u) << "S1 " << name << ": VoiceOverClip";
        // The loop repeats the size checks so that a list of the wrong length is reported once
        // above and then not read past its end. The layouts need no such test because SetUp has
        // already asserted their number.
        for (int l = 0; l < 5 && r.levelObjectiveText.size() == 5 && r.PlayerPos.size() == 5 &&
                        r.LevelCamera.size() == 5 && r.MissionPlayer.size() == 5 && r.VoiceOverClip.size() == 5;
             ++l) {
            EXPECT_FALSE(r.levelObjectiveText[size_t(l)].empty()) << "S1 " << level(m, l) << ": no objective";
            EXPECT_TRUE(r.PlayerPos[size_t(l)]) << "S1 " << level(m, l) << ": no PlayerPos";
            EXPECT_TRUE(r.levels[size_t(l)]) << "S1 " << level(m, l) << ": no layout";
            EXPECT_TRUE(r.LevelCamera[size_t(l)]) << "S1 " << level(m, l) << ": no LevelCamera";
            EXPECT_TRUE(r.MissionPlayer[size_t(l)]) << "S1 " << level(m, l) << ": no MissionPlayer";
            EXPECT_FALSE(r.VoiceOverClip[size_t(l)].empty()) << "S9 " << level(m, l) << ": no VoiceOverClip";
        }
    }

    // The first three environments are cloned and the fourth is shown where it stands, so the
    // rules for them are opposite.
    ASSERT_EQ(sm->MissionEnv.size(), 4u) << "S2: MissionEnv must have 4 entries";
    for (int i = 0; i < 3; ++i) {
        // Its own flag is on, so that a clone placed elsewhere is visible, while the inactive
        // parent keeps the original out of sight.
        GameObject* env = of(sm->MissionEnv[size_t(i)]);
        ASSERT_NE(env, nullptr) << "S2: MissionEnv[" << i << "] is not set";
        EXPECT_TRUE(env->activeSelf()) << "S2: MissionEnv[" << i << "] must be active (it is cloned)";
        EXPECT_TRUE(env->parentObject() && !env->parentObject()->activeSelf())
            << "S2: MissionEnv[" << i << "] must sit under an inactive holder";
    }
    ASSERT_TRUE(sm->MissionEnv[3]) << "S2: MissionEnv[3] is not set";
    EXPECT_FALSE(sm->MissionEnv[3]->activeSelf()) << "S2: MissionEnv[3] must be inactive (it is shown in place)";

    // The event lists run in parallel, one entry for each event, so a difference in length would
    // pair an event with another's text, start or camera.
    const size_t events = sm->EvntLvl.size();
    EXPECT_GE(events, 5u) << "S3: at least 5 event levels";
    EXPECT_EQ(sm->EVNTObjectiveText.size(), events) << "S3: EVNTObjectiveText and EvntLvl differ in length";
    EXPECT_EQ(sm->EvntPlayerPos.size(), events) << "S3: EvntPlayerPos and EvntLvl differ in length";
    EXPECT_EQ(sm->EvntCamera.size(), events) << "S3: EvntCamera and EvntLvl differ in length";

    EXPECT_FALSE(sm->TestingMission) << "S10: TestingMission must be off";
    EXPECT_FALSE(sm->TestingEvnt) << "S10: TestingEvnt must be off";
}

TEST_F(GameplayContent, LayoutsCarryTheRequiredKills)
{
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) {
            GameObject* lay = layout(m, l);
            ASSERT_NE(lay, nullptr) << "S1 " << level(m, l) << ": no layout";
            // Kept apart from the exact comparison below so that a missing counter, reported as
            // -1, gets a message of its own.
            EXPECT_GE(required(lay), 1) << "S4 " << level(m, l) << ": no EnemyCounterScript with levelCount >= 1";
            EXPECT_EQ(required(lay), kLevels[m - 1][l].k) << "S7 " << level(m, l) << ": levelCount";
            EXPECT_EQ(count(lay), kLevels[m - 1][l].n) << "S7 " << level(m, l) << ": spawn points";
            // An active layout would be in the scene from the start, together with those of the
            // other levels.
            EXPECT_FALSE(lay->activeSelf()) << "S5 " << level(m, l) << ": the layout must be authored inactive";
        }
    // The tables cover five events, while S3 lets the scene have more; further ones are not
    // compared with them.
    for (size_t e = 0; e < sm->EvntLvl.size() && e < 5; ++e) {
        GameObject* lay = of(sm->EvntLvl[e]);
        ASSERT_NE(lay, nullptr) << "S3 " << event(int(e)) << ": no layout";
        EXPECT_GE(required(lay), 1) << "S4 " << event(int(e)) << ": no EnemyCounterScript with levelCount >= 1";
        EXPECT_EQ(count(lay), kEventSpawns[e]) << "S7 " << event(int(e)) << ": spawn points";
        EXPECT_EQ(required(lay), count(lay)) << "S7 " << event(int(e)) << ": k must equal n";
    }
}

TEST_F(GameplayContent, EveryLevelHasTheWindOfItsDesign)
{
    // Where a wind from bearing b (0 north, 90 east) blows: towards b + 180.
    auto expect = [](const Wind& w, const Vec3& got, const std::string& name) {
        // Worked through for AWP 0, 2 m/s from 270: the wind blows towards 450 degrees, the same
        // as 90, so the expected vector is (2, 0, 0). North is +z and east is +x.
        const float to = glm::radians(w.from + 180.0f);
        const Vec3 want(std::sin(to) * w.speed, 0.0f, std::cos(to) * w.speed);
        // The small tolerance absorbs the rounding of sine and cosine in single precision.
        EXPECT_LT(glm::length(got - want), 0.01f) << "W1 " << name << ": wind " << got.x << ", " << got.y << ", " << got.z;
    };
    for (int m = 1; m <= 4; ++m) {
        ASSERT_EQ(rec(m).LevelWind.size(), 5u) << "W1 " << kCodes[m - 1] << ": one wind per level";
        for (int l = 0; l < 5; ++l) expect(kWinds[m - 1][l], rec(m).LevelWind[size_t(l)], level(m, l));
    }
    // Equal lengths are asserted first, so the loop can read one wind for each event.
    ASSERT_EQ(sm->EvntWind.size(), sm->EvntLvl.size()) << "W1: one wind per event level";
    for (size_t e = 0; e < sm->EvntWind.size() && e < 5; ++e) expect(kEventWinds[e], sm->EvntWind[e], event(int(e)));
}

TEST_F(GameplayContent, EveryLevelLiesInTheRangeBandOfItsDesign)
{
    // For AWP 0 the band is 70 to 115 m: the nearest point must lie from 70 to just under 75, and
    // the furthest above 110 and up to 115. A fatal failure inside the lambda leaves this level
    // alone, and the loops go on to the next.
    auto expect = [&](const Band& b, const GameObject* lay, const GameObject* start, const std::string& name) {
        ASSERT_TRUE(lay && start) << "W2 " << name;
        // The starting values make an empty layout fail, since 1e9 is far beyond any band.
        float nearest = 1e9f, furthest = 0.0f;
        for (int i = 0; i < count(lay); ++i)
            for (const Vec3& p : spawnAndRoute(lay, i)) {
                // A straight line in three dimensions, so the height of a rooftop start counts
                // too.
                const float d = glm::length(p - start->transform().position());
                nearest = std::min(nearest, d);
                furthest = std::max(furthest, d);
            }
        // Inside the stated band, and the band no wider than rounding needs.
        EXPECT_TRUE(nearest >= b.nearest && nearest < b.nearest + 5.0f && furthest <= b.furthest &&
                    furthest > b.furthest - 5.0f)
            << "W2 " << name << ": enemies from " << nearest << " to " << furthest << " m, the design says " << b.nearest
            << " to " << b.furthest;
    };
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) expect(kBands[m - 1][l], layout(m, l), vantage(m, l), level(m, l));
    for (size_t e = 0; e < sm->EvntLvl.size() && e < 5; ++e)
        expect(kEventBands[e], of(sm->EvntLvl[e]), sm->EvntPlayerPos[e] ? &sm->EvntPlayerPos[e]->gameObject() : nullptr,
               event(int(e)));
}

TEST_F(GameplayContent, LevelPiecesAreAuthoredInactive)
{
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) {
            const std::string where = "S5 " + level(m, l) + ": ";
            // Unset entries are skipped here because the catalogue test already reports them.
            if (GameObject* c = of(rec(m).LevelCamera[size_t(l)])) {
                EXPECT_FALSE(c->activeSelf()) << where << "LevelCamera";
            }
            if (GameObject* a = actors(m, l)) {
                EXPECT_FALSE(a->activeSelf()) << where << "MissionPlayer";
            }
            if (GameObject* v = vantage(m, l)) {
                EXPECT_FALSE(v->activeSelf()) << where << "PlayerPos";
            }
            GameObject* h = heli(m, l);
            if (!h) continue;
            // The one exception to the rule: this helicopter belongs to COVERT 0 but sits inside
            // the actors of COVERT 1. Its own flag is on, and the inactive container around it
            // keeps it hidden.
            if (m == 3 && l == 0) {
                EXPECT_TRUE(h->activeSelf()) << where << "COVERT Helicopter[0] must be active";
                EXPECT_TRUE(within(h, actors(3, 1)) && !actors(3, 1)->activeSelf())
                    << where << "COVERT Helicopter[0] must be inside the inactive MissionPlayer[1]";
            } else {
                EXPECT_FALSE(h->activeSelf()) << where << "Helicopter";
            }
        }
    // Runs over however many events the scene has, since this rule needs no table.
    for (size_t e = 0; e < sm->EvntLvl.size(); ++e) {
        const std::string where = "S5 " + event(int(e)) + ": ";
        if (sm->EvntLvl[e]) {
            EXPECT_FALSE(sm->EvntLvl[e]->activeSelf()) << where << "EvntLvl";
        }
        if (e < sm->EvntCamera.size() && sm->EvntCamera[e]) {
            EXPECT_FALSE(sm->EvntCamera[e]->activeSelf()) << where << "EvntCamera";
        }
        if (e < sm->EvntPlayerPos.size() && sm->EvntPlayerPos[e]) {
            EXPECT_FALSE(sm->EvntPlayerPos[e]->gameObject().activeSelf()) << where << "EvntPlayerPos";
        }
    }
}

TEST_F(GameplayContent, DirectorComesFirstWithSetUpBeforeRuntime)
{
    // Asserted first because taking the front of an empty list is undefined.
    ASSERT_GT(scene_->rootCount(), 0);
    GameObject& first = *scene_->roots().front();
    ASSERT_EQ(&first, &sm->gameObject()) << "S6: the Director must be the scene's first object";
    // Positions in the component list, with -1 for a missing one. Requiring setUp >= 0 and runtime
    // > setUp proves in one condition that both exist and stand in the right order.
    int setUp = -1, runtime = -1, i = 0;
    for (auto& c : first.components()) {
        if (dynamic_cast<SceneManagetScript*>(c.get())) setUp = i;
        if (dynamic_cast<GameplayScript*>(c.get())) runtime = i;
        ++i;
    }
    EXPECT_TRUE(setUp >= 0 && runtime > setUp) << "S6: SceneManagetScript must precede GameplayScript on the Director";
}

TEST_F(GameplayContent, MenuDescribesTheSameLevels)
{
    LevelSelectionScript* menu = menu_->findObjectOfType<LevelSelectionScript>(true);
    ASSERT_NE(menu, nullptr) << "S8: scenes/MainMenu.json has no LevelSelectionScript";
    ASSERT_GE(menu->MissionsInfo.size(), 4u) << "S8: MissionsInfo must have 4 records";
    for (int m = 1; m <= 4; ++m) {
        // The menu and the mission scene each hold their own copy of the level data, so an edit to
        // an objective has to be made in both.
        const LevelSelectionInfo& info = menu->MissionsInfo[size_t(m - 1)];
        for (int l = 0; l < 5; ++l) {
            const std::string where = "S8 " + level(m, l) + ": ";
            // The list lengths are asserted before each index is used, so a short list ends the
            // test with a message and is not read past its end.
            ASSERT_GT(info.objective.size(), size_t(l)) << where << "MissionsInfo has no objective";
            EXPECT_EQ(info.objective[size_t(l)], rec(m).levelObjectiveText[size_t(l)]) << where << "objective texts differ";
            ASSERT_GT(info.CashRewrd.size(), size_t(l)) << where << "no CashRewrd";
            ASSERT_GT(info.GoldRewrd.size(), size_t(l)) << where << "no GoldRewrd";
            EXPECT_EQ(info.CashRewrd[size_t(l)], kCash[m - 1][l]) << where << "CashRewrd";
            EXPECT_EQ(info.GoldRewrd[size_t(l)], kGold[m - 1][l]) << where << "GoldRewrd";
        }
    }
}

TEST_F(GameplayContent, VoiceOversAndHudAnchors)
{
    for (size_t e = 0; e < sm->EvntCamera.size(); ++e) {
        GameObject* cam = of(sm->EvntCamera[e]);
        auto* voice = cam ? cam->getComponent<eng::AudioSource>() : nullptr;
        // The event's voice-over is the clip on its camera, whereas the missions keep theirs in
        // VoiceOverClip, so it has to be looked for here.
        EXPECT_TRUE(voice && !voice->clip.empty()) << "S9 " << event(int(e)) << ": the event camera needs a sound source with its clip";
    }
    ASSERT_TRUE(sm->Objectivetext) << "S9: no Objectivetext label";
    auto* briefingVoice = sm->Objectivetext->gameObject().getComponent<eng::AudioSource>();
    ASSERT_NE(briefingVoice, nullptr) << "S9: the Objectivetext object has no sound source";
    EXPECT_FALSE(briefingVoice->enabled()) << "S9: the briefing's sound source must be authored disabled";

    ASSERT_FALSE(gp->GameButtons.empty()) << "S11: no GameButtons";
    GameObject* group = of(gp->GameButtons[0]);
    // The child at index 5 is used next, hence at least 6 children.
    ASSERT_TRUE(group && group->children().size() >= 6) << "S11: GameButtons[0] needs at least 6 children";
    ASSERT_TRUE(gp->alivePlayer) << "S11: no alivePlayer label";
    EXPECT_TRUE(within(&gp->alivePlayer->gameObject(), child(group, 5)))
        << "S11: child 5 of GameButtons[0] must hold the team counter alivePlayer";

    GameObject* warning = scene_->findByName("WarningText", true);
    ASSERT_NE(warning, nullptr) << "S12: no object named WarningText";
    // If there is no first child this is null, and the check below fails with its message.
    GameObject* panel = child(warning, 0);
    EXPECT_TRUE(panel && panel->getComponentInChildren<eng::Text>(true)) << "S12: WarningText's first child needs a text label";
}

// ---- Enemies and routes

TEST_F(GameplayContent, RoutesAndReach)
{
    auto checkLayout = [&](const std::string& name, const GameObject* lay, const GameObject* start) {
        for (int i = 0; i < count(lay); ++i) {
            GameObject* point = child(lay, i);
            // A spawn point with no child is allowed and means an enemy without a route. Once
            // there is a first child, it has to be a real route.
            if (GameObject* r = child(point, 0)) {
                auto* wg = r->getComponent<WaypointGroup>();
                EXPECT_TRUE(wg && wg->count() >= 2)
                    << "E1 " << name << ": spawn point " << i << "'s first child needs a WaypointGroup of 2 or more waypoints";
            }
            // Without a start there is nothing to measure from, but the route rule above has still
            // been applied.
            if (!start) continue;
            for (const Vec3& p : spawnAndRoute(lay, i))
                EXPECT_LE(glm::length(p - start->transform().position()), 300.0f)
                    << "E3 " << name << ": spawn point " << i << " or its route is more than 300 m from the player";
        }
    };
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) checkLayout(level(m, l), layout(m, l), vantage(m, l));
    for (size_t e = 0; e < sm->EvntLvl.size(); ++e) {
        GameObject* lay = of(sm->EvntLvl[e]);
        GameObject* start = e < sm->EvntPlayerPos.size() && sm->EvntPlayerPos[e] ? &sm->EvntPlayerPos[e]->gameObject() : nullptr;
        checkLayout(event(int(e)), lay, start);
        EXPECT_GE(count(lay), 5) << "E2 " << event(int(e)) << ": at least 5 spawn points";
        EXPECT_LE(count(lay), 10) << "E2 " << event(int(e)) << ": at most 10 spawn points";
        // The rule asks for routes on the first five spawn points; later ones may stand still.
        for (int i = 0; i < 5 && i < count(lay); ++i) {
            GameObject* r = child(child(lay, i), 0);
            EXPECT_TRUE(r && r->getComponent<WaypointGroup>())
                << "E2 " << event(int(e)) << ": spawn point " << i << " needs a route";
        }
    }
}

TEST_F(GameplayContent, EnemiesMatchTheRules)
{
    // E4: no character tagged "Flesh" in AWP or event levels.
    for (int l = 0; l < 5; ++l)
        for (GameObject* part : {layout(1, l), actors(1, l), vantage(1, l), heli(1, l)})
            EXPECT_TRUE(fleshCharacters(part).empty()) << "E4 " << level(1, l) << ": a non-combatant in an AWP level";
    for (size_t e = 0; e < sm->EvntLvl.size(); ++e)
        for (GameObject* part : {of(sm->EvntLvl[e]), of(sm->EvntCamera[e]), &sm->EvntPlayerPos[e]->gameObject()})
            EXPECT_TRUE(fleshCharacters(part).empty()) << "E4 " << event(int(e)) << ": a non-combatant in an event level";

    // E5: RESCUE enemies the scripting addresses by index.
    const int least[5] = {1, 4, 0, 3, 9};
    // An enemy used by index i needs at least i + 1 enemies. Below, level 1 uses enemy 3, hence 4,
    // and level 4 uses enemy 8, hence 9.
    for (int l = 0; l < 5; ++l)
        EXPECT_GE(count(layout(2, l)), least[l]) << "E5 " << level(2, l) << ": too few enemies";

    // E6, E7: TACTICAL.
    for (int l = 0; l < 5; ++l) {
        EXPECT_GE(count(layout(4, l)), 6) << "E6 " << level(4, l) << ": at least 6 enemies";
        EXPECT_LE(required(layout(4, l)), count(layout(4, l))) << "E6 " << level(4, l) << ": k must not exceed n";
    }
    // In these two levels enemy 1 has to stay where it spawns, so its spawn point must have no
    // children at all.
    for (int l : {0, 3}) {
        EXPECT_GE(required(layout(4, l)), 2) << "E7 " << level(4, l) << ": k >= 2 (enemy 1 is a Sniper)";
        GameObject* one = child(layout(4, l), 1);
        EXPECT_TRUE(one && one->children().empty()) << "E7 " << level(4, l) << ": spawn point 1 must have no route";
    }

    // E8: every TACTICAL enemy threatens a teammate.
    for (int l = 0; l < 5; ++l) {
        // The children of the actor container are the teammates' markers, and their positions
        // stand for the teammates.
        GameObject* team = actors(4, l);
        for (int i = 0; i < count(layout(4, l)); ++i) {
            const Vec3 p = child(layout(4, l), i)->transform().position();
            // One teammate within 200 m is enough. The enemy's starting position is measured, not
            // its route.
            bool near = false;
            for (auto& mate : team->children()) near = near || glm::length(mate->transform().position() - p) <= 200.0f;
            EXPECT_TRUE(near) << "E8 " << level(4, l) << ": enemy " << i << " is more than 200 m from every teammate";
        }
    }

    // E9: marked enemies never walk into an escape trigger.
    auto clear = [&](int m, int l, int guards, const std::vector<GameObject*>& traps) {
        // The number of guards is cut to the enemies that exist. For COVERT 1 it is min(2, 3) = 2
        // and the layout has two spawn points, so both are checked. The start and each waypoint
        // are tested against the triggers.
        for (int i = 0; i < std::min(guards, count(layout(m, l))); ++i)
            for (const Vec3& p : spawnAndRoute(layout(m, l), i))
                for (GameObject* t : traps)
                    EXPECT_FALSE(boxOf(*t).containsXZ(p))
                        << "E9 " << level(m, l) << ": Guards " << i << " stands or walks inside " << t->name();
    };
    clear(3, 0, std::min(3, required(layout(3, 0))), triggers(actors(3, 0)));
    clear(3, 1, std::min(2, required(layout(3, 1))), triggers(actors(3, 1)));
    clear(3, 3, std::min(3, required(layout(3, 3))), triggers(actors(3, 3)));
    GameObject* fail = named(actors(2, 2), "fail");
    // Asserted before use, because the box of the trigger is taken from this pointer.
    ASSERT_NE(fail, nullptr) << "E9 RESCUE 2: no trigger named fail";
    clear(2, 2, std::min(3, required(layout(2, 2))), {fail});

    // E10: the executioners stand in the house beside a hostage.
    auto executioner = [&](int l, int i) {
        GameObject* point = child(layout(2, l), i);
        ASSERT_NE(point, nullptr) << "E10 " << level(2, l) << ": no enemy " << i;
        const Vec3 p = point->transform().position();
        // The bounds are the house's ground plan in world metres: x from -20 to 10 and z from 55
        // to 75. Moving the house means changing them.
        EXPECT_TRUE(p.x > -20 && p.x < 10 && p.z > 55 && p.z < 75) << "E10 " << level(2, l) << ": enemy " << i << " is not inside the house";
        // Without any hostage the distance stays at 1e9, and the check below fails as it should.
        float nearest = 1e9f;
        for (GameObject* h : fleshCharacters(actors(2, l)))
            nearest = std::min(nearest, glm::length(h->transform().position() - p));
        EXPECT_LE(nearest, 3.5f) << "E10 " << level(2, l) << ": enemy " << i << " is not within 3.5 m of a hostage";
    };
    executioner(1, 3);
    executioner(4, 7);
    executioner(4, 8);
}

TEST_F(GameplayContent, EnemyHealthBarIsRedOnBothFaces)
{
    // The fill is a plain red that no light or glow washes out, and it stands proud of the frame on
    // both faces, so it shows whichever way the bar turns.
    GameObject* templates = nullptr;
    // Restricted to a root object, so that something called Templates deeper in the scene is not
    // taken by mistake.
    scene_->forEachObject([&](GameObject& o) {
        if (!templates && o.name() == "Templates" && !o.parentObject()) templates = &o;
    });
    // Each step passes null on when a name is missing, so the single assertion below covers the
    // template, the bar and both parts.
    GameObject* bar = named(named(templates, "Enemy"), "HealthBar");
    GameObject* fill = named(bar, "Fill");
    GameObject* frame = named(bar, "Frame");
    ASSERT_TRUE(fill && frame) << "the enemy template has no HealthBar with a Frame and a Fill";
    auto* r = fill->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(r && r->materials.size() == 1) << "the fill needs one material";
    EXPECT_TRUE(r->color.r > 0.8f && r->color.g < 0.25f && r->color.b < 0.25f) << "the fill is not red";
    // The renderer stores the material's path without an extension, so it is added to reach the
    // file.
    std::ifstream in(eng::ContentLibrary::defaultRoot() / (r->materials[0].path + ".json"));
    const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(m.is_object()) << "unreadable fill material " << r->materials[0].path;
    EXPECT_FALSE(m.contains("emission")) << r->materials[0].path << ": a glow washes the red out";
    EXPECT_FALSE(m.contains("mainTexture")) << r->materials[0].path << ": the fill is a plain colour";
    // Each part reaches half its depth to either side of its centre. A fill of depth 0.12 around a
    // frame of depth 0.1, both at 0, ends at -0.06 and 0.06 against -0.05 and 0.05, so it shows on
    // both faces. Comparing local values assumes that both have the same parent.
    const float fillZ = fill->transform().localPosition().z, fillDepth = fill->transform().localScale().z;
    const float frameZ = frame->transform().localPosition().z, frameDepth = frame->transform().localScale().z;
    EXPECT_LT(fillZ - fillDepth / 2, frameZ - frameDepth / 2) << "the fill is hidden on the frame's front face";
    EXPECT_GT(fillZ + fillDepth / 2, frameZ + frameDepth / 2) << "the fill is hidden on the frame's back face";
}

// ---- Scripted actors

TEST_F(GameplayContent, RescueActors)
{
    // In these levels the actor container is the hostage itself and not a holder of actors, so the
    // components are looked for on it directly.
    for (int l : {0, 1}) {
        GameObject* h = actors(2, l);
        EXPECT_TRUE(h->compareTag("Flesh") && h->getComponent<CharacterDamage>() && h->getComponent<eng::Animator>())
            << "A1 " << level(2, l) << ": MissionPlayer itself must be a Flesh hostage with CharacterDamage and an animator";
    }

    GameObject* mp2 = actors(2, 2);
    // The rules below find the actors by child index and use the results without a null check, so
    // the number is asserted first. Inserting or reordering children in the scene breaks them.
    ASSERT_GE(mp2->children().size(), 8u) << "A2 RESCUE 2: MissionPlayer[2] needs 8 children";
    GameObject* hostage = child(mp2, 0);
    EXPECT_TRUE(hostage->compareTag("Flesh") && hostage->getComponent<CharacterDamage>()) << "A2 RESCUE 2: child 0 must be the hostage";
    GameObject* interrogator = child(mp2, 1);
    EXPECT_EQ(interrogator->name(), "Interogater") << "A2 RESCUE 2: child 1 must be named Interogater";
    // The mover must exist but be switched off, so the interrogator does not walk when the level
    // begins.
    auto* walk = interrogator->getComponent<PathMover>();
    EXPECT_TRUE(interrogator->getComponent<LocalCharacterDamage>() && walk && !walk->enabled() &&
                interrogator->getComponent<eng::Animator>())
        << "A2 RESCUE 2: the interrogator needs LocalCharacterDamage, a disabled PathMover and an animator";
    EXPECT_TRUE(child(mp2, 2)->getComponent<eng::Camera>() && !child(mp2, 2)->activeSelf())
        << "A2 RESCUE 2: child 2 must be an inactive camera";
    EXPECT_TRUE(child(mp2, 5)->getComponent<failHnadler>()) << "A2 RESCUE 2: child 5 needs a failHnadler";
    EXPECT_TRUE(isTrigger(*child(mp2, 6)) && child(mp2, 6)->name() == "sitting") << "A2 RESCUE 2: child 6 must be the trigger sitting";
    EXPECT_TRUE(isTrigger(*child(mp2, 7)) && child(mp2, 7)->name() == "fail") << "A2 RESCUE 2: child 7 must be the trigger fail";

    GameObject* mp3 = actors(2, 3);
    ASSERT_GE(mp3->children().size(), 4u) << "A3 RESCUE 3: MissionPlayer[3] needs 4 children";
    // Both hostages are children here, unlike in levels 0 and 1.
    for (int i : {0, 1})
        EXPECT_TRUE(child(mp3, i)->compareTag("Flesh") && child(mp3, i)->getComponent<eng::Animator>())
            << "A3 RESCUE 3: child " << i << " must be a hostage with an animator";
    GameObject* truck = child(mp3, 2);
    EXPECT_EQ(truck->name(), "1") << "A3 RESCUE 3: child 2 must be named 1";
    EXPECT_TRUE(truck->getComponent<eng::Collider>() && truck->getComponent<PathMover>() && truck->getComponent<eng::Animator>())
        << "A3 RESCUE 3: the truck needs a collider, a PathMover and an animator";
    EXPECT_TRUE(isMarker(child(truck, 0))) << "A3 RESCUE 3: the truck's child 0 must be its marker";
    // The receiver sits on an object called Guards under the truck, while its body refers to the
    // truck itself. That is why the marker is expected as the truck's first child and not the
    // driver's.
    auto drivers = truck->getComponentsInChildren<LocalCharacterDamage>(true);
    EXPECT_TRUE(drivers.size() == 1 && drivers[0]->gameObject().name() == "Guards" && drivers[0]->body.get() == truck)
        << "A3 RESCUE 3: the truck needs one Guards LocalCharacterDamage whose body is the truck";
    EXPECT_FALSE(triggers(child(mp3, 3)).empty()) << "A3 RESCUE 3: child 3 must hold the gate trigger";

    GameObject* mp4 = actors(2, 4);
    EXPECT_TRUE(mp4->compareTag("Flesh") && mp4->getComponent<CharacterDamage>()) << "A4 RESCUE 4: MissionPlayer[4] must be a hostage";
    // The second hostage of this level is nested inside the first.
    GameObject* b = child(mp4, 0);
    EXPECT_TRUE(b && b->compareTag("Flesh") && b->getComponent<CharacterDamage>()) << "A4 RESCUE 4: its child 0 must be a hostage";

    // A5: the names the RESCUE escape checks look for exist only in their levels.
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) {
            // A null container has no named objects, so a level without actors passes.
            GameObject* a = actors(m, l);
            // The level that owns the name is exempt; in any other one, an object with that name
            // could be taken for the truck.
            if (!(m == 2 && l == 3)) {
                EXPECT_EQ(named(a, "1"), nullptr) << "A5 " << level(m, l) << ": an object named 1";
            }
            if (!(m == 2 && l == 2)) {
                for (const char* n : {"Interogater", "sitting", "fail"})
                    EXPECT_EQ(named(a, n), nullptr) << "A5 " << level(m, l) << ": an object named " << n;
            }
        }
}

TEST_F(GameplayContent, CovertActors)
{
    // A scripted target has a damage receiver and a mover on the same object. The two flags say
    // how it must be authored: whether the mover is enabled and whether the object is active. A
    // null object gives false.
    auto target = [](GameObject* o, bool moverEnabled, bool active) {
        auto* mover = o ? o->getComponent<PathMover>() : nullptr;
        return o && o->getComponent<LocalCharacterDamage>() && mover && mover->enabled() == moverEnabled &&
               o->activeSelf() == active;
    };
    GameObject* mp4 = actors(3, 4);
    // Asserted because child 2 is used directly on the next line.
    ASSERT_GE(mp4->children().size(), 4u) << "A6 COVERT 4: MissionPlayer[4] needs 4 children";
    auto* boat = child(mp4, 2)->getComponent<eng::Animator>();
    EXPECT_TRUE(boat && !boat->enabled()) << "A6 COVERT 4: child 2 needs an animator authored disabled";

    EXPECT_TRUE(target(child(actors(3, 0), 0), true, true)) << "A7 COVERT 0: child 0 must be a target with an enabled mover";
    GameObject* mp1 = actors(3, 1);
    EXPECT_FALSE(child(mp1, 0)->activeSelf()) << "A7 COVERT 1: child 0 must be inactive";
    // This target is visible from the start but stands still, because its mover is authored
    // disabled.
    EXPECT_TRUE(target(child(mp1, 1), false, true)) << "A7 COVERT 1: child 1 must be a target with a disabled mover";
    EXPECT_TRUE(child(mp1, 2)->getComponent<eng::Animator>()) << "A7 COVERT 1: child 2 needs an animator";
    // The helicopter listed for level 0 is a part of level 1's actors, which is why the
    // inactive-piece test has an exception for it.
    EXPECT_TRUE(heli(3, 0) && heli(3, 0)->parentObject() == mp1 && heli(3, 0)->activeSelf())
        << "A7 COVERT 1: Helicopter[0] must be an active child of MissionPlayer[1]";
    EXPECT_TRUE(heli(3, 1) && heli(3, 1)->parentObject() == mp1 && !heli(3, 1)->activeSelf())
        << "A7 COVERT 1: Helicopter[1] must be an inactive child of MissionPlayer[1]";
    // These targets are hidden at first, but their movers are enabled, so nothing more than
    // activating the object is needed for them to walk.
    for (int i : {0, 1})
        EXPECT_TRUE(target(child(actors(3, 2), i), true, false)) << "A7 COVERT 2: child " << i << " must be an inactive target with an enabled mover";
    EXPECT_TRUE(target(child(actors(3, 3), 0), true, false)) << "A7 COVERT 3: child 0 must be an inactive target with an enabled mover";
    EXPECT_TRUE(heli(3, 3) && heli(3, 3)->children().size() >= 2) << "A7 COVERT 3: Helicopter[3] needs 2 children";
    for (int i : {0, 1})
        EXPECT_TRUE(target(child(mp4, i), true, true)) << "A7 COVERT 4: child " << i << " must be a target with a mover";
}

TEST_F(GameplayContent, TacticalActorsAndHelicopters)
{
    for (int l = 0; l < 5; ++l) {
        GameObject* team = actors(4, l);
        EXPECT_GE(team->children().size(), 1u) << "A8 " << level(4, l) << ": no teammate markers";
        // A marker lends its position and name and nothing else, so components or children on it
        // are an error.
        for (auto& mate : team->children())
            EXPECT_TRUE(mate->components().empty() && mate->children().empty())
                << "A8 " << level(4, l) << ": " << mate->name() << " must be a plain marker";
    }
    for (int l : {0, 3}) EXPECT_TRUE(heli(4, l) && heli(4, l)->children().size() >= 2) << "A8 " << level(4, l) << ": Helicopter needs 2 children";
    for (int l : {3, 4}) EXPECT_NE(heli(1, l), nullptr) << "A9 " << level(1, l) << ": Helicopter is not set";
}

TEST_F(GameplayContent, ScriptedTargetsAndTriggers)
{
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) {
            GameObject* a = actors(m, l);
            if (!a) continue;
            // The container itself is visited as well. A fatal failure inside the lambda ends the
            // check of that one object, and the walk continues.
            visit(*a, [&](GameObject& o) {
                auto receivers = o.getComponents<LocalCharacterDamage>();
                if (receivers.empty()) return;
                const std::string where = "A10 " + level(m, l) + ": " + o.name() + ": ";
                EXPECT_EQ(receivers.size(), 1u) << where << "more than one LocalCharacterDamage";
                // The receiver and its body may be different objects, as with the truck of RESCUE
                // 3, so the marker and the uniqueness rules are applied to the body.
                GameObject* body = receivers[0]->body.get();
                ASSERT_NE(body, nullptr) << where << "LocalCharacterDamage.body is not set";
                EXPECT_EQ(o.layer(), 13) << where << "layer";
                EXPECT_TRUE(o.compareTag("Flesh")) << where << "tag";
                EXPECT_TRUE(o.name() == "Guards" || o.name() == "Interogater") << where << "name";
                // The search includes inactive children, so a second collider that is switched off
                // for now is found as well.
                EXPECT_EQ(o.getComponentsInChildren<eng::Collider>(true).size(), 1u) << where << "needs exactly one collider";
                EXPECT_TRUE(isMarker(child(body, 0))) << where << "the body's child 0 must be a marker";
                EXPECT_EQ(body->getComponentsInChildren<LocalCharacterDamage>(true).size(), 1u)
                    << where << "a second receiver on the same body";
            });
        }

    // A11: triggers on layer 2 inside their level's actor container.
    std::vector<GameObject*> containers;
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) containers.push_back(actors(m, l));
    // Goes through the whole scene and not just the containers, because a trigger outside them is
    // exactly what this rule looks for.
    scene_->forEachObject([&](GameObject& o) {
        if (!isTrigger(o)) return;
        EXPECT_EQ(o.layer(), 2) << "A11 " << o.name() << ": escape triggers belong on layer 2";
        bool inside = false;
        for (GameObject* c : containers) inside = inside || within(&o, c);
        EXPECT_TRUE(inside) << "A11 " << o.name() << ": an escape trigger outside every actor container";
    });

    // A12: RESCUE 2 and COVERT 1 start every trigger and receiver with the build.
    for (auto [m, l] : {std::pair{2, 2}, std::pair{3, 1}}) {
        GameObject* a = actors(m, l);
        visit(*a, [&](GameObject& o) {
            // The casts to a common base let both components be handled by one loop. Casting a
            // null pointer gives null, which is skipped below.
            for (eng::Component* c : {static_cast<eng::Component*>(o.getComponent<failHnadler>()),
                                      static_cast<eng::Component*>(o.getComponent<LocalCharacterDamage>())}) {
                if (!c) continue;
                // The enabled flag belongs to Behaviour, so this cast is valid as long as both
                // component types derive from it.
                EXPECT_TRUE(activeUpTo(o, a) && static_cast<eng::Behaviour*>(c)->enabled())
                    << "A12 " << level(m, l) << ": " << o.name() << "'s " << c->typeName() << " must be active once the level is shown";
            }
        });
    }
}

// ---- Animation events and timing

TEST_F(GameplayContent, AnimationEvents)
{
    // The event functions that clips on mission objects may raise. A new handler has to be added
    // here, or clips that raise it fail T1.
    const std::set<std::string> allowed = {"StartBtnClick", "ImageEffect", "EventCallOffGameobject", "CharacterOn",
                                           "diableThis"};
    // Can hold the same object several times, once for each event; it becomes a set before the
    // comparison.
    std::vector<GameObject*> raisesCharacterOn;
    scene_->forEachObject([&](GameObject& o) {
        // The mission's handlers live on AnimationEventCall and disableimage; other
        // clips (the weapons', registered by code) call their own components.
        const bool mission = o.getComponent<AnimationEventCall>() || o.getComponent<disableimage>();
        for (const std::string& clip : clipsOf(o)) {
            // Clips registered by code have no file, so there are no events to read for them.
            if (!std::filesystem::exists(eng::ContentLibrary::defaultRoot() / clip)) continue;
            float last = 0.0f;
            for (const std::string& f : clipEvents(clip, &last)) {
                // These two names are forbidden on every object, while the list of allowed names
                // applies to mission objects alone.
                EXPECT_TRUE(f != "Delay" && f != "SparkCall") << "T1 " << clip << " raises " << f << " on " << o.name();
                if (mission) {
                    EXPECT_TRUE(allowed.count(f)) << "T1 " << clip << " raises " << f << " on " << o.name();
                }
                if (f == "CharacterOn") {
                    raisesCharacterOn.push_back(&o);
                    // The limit is tested on the time of the clip's last event, so with events in
                    // time order CharacterOn comes no later than that.
                    if (&o == of(rec(3).LevelCamera[1])) {
                        EXPECT_LE(last, 3.0f) << "T2 COVERT 1: the camera raises CharacterOn after 3 s";
                    }
                }
            }
        }
    });
    // Comparing whole sets catches both a missing source and an extra one. The second entry is the
    // ferry, child 2 of the actors of COVERT 2.
    const std::set<GameObject*> expected = {of(rec(3).LevelCamera[1]), child(actors(3, 2), 2), heli(3, 3)};
    EXPECT_EQ(std::set<GameObject*>(raisesCharacterOn.begin(), raisesCharacterOn.end()), expected)
        << "T2: CharacterOn must be raised by COVERT LevelCamera[1], the ferry and Helicopter[3] only";
    for (GameObject* o : expected)
        EXPECT_TRUE(o && o->getComponent<AnimationEventCall>()) << "T2: " << (o ? o->name() : "?") << " needs AnimationEventCall";

    // T3: AnimationEventCall objects are shown with the level (or only at the mission's end).
    std::set<const GameObject*> shownByBuild;
    // Collects what building a level switches on. Null entries do no harm, because the walk below
    // stops before it would look one up.
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) {
            shownByBuild.insert(actors(m, l));
            shownByBuild.insert(of(rec(m).LevelCamera[size_t(l)]));
            shownByBuild.insert(heli(m, l));
        }
    scene_->forEachObject([&](GameObject& o) {
        if (!o.getComponent<AnimationEventCall>()) return;
        if (&o == of(gp->ImageEffect)) return;  // the end-of-mission flash
        bool active = true;
        // Every step up to the root has to be active by itself or be switched on by the build. An
        // object under COVERT 2's inactive actor container passes, since that container is in the
        // set, but one inactive parent in between fails it.
        for (const GameObject* p = &o; p; p = p->parentObject()) active = active && (p->activeSelf() || shownByBuild.count(p));
        EXPECT_TRUE(active) << "T3 " << o.name() << ": an AnimationEventCall that is not active once its level is built";
    });
    // These objects must hide themselves when their animation ends, so they need the other handler
    // and must not carry AnimationEventCall as well.
    for (GameObject* hud : {of(gp->headshotimage), of(gp->BodyShotimage), child(scene_->findByName("WarningText", true), 0)}) {
        ASSERT_NE(hud, nullptr);
        EXPECT_TRUE(hud->getComponent<disableimage>() && !hud->getComponent<AnimationEventCall>())
            << "T3 " << hud->name() << " must hide itself with disableimage";
    }

    // T4: the OK button and the tutorial's last button confirm through the briefing panel.
    GameObject* briefing = of(gp->ObjectiveDialog);
    ASSERT_TRUE(briefing && briefing->getComponent<AnimationEventCall>()) << "T4: the briefing panel needs AnimationEventCall";
    auto* typer = briefing->getComponent<TextTyper>();
    ASSERT_TRUE(typer && typer->okbutton) << "T4: the briefing's TextTyper has no OK button";
    auto* ok = typer->okbutton->getComponent<eng::Button>();
    ASSERT_NE(ok, nullptr) << "T4: the OK button has no Button";
    // Exactly one handler is required, so that a click confirms the briefing once.
    EXPECT_TRUE(ok->onClick.size() == 1 && ok->onClick[0].target.get() == briefing && ok->onClick[0].method == "StartBtnClick")
        << "T4: the OK button must call StartBtnClick on the briefing panel";
    // Set by any button in the scene that has the right pair of handlers, so the tutorial's button
    // is found without relying on its name.
    bool tutorialEnds = false;
    scene_->forEachObject([&](GameObject& o) {
        auto* b = o.getComponent<eng::Button>();
        if (!b || b->onClick.size() != 2) return;
        const auto& first = b->onClick[0];
        const auto& second = b->onClick[1];
        // The order counts: the tutorial has to end before the mission is started from the
        // briefing panel.
        tutorialEnds = tutorialEnds || (first.method == "TutorialEndClick" && first.target &&
                                        first.target->getComponent<TutorialScript>() && second.method == "StartBtnClick" &&
                                        second.target.get() == briefing);
    });
    EXPECT_TRUE(tutorialEnds) << "T4: the tutorial's last button must call TutorialEndClick, then StartBtnClick";
}

TEST_F(GameplayContent, ScriptedRoutesReachTheirTriggers)
{
    // T5: the convoy truck.
    GameObject* truck = child(actors(2, 3), 2);
    auto* mover = truck->getComponent<PathMover>();
    // The first trigger under child 3 is taken as the gate; with none there, the assertion below
    // reports it.
    GameObject* gate = triggers(child(actors(2, 3), 3)).empty() ? nullptr : triggers(child(actors(2, 3), 3)).front();
    ASSERT_TRUE(mover && gate) << "T5 RESCUE 3: the truck's mover or the gate trigger is missing";
    // The delay is read from the mover's written JSON form, so the field must keep the name
    // startDelay there.
    const nlohmann::json fields = eng::JsonWriter().write(*mover);
    ASSERT_TRUE(fields.contains("startDelay")) << "T5 RESCUE 3: the truck's mover has no start delay";
    EXPECT_FLOAT_EQ(fields["startDelay"].get<float>(), 75.0f) << "T5 RESCUE 3: the truck must wait 75 s";
    std::vector<Vec3> path = routeOf(*mover);
    // The path starts at its first waypoint, so the truck's own position is put in front to count
    // the stretch it drives to get there.
    path.insert(path.begin(), truck->transform().position());
    // A route that misses the gate gives -1 and fails here as well, so one check covers both a
    // gate that is too near and one that is not reached.
    EXPECT_GE(lengthUntil(path, boxOf(*gate)), 10.0f) << "T5 RESCUE 3: the truck reaches the gate trigger within 10 m";

    // T6: the intro cameras of RESCUE 0, 1 and 4 frame the hostages, in the right half of the view: the
    // briefing panel covers the left 45 %.
    for (int l : {0, 1, 4}) {
        auto* cam = rec(2).LevelCamera[size_t(l)]->getComponent<eng::Camera>();
        ASSERT_NE(cam, nullptr) << "T6 " << level(2, l) << ": LevelCamera has no Camera";
        for (GameObject* h : fleshCharacters(actors(2, l))) {
            // The aim is 0.8 m above the hostage's origin. The size sets a 16:9 view, and the
            // result is given as fractions of it.
            const Vec3 v = cam->worldToViewportPoint(h->transform().position() + Vec3(0, 0.8f, 0), {1280, 720});
            // A positive z means in front of the camera. At a width of 1280 the panel ends at
            // pixel 576 and the check begins at 640, which leaves 64 pixels between them.
            EXPECT_TRUE(v.z > 0 && v.x > 0.5f && v.x < 1 && v.y > 0 && v.y < 1)
                << "T6 " << level(2, l) << ": the intro camera shows " << h->name() << " at (" << v.x << ", " << v.y
                << "), not right of the briefing";
        }
    }

    // T7: every scripted mover's route passes through its escape trigger; COVERT routes end inside it.
    struct Escape {
        // The mission and level as numbered elsewhere, and the name of the trigger inside that
        // level's actor container.
        int m, l;
        const char* trigger;
    };
    for (const Escape& e : {Escape{2, 2, "fail"}, Escape{3, 0, "BoatGangway"}, Escape{3, 1, "CarDoor"},
                            Escape{3, 2, "VanDoor"}, Escape{3, 3, "CarDoor"}, Escape{3, 4, "BoatGangway"}}) {
        GameObject* a = actors(e.m, e.l);
        GameObject* t = named(a, e.trigger);
        ASSERT_NE(t, nullptr) << "T7 " << level(e.m, e.l) << ": no trigger " << e.trigger;
        const Box box = boxOf(*t);
        // Counted so that a level whose scripted movers have disappeared fails at the end and does
        // not pass with nothing checked.
        int movers = 0;
        visit(*a, [&](GameObject& o) {
            auto* pm = o.getComponent<PathMover>();
            // A mover without a damage receiver is not a target, so its route may go anywhere.
            if (!pm || !o.getComponent<LocalCharacterDamage>()) return;
            ++movers;
            std::vector<Vec3> route = routeOf(*pm);
            // Adds the walk from the starting position to the first waypoint, which may itself
            // cross the trigger.
            route.insert(route.begin(), o.transform().position());
            EXPECT_TRUE(crosses(route, box)) << "T7 " << level(e.m, e.l) << ": " << o.name() << "'s route misses " << e.trigger;
            // RESCUE 2 is exempt: its interrogator has to pass through the trigger but may walk on
            // beyond it.
            if (e.m == 3) {
                EXPECT_TRUE(box.containsXZ(route.back())) << "T7 " << level(e.m, e.l) << ": the route must end inside " << e.trigger;
            }
        });
        EXPECT_GT(movers, 0) << "T7 " << level(e.m, e.l) << ": no scripted mover";
    }
}

} // namespace
