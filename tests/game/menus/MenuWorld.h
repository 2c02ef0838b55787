/*
 * Builds a complete engine without a window for each test and hands out its services and fixture
 * objects. The constructor first fills the type registry, then creates the engine from it, then
 * adds the systems one by one. Tests change saved data, ads or the clock through the accessors,
 * put objects into the active scene with the helpers, and let time pass with frames() or
 * seconds(). Nothing moves on between those calls, so a test decides exactly when scripts run.
 */
#pragma once
// A headless engine with the services the menu scripts use (save data in
// memory, test-mode ads, analytics in memory, a pinned wall clock, input, UI,
// audio and animation), and shorthands to build fixture objects in code.
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "game/menus/Clock.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/armory/ArmoryTypes.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "game/settings/SettingsTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct MenuWorld {
    // Declared before the engine, so it is destroyed after it. Keep this order, as the engine is
    // constructed from the registry.
    eng::TypeRegistry types;
    std::unique_ptr<eng::Engine> engine;

    // `moreTypes` adds the rest of the game's types for scenes loaded from content.
    explicit MenuWorld(AdMode adMode = AdMode::Test, const std::function<void(eng::TypeRegistry&)>& moreTypes = {})
    {
        eng::registerAnimationTypes(types);
        eng::registerAudioTypes(types);
        eng::registerUITypes(types);
        eng::registerGraphicsTypes(types);
        // The default argument is an empty function, and calling an empty std::function throws,
        // hence the test.
        if (moreTypes) moreTypes(types);
        registerMenuTypes(types);
        registerArmoryTypes(types);
        registerSettingsTypes(types);
        engine = std::make_unique<eng::Engine>(types);
        eng::Engine& e = *engine;
        auto content = eng::ContentLibrary::defaultRoot();
        e.emplaceSystem<eng::Input>(e.time());
        // The override reports a network connection whatever the host machine has, so results do
        // not vary with it.
        e.emplaceSystem<eng::Platform>(e).setReachabilityOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
        e.emplaceSystem<eng::UISystem>(e);
        e.emplaceSystem<AdService>(adMode).Initialize();
        e.emplaceSystem<AnalyticsService>();
        e.emplaceSystem<eng::GraphicsAssets>(content);
        e.emplaceSystem<eng::AnimationSystem>(e, content);
        e.emplaceSystem<eng::AudioSystem>(e, content);
        e.emplaceSystem<eng::PrefsSystem>(e.time());
        // Scripts that ask the Clock get this fixed moment, which keeps results that depend on the
        // date the same on every run.
        e.emplaceSystem<Clock>().pin(Clock::ticksOf(2031, 5, 14, 9, 30, 0));
    }

    // This accessor and those below dereference the system pointer unchecked. That holds because
    // the constructor adds each of these systems.
    eng::PrefStore& prefs() { return engine->system<eng::PrefsSystem>()->store(); }
    Clock& clock() { return *engine->system<Clock>(); }
    AdService& ads() { return *engine->system<AdService>(); }
    AnalyticsService& analytics() { return *engine->system<AnalyticsService>(); }
    eng::Platform& platform() { return *engine->system<eng::Platform>(); }
    eng::Input& input() { return *engine->system<eng::Input>(); }

    // The active flag is set before the caller can add components, so a script added to an
    // inactive object can have its fields filled before it is switched on. The scene owns the
    // object, and callers get only a reference.
    eng::GameObject& object(const std::string& name, eng::GameObject* parent = nullptr, bool active = true)
    {
        auto& o = engine->activeScene().createObject(name, parent ? &parent->transform() : nullptr);
        o.setActive(active);
        return o;
    }
    eng::Text& label(const std::string& name, eng::GameObject* parent = nullptr)
    {
        return object(name, parent).addComponent<eng::Text>();
    }
    // Names count from 0, so objects("Rank", 4) makes Rank0 to Rank3. Unlike object(), these start
    // inactive by default, so one found active later was switched on by the script under test.
    std::vector<eng::Ref<eng::GameObject>> objects(const std::string& prefix, int count, bool active = false,
                                                   eng::GameObject* parent = nullptr)
    {
        std::vector<eng::Ref<eng::GameObject>> out;
        for (int i = 0; i < count; ++i) out.emplace_back(&object(prefix + std::to_string(i), parent, active));
        return out;
    }
    // Counts each object's own flag, whatever its parents' state. Null entries count as inactive.
    static int activeCount(const std::vector<eng::Ref<eng::GameObject>>& list)
    {
        int n = 0;
        for (auto& o : list) n += o && o->activeSelf() ? 1 : 0;
        return n;
    }

    void frames(int n) { engine->runFrames(n); }
    void seconds(double s) { engine->runSeconds(s); }
};
