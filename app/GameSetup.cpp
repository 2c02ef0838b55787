#include "app/GameSetup.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "game/controls/ControlsTypes.h"
#include "game/kit/KitTypes.h"
#include "game/menus/Clock.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/armory/ArmoryTypes.h"
#include "game/mission/MissionTypes.h"
#include "game/props/PropTypes.h"
#include "game/settings/DisplaySettings.h"
#include "game/settings/FrameTimeOverlay.h"
#include "game/settings/SettingsTypes.h"
#include "game/weapons/WeaponModels.h"
#include "game/weapons/WeaponTypes.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

#include <iostream>

void registerAllTypes(eng::TypeRegistry& types)
{
    eng::registerPhysicsTypes(types);
    eng::registerAnimationTypes(types);
    eng::registerAudioTypes(types);
    eng::registerUITypes(types);
    eng::registerGraphicsTypes(types);
    registerKitTypes(types);
    registerControlsTypes(types);
    registerPropTypes(types);
    registerWeaponTypes(types);
    registerMissionTypes(types);
    registerMenuTypes(types);
    registerArmoryTypes(types);
    registerSettingsTypes(types);
}

void resetGameStatics()
{
    // The statics are the process's, not a game's: any registry knows them all.
    eng::TypeRegistry types;
    registerAllTypes(types);
    types.resetStatics();
}

Game::Game(GameOptions options)
{
    registerAllTypes(types_);
    engine_ = std::make_unique<eng::Engine>(types_, options.seed);
    eng::Engine& e = *engine_;
    std::filesystem::path content = options.contentRoot.empty() ? eng::ContentLibrary::defaultRoot()
                                                                : options.contentRoot;

    // Frame order: input first so every later step sees this frame's presses.
    auto& input = e.emplaceSystem<eng::Input>(e.time());
    eng::ContentErrors inputMapErrors = loadInputMap(input, content);
    e.emplaceSystem<eng::VirtualInput>(e.time(), &input);
    e.emplaceSystem<eng::Platform>(e);
    e.emplaceSystem<Clock>();  // the wall clock of the calendar and event timers; scripts can pin it
    e.emplaceSystem<eng::UISystem>(e);
    e.emplaceSystem<AdService>(options.testAds ? AdMode::Test : AdMode::None);

    // The save data, and the analytics log beside it.
    const bool given = !options.prefsPath.empty();
    std::string prefsPath = options.prefsPath;
    if (!given) {
        std::string error;
        prefsPath = eng::DataFolder::prefsFile(&error).string();
        if (!error.empty()) std::cerr << "tessmoor: " << error << "\n";
    }
    const bool memory = prefsPath == ":memory:";
    std::filesystem::path analyticsFile;
    if (options.writeAnalytics && !memory) analyticsFile = std::filesystem::path(prefsPath).parent_path() / "events.jsonl";
    e.emplaceSystem<AnalyticsService>(analyticsFile);
    auto& library = e.emplaceSystem<eng::ContentLibrary>(content);
    library.reportBroken(inputMapErrors);
    e.emplaceSystem<eng::GraphicsAssets>(content);
    e.emplaceSystem<eng::PhysicsWorld>(e);
    e.emplaceSystem<eng::AnimationSystem>(e, content);
    e.emplaceSystem<eng::AudioSystem>(e, content, std::move(options.audioBackend));

    auto& prefs = e.emplaceSystem<eng::PrefsSystem>(e.time());
    eng::PrefStore& store = prefs.store();
    if (!store.Open(prefsPath, given ? eng::PrefAccess::Given : eng::PrefAccess::Own)) {
        // The data folder's own store falls back to memory with the store's notice; a store held
        // by another game, or a file the player named that cannot be one, stops the game.
        if (store.Problem() == eng::PrefOpenProblem::InUse || given) startProblem_ = store.Notice();
    }

    // The player's display settings, whichever scene the game opens with.
    DisplaySettings::applyStored(store, e.system<eng::Platform>()->quality());

    FrameTimeOverlay::create(e);

    // Meshes and clips the rifles are built from, for the mission scene and the gun screen.
    WeaponModels::registerAssets(e);
    eng::registerSceneFiles(e, kBuildList);
}

eng::ContentErrors Game::loadInputMap(eng::Input& input, const std::filesystem::path& content)
{
    // Read as any content file (limits, paths inside the folder); checked aside so that its
    // problems can stop the game, then handed to the input system.
    eng::ContentLibrary files(content);
    const auto doc = files.load(kInputMapFile);
    eng::ContentErrors errors;
    for (const eng::ContentError& error : doc->readErrors) errors.add(error);
    std::vector<std::string> problems;
    if (doc->ok && !eng::InputMap().parse(doc->text, kInputMapFile, problems))
        for (const std::string& p : problems) errors.addMessage(kInputMapFile, p);
    errors.locate(kInputMapFile, doc->text);
    if (errors.empty()) input.loadMapText(doc->text, kInputMapFile);
    else errors.logAll();
    return errors;
}

Game::~Game()
{
    // The flush comes before the members are destroyed, while the systems still exist.
    if (engine_) engine_->flush();
}

// The accessors dereference the lookup directly, relying on the constructor having added these
// systems.
eng::PrefStore& Game::prefs() { return engine_->system<eng::PrefsSystem>()->store(); }
AdService& Game::ads() { return *engine_->system<AdService>(); }
AnalyticsService& Game::analytics() { return *engine_->system<AnalyticsService>(); }

bool Game::loadScene(const std::string& name)
{
    if (!engine_->scenes().load(name)) return false;
    engine_->tick(0.0);
    return contentProblem().empty();
}

std::string Game::contentProblem() const
{
    const auto* library = engine_->system<eng::ContentLibrary>();
    return library && library->hasBrokenContent() ? library->brokenContentReport() : std::string();
}
