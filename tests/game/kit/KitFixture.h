#pragma once
// A headless mission-like scene for the kit: physics, input, prefs, stand-ins
// for the mission classes that record the hooks the kit calls, and builders
// for the player, soldiers, walls and a weapon.
#include "app/GameSetup.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/controls/ControlsTypes.h"
#include "game/controls/PlayerRigFactory.h"
#include "game/kit/CharacterFactory.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitTypes.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/MissionHooks.h"
#include "game/props/PropTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kittest {

// Appends the name of each recorded hook to calls in order of arrival, so a test can check
// sequence and repeats as well as presence. The three ending hooks set both isgameover and
// isGameComplete, so those flags say that the mission ended and the recorded name says how.
class FakeGameplay : public KitGameplay {
    TM_COMPONENT(FakeGameplay, KitGameplay)
public:
    std::vector<std::string> calls;
    std::function<void()> onAliveText;  // lets a test look at the scene mid-death
    // addMission() leaves this unset; a test that wants health text assigns a label here, and
    // healthTextLabel() hands it to the kit.
    eng::Ref<eng::Text> healthLabel;

    void ShowGameComplete() override { note("ShowGameComplete"); isgameover = isGameComplete = true; }
    void ShowGameOver() override { note("ShowGameOver"); isgameover = isGameComplete = true; }
    void GameOverForHostage() override { note("GameOverForHostage"); isgameover = isGameComplete = true; }
    void aliveTextFunc() override
    {
        // Noted before the callback runs, so called("aliveTextFunc") is already true inside
        // onAliveText. The check on the next line is needed because calling an empty std::function
        // throws.
        note("aliveTextFunc");
        if (onAliveText) onAliveText();
    }
    void aliveTextPlayer() override { note("aliveTextPlayer"); }
    void DamageIncrease() override { note("DamageIncrease"); }
    eng::Text* healthTextLabel() const override { return healthLabel.get(); }

    bool called(const std::string& name) const
    {
        for (const auto& c : calls)
            if (c == name) return true;
        return false;
    }

private:
    void note(const char* what) { calls.emplace_back(what); }
};

// Counts the two alerts separately, so a test can tell which one was raised. The answer to
// isEventLevel() comes from eventLevel, which a test sets before the code that asks for it runs.
class FakeSceneManager : public KitSceneManager {
    TM_COMPONENT(FakeSceneManager, KitSceneManager)
public:
    int missionAlerts = 0;
    int eventAlerts = 0;
    bool eventLevel = false;
    void ListionrangeEvnt() override { ++eventAlerts; }
    void ListionrangeMission() override { ++missionAlerts; }
    bool isEventLevel() const override { return eventLevel; }
};

class FakePlayerWeapons : public KitPlayerWeapons {
    TM_COMPONENT(FakePlayerWeapons, KitPlayerWeapons)
public:
    int lowered = 0;
    // Stays -1 until a weapon is selected, which keeps "nothing chosen" apart from weapon 0. A
    // later selection overwrites an earlier one.
    int selected = -1;
    void UnarmedCallOnComplete() override { ++lowered; }
    // These four overrides leave no trace, so a test cannot learn from this class whether they
    // were called.
    void knifeAfterDie() override {}
    void GiveAllWeaponsAndAmmo() override {}
    void DropWeapon(int) override {}
    void UpdateTotalWeapons() override {}
    void StartSelectWeapon(int weapon) override { selected = weapon; }
};

class TestWeapon : public KitWeapon {
    TM_COMPONENT(TestWeapon, KitWeapon)
public:
    // Answers true whatever state the weapon is in, so no ammunition has to be set up for this
    // check.
    bool CheckForReload() override { return true; }
};

// Statics outlive the fixture. Resetting them in the constructor guards against what ran before,
// and resetting them in the destructor keeps this test's values from the next one.
inline void resetMissionState() { resetGameStatics(); }

class KitFixture : public ::testing::Test {
protected:
    KitFixture() : engine(withTypes(types), 1234)
    {
        physics = &engine.emplaceSystem<eng::PhysicsWorld>(engine);
        // Must come before the virtual input, which is handed this pointer.
        input = &engine.emplaceSystem<eng::Input>(engine.time());
        virtualInput = &engine.emplaceSystem<eng::VirtualInput>(engine.time(), input);
        prefs = &engine.emplaceSystem<eng::PrefsSystem>(engine.time());
        resetMissionState();
        // The box is 1 high and centred at y = -0.5, so its top face lies at -0.5 + 0.5 = 0 and a
        // character placed at y = 0 stands on it. It reaches 300 from the origin along x and z.
        ground = &wall({0, -0.5f, 0}, {600, 1, 600});
    }
    ~KitFixture() override { resetMissionState(); }

    // Static because it runs in the constructor's initializer list, before the engine member
    // exists. It returns the registry it was given so that the call can stand directly as the
    // engine's argument.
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
        r.add<FakeGameplay>();
        r.add<FakeSceneManager>();
        r.add<FakePlayerWeapons>();
        r.add<TestWeapon>();
        return r;
    }

    eng::Scene& scene() { return engine.activeScene(); }

    // The mission's director object with its stand-ins.
    void addMission(int mission, int levelNo = 0)
    {
        eng::GameObject& director = scene().createObject("Director");
        manager = &director.addComponent<FakeSceneManager>();
        manager->mission = mission;
        manager->levelNo = levelNo;
        gameplay = &director.addComponent<FakeGameplay>();
        weapons = &scene().createObject("Weapons").addComponent<FakePlayerWeapons>();
    }

    eng::GameObject& wall(const eng::Vec3& center, const eng::Vec3& size)
    {
        eng::GameObject& go = scene().createObject("Wall");
        go.transform().setPosition(center);
        go.addComponent<eng::BoxCollider>().setSize(size);
        return go;
    }

    eng::GameObject& soldier(const std::string& name, const eng::Vec3& at, float yaw = 0.0f,
                             const std::string& tag = "Untagged")
    {
        SoldierOptions o;
        o.name = name;
        o.tag = tag;
        o.position = at;
        o.yaw = yaw;
        return buildSoldier(scene(), o);
    }

    // The rig is kept by value in the fixture and returned by reference, so a second call
    // overwrites it and references from the first call then show the new rig.
    PlayerRig& player(const eng::Vec3& at, float yaw = 0.0f)
    {
        PlayerRigOptions o;
        o.position = at;
        o.yaw = yaw;
        rig = buildPlayerRig(scene(), o);
        return rig;
    }

    // A rifle in the player's holder, made current.
    TestWeapon& rifle()
    {
        eng::GameObject& go = scene().createObject("Rifle", &rig.weaponHolder->transform());
        auto& w = go.addComponent<TestWeapon>();
        // The weapon is made current by direct assignment, so no weapon selection runs and
        // FakePlayerWeapons::selected does not change.
        rig.player->getComponent<FPSPlayer>()->WeaponBehaviorComponent = &w;
        return w;
    }

    float now() const { return engine.time().time(); }
    void run(double seconds) { engine.runSeconds(seconds); }

    // Declared before engine on purpose: members are built in declaration order and destroyed in
    // reverse, so the registry is ready when the engine receives it and outlives the engine.
    eng::TypeRegistry types;
    eng::Engine engine;
    eng::PhysicsWorld* physics = nullptr;
    eng::Input* input = nullptr;
    eng::VirtualInput* virtualInput = nullptr;
    eng::PrefsSystem* prefs = nullptr;
    FakeSceneManager* manager = nullptr;
    FakeGameplay* gameplay = nullptr;
    FakePlayerWeapons* weapons = nullptr;
    PlayerRig rig;
    eng::GameObject* ground = nullptr;
};

} // namespace kittest
