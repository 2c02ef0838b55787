// The per-frame cost of the kit's characters: 25 to 400 soldiers with their
// brains, guns, animators and hit zones in a walled level with the player,
// headless. "Patrol": they all walk their routes and look out for the player;
// "Posted": as in the missions, some walk and most stand guard at their posts;
// "Alerted": every one knows the player is there (the mission's alert) and
// fights back.
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UITypes.h"
#include "game/controls/ControlsTypes.h"
#include "game/controls/PlayerRigFactory.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterFactory.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitTypes.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/WaypointGroup.h"
#include "game/kit/WeaponEffects.h"
#include "game/props/PropTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// The mission's set-up as the kit sees it: the list of enemies, no alerts.
class BenchSceneManager : public KitSceneManager {
    TM_COMPONENT(BenchSceneManager, KitSceneManager)
public:
    void ListionrangeEvnt() override {}
    void ListionrangeMission() override {}
    bool isEventLevel() const override { return false; }
};

eng::TypeRegistry& types()
{
    static eng::TypeRegistry t = [] {
        eng::TypeRegistry r;
        eng::registerPhysicsTypes(r);
        eng::registerGraphicsTypes(r);
        eng::registerAnimationTypes(r);
        eng::registerAudioTypes(r);
        eng::registerUITypes(r);
        registerKitTypes(r);
        registerControlsTypes(r);
        registerPropTypes(r);
        r.add<BenchSceneManager>();
        return r;
    }();
    return t;
}

enum class Watch { Patrol, Posted, Alerted };

class Level {
public:
    Level(int characters, Watch watch) : engine(types(), 99)
    {
        engine.emplaceSystem<eng::PhysicsWorld>(engine);
        // The characters' animators pose their bones, as in the game.
        engine.emplaceSystem<eng::AnimationSystem>(engine, eng::GraphicsAssets::defaultContentRoot());
        auto& input = engine.emplaceSystem<eng::Input>(engine.time());
        engine.emplaceSystem<eng::VirtualInput>(engine.time(), &input);
        eng::Scene& scene = engine.activeScene();
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> pos(-60.0f, 60.0f), unit(0.0f, 1.0f);

        auto& manager = scene.createObject("Director").addComponent<BenchSceneManager>();
        scene.createObject("Effects").addComponent<WeaponEffects>();
        box(scene, {0, -0.5f, 0}, {200, 1, 200});
        for (int i = 0; i < 40; ++i)
            box(scene, {pos(rng), 1.5f, pos(rng)}, {1 + 8 * unit(rng), 3, 0.4f + 6 * unit(rng)});
        // The player on a tower at the edge, as in the missions.
        box(scene, {0, 4.5f, -80}, {4, 1, 4});
        PlayerRigOptions po;
        po.position = {0, 5, -80};
        buildPlayerRig(scene, po);

        for (int i = 0; i < characters; ++i) {
            SoldierOptions so;
            so.name = "Guards";
            so.position = {pos(rng), 0, pos(rng)};
            so.yaw = 360.0f * unit(rng);
            eng::GameObject& s = buildSoldier(scene, so);
            manager.LevelEnemies.emplace_back(&s);
            eng::GameObject& route = scene.createObject("Route");
            for (int k = 0; k < 4; ++k)
                scene.createObject("Point", &route.transform())
                    .transform()
                    .setPosition(so.position + eng::Vec3(8 * std::cos(k * 1.57f), 0, 8 * std::sin(k * 1.57f)));
            AI& ai = *s.getComponent<AI>();
            // Posted: one in three walks a route, the others hold their posts.
            if (watch != Watch::Posted || i % 3 == 0) ai.waypointGroup = &route.addComponent<WaypointGroup>();
            if (watch == Watch::Alerted) {
                ai.shootRange = ai.attackRange = 300.0f;
                ai.huntPlayer = true;
            }
        }
        engine.runFrames(30);
    }

    static void box(eng::Scene& scene, const eng::Vec3& at, const eng::Vec3& size)
    {
        eng::GameObject& go = scene.createObject("Wall");
        go.transform().setPosition(at);
        go.addComponent<eng::BoxCollider>().setSize(size);
    }

    eng::Engine engine;
};

void characters(benchmark::State& state, Watch watch)
{
    Level level(static_cast<int>(state.range(0)), watch);
    auto* player = level.engine.findObjectOfType<FPSPlayer>();
    for (auto _ : state) {
        player->hitPoints = 100.0f;  // the fight goes on for as long as it is measured
        level.engine.tick(1.0 / 60.0);
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
    // The frame's cost shared out: flat from 25 to 400 when costs grow linearly.
    state.counters["s_per_character"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel("per frame");
}

void BM_CharactersPatrol(benchmark::State& state) { characters(state, Watch::Patrol); }
void BM_CharactersPosted(benchmark::State& state) { characters(state, Watch::Posted); }
void BM_CharactersAlerted(benchmark::State& state) { characters(state, Watch::Alerted); }

BENCHMARK(BM_CharactersPatrol)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharactersPosted)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharactersAlerted)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
