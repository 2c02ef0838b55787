#pragma once
// A headless fixture for the player's weapons: the kit's player rig with the
// real weapon holder (WeaponModels: empty hands, backup pistol, six rifles, a
// grenade), stand-ins for the mission classes that record the reports, the
// impact effects, a floor, and builders for targets, walls and water.
//
//   WeaponRig rig;                 // built, started, 2.5 s into the level
//   rig.fit(3);                    // magazine grade 3 via the rifle fitting
//   rig.drawRifle(1);              // GunLoadOkClick and wait for the fire lock
//   rig.aimAt(rig.headOf(target));
//   rig.shoot();
#include "app/GameSetup.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/controls/ControlsTypes.h"
#include "game/controls/InputControl.h"
#include "game/controls/PlayerRigFactory.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/CharacterFactory.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/GunSway.h"
#include "game/kit/Ironsights.h"
#include "game/kit/KitTypes.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/kit/WeaponEffects.h"
#include "game/kit/WeaponPickup.h"
#include "game/kit/WeaponPivot.h"
#include "game/progress/ProgressKeys.h"
#include "game/props/PropTypes.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/RifleCatalogue.h"
#include "game/weapons/RifleFitting.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponModels.h"
#include "game/weapons/WeaponTypes.h"

#include <cmath>
#include <functional>
#include <string>

namespace weapontest {

// Records the mission reports the weapon makes.
class RigGameplay : public KitGameplay {
    TM_COMPONENT(RigGameplay, KitGameplay)
public:
    int headShots = 0;
    int bodyShots = 0;
    int completed = 0;

    void ShowGameComplete() override { ++completed; }
    void ShowGameOver() override {}
    void GameOverForHostage() override {}
    void aliveTextFunc() override {}
    void aliveTextPlayer() override {}
    void DamageIncrease() override {}
    void headShotcall() override
    {
        ++headShots;
        isDie = false;  // as the mission does
    }
    void BodyShotcall() override { ++bodyShots; }
};

class RigSceneManager : public KitSceneManager {
    TM_COMPONENT(RigSceneManager, KitSceneManager)
public:
    int missionAlerts = 0;
    int eventAlerts = 0;
    bool eventLevel = false;

    void ListionrangeEvnt() override { ++eventAlerts; }
    void ListionrangeMission() override { ++missionAlerts; }
    bool isEventLevel() const override { return eventLevel; }
};

inline void resetSharedState()
{
    resetGameStatics();
    KitGameplay::enemycount = 99;  // no test ends the mission unless it says so
}

class WeaponRig {
public:
    // With pastLevelStart false the rig stops after its first frame, inside the
    // level's first 2 s.
    explicit WeaponRig(int mission = 1, bool pastLevelStart = true) : engine(withTypes(types), 4242)
    {
        resetSharedState();
        const auto content = eng::GraphicsAssets::defaultContentRoot();
        physics = &engine.emplaceSystem<eng::PhysicsWorld>(engine);
        engine.emplaceSystem<eng::AnimationSystem>(engine, content);
        engine.emplaceSystem<eng::AudioSystem>(engine, content);
        prefs = &engine.emplaceSystem<eng::PrefsSystem>(engine.time());
        input = &engine.emplaceSystem<eng::Input>(engine.time());
        engine.emplaceSystem<eng::VirtualInput>(engine.time(), input);
        WeaponModels::registerAssets(engine);

        eng::Scene& s = engine.activeScene();
        eng::GameObject& director = s.createObject("Director");
        manager = &director.addComponent<RigSceneManager>();
        manager->mission = mission;
        gameplay = &director.addComponent<RigGameplay>();
        eng::GameObject& floor = s.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<eng::BoxCollider>().setSize({200, 1, 200});

        eng::GameObject& warning = s.createObject("WarningText");
        eng::GameObject& panel = s.createObject("Panel", &warning.transform());
        warningLabel = &panel.addComponent<eng::Text>();
        panel.setActive(false);

        PlayerRigOptions o;
        rig = buildPlayerRig(s, o);
        holder = WeaponModels::build(s, *rig.weaponHolder, *rig.player, *rig.camera);
        playerWeapn = holder.weapons;

        // The fixture drives the walker's flags and the control fields itself and
        // keeps the aim steady.
        walker().setEnabled(false);
        controls().setEnabled(false);
        rig.weaponHolder->transform().parent()->gameObject().getComponent<GunSway>()->setEnabled(false);
        rig.weaponHolder->transform().parent()->gameObject().getComponent<WeaponPivot>()->setEnabled(false);

        engine.runFrames(1);
        // Past the first 2 s of the level, when buttons and timed draws start to count.
        if (pastLevelStart) engine.runSeconds(2.5);
    }
    ~WeaponRig() { resetSharedState(); }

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
        registerWeaponTypes(r);
        r.add<RigGameplay>();
        r.add<RigSceneManager>();
        return r;
    }

    // --- Parts ---------------------------------------------------------------
    PlayerWeapons& inventory() const { return *holder.weapons; }
    WeaponBehavior& weapon(int index) const { return *inventory().behaviourAt(index); }
    WeaponBehavior& rifle(int n) const { return weapon(RifleCatalogue::weaponIndex(n)); }
    WeaponBehavior* current() const { return inventory().CurrentWeaponBehaviorComponent.get(); }
    FPSPlayer& fps() const { return *rig.player->getComponent<FPSPlayer>(); }
    InputControl& controls() const { return *rig.player->getComponent<InputControl>(); }
    FPSRigidBodyWalker& walker() const { return *rig.player->getComponent<FPSRigidBodyWalker>(); }
    Ironsights& sights() const { return *rig.player->getComponent<Ironsights>(); }
    SmoothMouseLook& look() const { return *rig.camera->getComponent<SmoothMouseLook>(); }
    eng::PrefStore& store() const { return prefs->store(); }
    float now() const { return engine.time().time(); }

    // --- Time ----------------------------------------------------------------
    void frames(int n = 1) { engine.runFrames(n); }
    void seconds(double s) { engine.runSeconds(s); }
    // Runs frames until the condition holds; false if it did not within the limit.
    bool runUntil(const std::function<bool()>& done, double limit = 10.0)
    {
        const float until = engine.time().unscaledTime() + float(limit);
        while (!done()) {
            if (engine.time().unscaledTime() > until) return false;
            engine.runFrames(1);
        }
        return true;
    }

    // --- Mission set-up --------------------------------------------------------
    // The rifle fitting with the given grades stored as the upgrades.
    void fit(int magazine, int scope = 0, int muzzle = 0, int grip = 0, int gun = 1)
    {
        Keys::TotalMegUnlock.set(store(), magazine);
        Keys::TotalScopesUnlock.set(store(), scope);
        Keys::TotalSuppresrUnlock.set(store(), muzzle);
        Keys::TotalGripesUnlock.set(store(), grip);
        Keys::GunSelected.set(store(), gun);
        RifleFitting::Upgrades(fields(), store());
    }
    RifleFitting::Fields fields()
    {
        return {playerWeapn, holder.GunModels, zoomSlider, zoomLabel, manager->scopeNo, fitted};
    }
    // The briefing's start button: draws rifle GunSelected and waits until it may fire.
    bool drawRifle(int n = 1)
    {
        Keys::GunSelected.set(store(), n);
        inventory().GunLoadOkClick();
        return runUntil([&] {
            return current() == &rifle(n) && fps().CanFire && !inventory().switching &&
                   !rifle(n).isRoutineRunning("InitialReady");
        });
    }

    // --- Aim and fire ----------------------------------------------------------
    eng::Vec3 eye() const { return rig.camera->transform().position(); }
    void aimAt(const eng::Vec3& point)
    {
        const eng::Vec3 d = point - eye();
        const float yaw = std::atan2(d.x, d.z) * eng::kRad2Deg;
        const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * eng::kRad2Deg;
        look().setLook(yaw, pitch);
        frames(2);
    }
    // One frame with a button field set (press fields last one frame).
    void press(bool InputControl::*button)
    {
        controls().*button = true;
        frames(1);
        controls().*button = false;
    }
    // One press of the fire button.
    void shoot()
    {
        controls().fireHold = true;
        frames(1);
        controls().fireHold = false;
        frames(1);
    }
    void zoom(bool on)
    {
        controls().zoomHold = on;
        frames(2);
    }

    // --- Targets and props -------------------------------------------------------
    // A soldier that neither sees, hears nor shoots back.
    eng::GameObject& target(const std::string& name, const eng::Vec3& at, float hitPoints = 100.0f,
                            const std::string& tag = "Untagged")
    {
        SoldierOptions o;
        o.name = name;
        o.tag = tag;
        o.position = at;
        o.yaw = 180.0f;
        o.hitPoints = hitPoints;
        o.armed = false;
        eng::GameObject& s = buildSoldier(engine.activeScene(), o);
        AI& ai = *s.getComponent<AI>();
        ai.sightRange = 0.0f;
        ai.listenRange = 0.0f;
        // Built into a live scene the body parts woke before their owner had a
        // brain; a loaded scene links them in its own order.
        for (LocationDamage* part : s.getComponentsInChildren<LocationDamage>(true)) {
            part->AIComponent = &ai;
            part->CharacterDamageComponent = s.getComponent<CharacterDamage>();
        }
        return s;
    }
    static eng::Vec3 headOf(const eng::GameObject& soldier)
    {
        return soldier.transform().position() + eng::Vec3(0, 1.75f, 0);
    }
    static eng::Vec3 chestOf(const eng::GameObject& soldier)
    {
        return soldier.transform().position() + eng::Vec3(0, 1.3f, 0);
    }
    static float health(const eng::GameObject& soldier) { return soldier.getComponent<CharacterDamage>()->hitPoints; }

    eng::GameObject& box(const std::string& name, const eng::Vec3& center, const eng::Vec3& size, int layer = 0,
                         const std::string& tag = "Untagged")
    {
        eng::GameObject& go = engine.activeScene().createObject(name);
        go.setLayer(layer);
        go.setTag(tag);
        go.transform().setPosition(center);
        go.addComponent<eng::BoxCollider>().setSize(size);
        return go;
    }

    eng::TypeRegistry types;
    eng::Engine engine;
    eng::PhysicsWorld* physics = nullptr;
    eng::PrefsSystem* prefs = nullptr;
    eng::Input* input = nullptr;
    RigSceneManager* manager = nullptr;
    RigGameplay* gameplay = nullptr;
    eng::Text* warningLabel = nullptr;
    PlayerRig rig;
    WeaponHolderBuild holder;

    // SceneManagetScript's fitting fields.
    eng::Ref<PlayerWeapons> playerWeapn;
    eng::Ref<eng::Slider> zoomSlider;
    eng::Ref<eng::Text> zoomLabel;
    eng::Ref<WeaponBehavior> fitted;
};

} // namespace weapontest
