// Physics query and step costs in a level-sized scene: single ray casts
// against 1,000 colliders, a frame's worth of sight tests for 200
// characters, a fixed step with moving characters and a few bodies, and the
// realistic bullet's flight (its step and segment cast per physics step).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/BulletFlights.h"
#include "game/weapons/RifleCatalogue.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kCharacterLayer = 13;

eng::TypeRegistry& types()
{
    static eng::TypeRegistry t = [] {
        eng::TypeRegistry r;
        eng::registerPhysicsTypes(r);
        return r;
    }();
    return t;
}

// A village: ground, walls and houses, props, trees and standing characters,
// `colliders` in all, spread so that the density stays that of 1,000
// colliders on 300 m x 300 m.
class Village {
public:
    explicit Village(int colliders, int bodies = 0)
        : engine(types()), physics(engine.emplaceSystem<eng::PhysicsWorld>(engine)), rng(7)
    {
        half = 150.0f * std::sqrt(colliders / 1000.0f);
        std::uniform_real_distribution<float> pos(-half, half), unit(0, 1);
        addBox("Ground", {0, -0.5f, 0}, {2 * half, 1, 2 * half}, 0);
        int characters = colliders / 5;
        int walls = colliders * 2 / 5;
        int props = colliders / 4;
        int trees = colliders - 1 - characters - walls - props;
        for (int i = 0; i < walls; ++i) {
            eng::Vec3 size(1 + 9 * unit(rng), 2 + 4 * unit(rng), 0.3f + 8 * unit(rng));
            auto& c = addBox("Wall", {pos(rng), size.y * 0.5f, pos(rng)}, size, 0);
            c.transform().setEulerAngles({0, 360 * unit(rng), 0});
        }
        for (int i = 0; i < props; ++i) {
            eng::Vec3 p(pos(rng), 0.4f, pos(rng));
            if (i % 2) {
                addBox("Crate", p, eng::Vec3(0.8f), 1);
            } else {
                auto& go = engine.activeScene().createObject("Barrel");
                go.transform().setPosition(p);
                go.addComponent<eng::SphereCollider>().setRadius(0.4f);
            }
        }
        for (int i = 0; i < trees; ++i) {
            auto& go = engine.activeScene().createObject("Tree");
            go.transform().setPosition({pos(rng), 4, pos(rng)});
            auto& cap = go.addComponent<eng::CapsuleCollider>();
            cap.setRadius(0.4f);
            cap.setHeight(8);
        }
        for (int i = 0; i < characters; ++i) {
            auto& go = engine.activeScene().createObject("Soldier");
            go.setLayer(kCharacterLayer);
            go.transform().setPosition({pos(rng), 0.9f, pos(rng)});
            go.addComponent<eng::CapsuleCollider>().setHeight(1.8f);
            soldiers.push_back(&go);
        }
        for (int i = 0; i < bodies; ++i) {
            auto& go = engine.activeScene().createObject("Shell");
            go.transform().setPosition({pos(rng), 1 + 5 * unit(rng), pos(rng)});
            go.addComponent<eng::BoxCollider>().setSize({0.3f, 0.3f, 0.6f});
            go.addComponent<eng::Rigidbody>();
        }
        engine.runFrames(2);
    }

    eng::BoxCollider& addBox(const char* name, const eng::Vec3& p, const eng::Vec3& size, int layer)
    {
        auto& go = engine.activeScene().createObject(name);
        go.setLayer(layer);
        go.transform().setPosition(p);
        auto& c = go.addComponent<eng::BoxCollider>();
        c.setSize(size);
        return c;
    }

    eng::Engine engine;
    eng::PhysicsWorld& physics;
    std::mt19937 rng;
    float half = 150.0f;
    std::vector<eng::GameObject*> soldiers;
};

struct Ray {
    eng::Vec3 origin, direction;
};

// Shots as a sniper takes them: from a raised position at a character, at
// a random spot in the village or (one in ten) over the roofs. They stay in
// the middle 300 m x 300 m whatever the village's size, so that larger
// villages show how the cost grows with the collider count alone.
std::vector<Ray> shots(Village& v, int count)
{
    std::uniform_real_distribution<float> pos(-150.0f, 150.0f), unit(0, 1);
    std::vector<eng::GameObject*> near;
    for (eng::GameObject* s : v.soldiers)
        if (std::abs(s->transform().position().x) < 150 && std::abs(s->transform().position().z) < 150) near.push_back(s);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        eng::Vec3 from(pos(v.rng), 2 + 20 * unit(v.rng), pos(v.rng));
        eng::Vec3 to;
        if (i % 10 == 0) to = {pos(v.rng), 60, pos(v.rng)};
        else if (i % 2) to = near[size_t(i) % near.size()]->transform().position();
        else to = {pos(v.rng), 0.5f + 2 * unit(v.rng), pos(v.rng)};
        rays.push_back({from, glm::normalize(to - from)});
    }
    return rays;
}

void RaycastAgainstColliders(benchmark::State& state)
{
    Village village(int(state.range(0)));
    const std::vector<Ray> rays = shots(village, 10000);
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            auto hit = village.physics.raycast(r.origin, r.direction, 1000.0f);
            hits += hit ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["s_per_cast"] = benchmark::Counter(
        double(rays.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = double(hits) / double(rays.size() * state.iterations());
}
BENCHMARK(RaycastAgainstColliders)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Every character looks for the player each frame: one line test from its
// eyes to the player's head, through walls, props and other characters. With
// moving characters each one steps before it looks, as its update would.
void SightTestsPerFrame(benchmark::State& state)
{
    const bool moving = state.range(0) != 0;
    Village village(1000);
    const eng::Vec3 player(0, 1.6f, 0);
    eng::LayerMask sight{eng::PhysicsWorld::kDefaultLayers.bits};
    int seen = 0;
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        for (size_t i = 0; i < village.soldiers.size(); ++i) {
            eng::Transform& t = village.soldiers[i]->transform();
            if (moving) t.setPosition(t.position() + eng::Vec3(std::sin(phase + float(i)), 0, std::cos(phase)) * 0.02f);
            eng::Vec3 eyes = t.position() + eng::Vec3(0, 0.7f, 0);
            auto hit = village.physics.linecast(eyes, player, sight);
            seen += hit ? 0 : 1;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.counters["sight_tests"] = double(village.soldiers.size());
}
BENCHMARK(SightTestsPerFrame)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One fixed step of a mission: 1,000 colliders, the 200 characters moved by
// their transforms, and falling or resting small bodies.
void FixedStep(benchmark::State& state)
{
    Village village(1000, int(state.range(0)));
    float phase = 0;
    for (auto _ : state) {
        phase += 0.02f;
        for (size_t i = 0; i < village.soldiers.size(); ++i) {
            eng::Transform& t = village.soldiers[i]->transform();
            t.setPosition(t.position() + eng::Vec3(std::sin(phase + float(i)), 0, std::cos(phase)) * 0.03f);
        }
        village.physics.fixedStep();
    }
}
BENCHMARK(FixedStep)->ArgName("bodies")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// One physics step of a flying bullet: the flight step and the cast of the
// segment it covered, through the village. Bullets leave from the sniper's
// shots at the rifle's speed, and one that lands or is spent starts again.
void BulletFlightStep(benchmark::State& state)
{
    Village village(1000);
    const std::vector<Ray> rays = shots(village, 512);
    const BallisticProfile profile = Ballistics::profile(RifleCatalogue::rifle(3), 0, 0);
    const float dt = village.engine.time().fixedDeltaTime();
    std::vector<BulletFlights::Flight> flights(rays.size());
    auto relaunch = [&](size_t i) {
        BulletFlights::Flight& f = flights[i];
        f.state = Ballistics::launch(rays[i].origin, rays[i].direction, profile);
        f.profile = profile;
        f.wind = {3, 0, 1};
        f.range = 600.0f;
        f.mask = eng::PhysicsWorld::kDefaultLayers;
        f.path.clear();
    };
    for (size_t i = 0; i < flights.size(); ++i) relaunch(i);
    int hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < flights.size(); ++i) {
            std::optional<eng::RaycastHit> hit;
            if (!BulletFlights::advance(flights[i], &village.physics, dt, hit)) {
                hits += hit ? 1 : 0;
                relaunch(i);
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["s_per_bullet_step"] = benchmark::Counter(
        double(flights.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BulletFlightStep)->Unit(benchmark::kMicrosecond);

} // namespace
