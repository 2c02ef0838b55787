/*
 * Builds the boot and menu scenes in memory and saves them as JSON, then can load the saved files
 * back and take a picture of each screen. write() uses the engine the constructor made: materials
 * and animations go out first, then each scene is built and passed through writeScene, which
 * counts the writer's errors. preview() is static and shares nothing with that engine; it reads
 * the files on disk, so write() has to run first for the pictures to show the current layout.
 */
#include "MenuGenerator.h"

#include "BootScene.h"
#include "MenuAnimations.h"
#include "MenuMaterials.h"
#include "MenuScene.h"

#include "levelgen/CompactSceneWriter.h"
#include "levelgen/JsonFormat.h"

#include "app/GameSetup.h"
#include "app/WindowedDriver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/core/Scene.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/UISystem.h"
#include "game/kit/KitTypes.h"
#include "game/mission/MissionTypes.h"
#include "game/weapons/WeaponTypes.h"
#include "game/menus/Clock.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/MenuTypes.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

#include <functional>
#include <iostream>

// Both the writing engine and each preview engine take their types from here, so a component type
// added to the menu scenes has one place to be registered.
void MenuGenerator::registerTypes(eng::TypeRegistry& types)
{
    registerAllTypes(types);
    registerKitTypes(types);
    registerWeaponTypes(types);
    registerMissionTypes(types);
    registerMenuTypes(types);
}

// The registry is filled before the engine is built on it. types_ is also declared ahead of
// engine_ in the class, so the engine is destroyed first.
MenuGenerator::MenuGenerator()
{
    registerTypes(types_);
    engine_ = std::make_unique<eng::Engine>(types_);
}

MenuGenerator::~MenuGenerator() = default;

namespace {

// Returns the number of errors the writer collected. The file is written before they are reported,
// so a scene with errors still leaves a JSON file behind; the caller has to look at the count.
int writeScene(const eng::TypeRegistry& types, const eng::Scene& scene, const std::filesystem::path& file)
{
    CompactSceneWriter writer(types);
    const nlohmann::json json = writer.writeScene(scene);
    writeContentFile(file, formatJson(json));
    for (const std::string& e : writer.errors()) std::cerr << "menugen: " << e << "\n";
    // The size is a whole-number division: a file of 2047 bytes prints as 1 KB and one under 1024
    // bytes as 0 KB.
    std::cout << "menugen: wrote " << file.string() << " (" << std::filesystem::file_size(file) / 1024 << " KB)\n";
    return int(writer.errors().size());
}

} // namespace

// Only scene writing adds to the returned problems; the material and animation counts are printed
// and nothing more.
int MenuGenerator::write(const std::filesystem::path& contentRoot)
{
    int problems = 0;
    const int materials = MenuMaterials::writeAll(contentRoot);
    const int animations = MenuAnimations::writeAll(contentRoot);
    std::cout << "menugen: wrote " << materials << " showroom materials, " << animations << " animation files\n";

    eng::Scene boot(*engine_, "Boot", -1);
    buildBootScene(boot);
    problems += writeScene(types_, boot, contentRoot / "scenes" / "Boot.json");

    eng::Scene menu(*engine_, "MainMenu", -1);
    MenuScene(menu).build();
    problems += writeScene(types_, menu, contentRoot / "scenes" / "MainMenu.json");
    return problems;
}

// ---- previews

namespace {

// The game's services, as the app composes them, for a headless look at the menu.
std::unique_ptr<eng::Engine> previewEngine(eng::TypeRegistry& types, const std::filesystem::path& content)
{
    auto engine = std::make_unique<eng::Engine>(types);
    eng::Engine& e = *engine;
    // Input comes before VirtualInput, which is given a pointer to it.
    auto& input = e.emplaceSystem<eng::Input>(e.time());
    input.loadMap((content / "input/InputMap.json").string());
    e.emplaceSystem<eng::VirtualInput>(e.time(), &input);
    // A fixed network state keeps the pictures from depending on the connection of the machine
    // that renders them.
    e.emplaceSystem<eng::Platform>(e).setReachabilityOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    e.emplaceSystem<eng::UISystem>(e);
    e.emplaceSystem<AdService>(AdMode::None);
    e.emplaceSystem<AnalyticsService>();
    e.emplaceSystem<eng::ContentLibrary>(content);
    e.emplaceSystem<eng::GraphicsAssets>(content);
    e.emplaceSystem<eng::PhysicsWorld>(e);
    e.emplaceSystem<eng::AnimationSystem>(e, content);
    e.emplaceSystem<eng::AudioSystem>(e, content);
    e.emplaceSystem<eng::PrefsSystem>(e.time()).store().Open(":memory:");
    // With the clock pinned, whatever the menu derives from it, such as a calendar day, is the
    // same on each run.
    e.emplaceSystem<Clock>().pin(Clock::ticksOf(2031, 5, 14, 9, 30));
    eng::registerSceneFiles(e, {"Boot", "MainMenu", "Gameplay"});
    return engine;
}

// A wrong path is reported on stderr and skipped, so the picture is still taken, without that
// change.
void show(eng::Engine& e, const char* path, bool on)
{
    if (eng::GameObject* o = eng::UISystem::findWidget(e, path)) o->setActive(on);
    else std::cerr << "menugen: preview: no object " << path << "\n";
}

} // namespace

// Every shot gets its own registry, engine and preferences, so a dialog opened or cash added for
// one picture can't show up in the next. The registry is declared before the engine in the loop
// and so outlives it.
bool MenuGenerator::preview(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width,
                            int height)
{
    std::filesystem::create_directories(outDir);
    // A null setUp selects the Boot scene; a setUp that does nothing, as for start.png, selects
    // the menu as it opens. The frames run after setUp, before the picture.
    struct Shot {
        const char* file;
        std::function<void(eng::Engine&)> setUp;
        int frames;
    };
    // Makes a setUp that swaps the start screen for the one at path. The closure keeps the bare
    // pointer, so path must be a string literal or live as long as the shots.
    auto screen = [](const char* path) {
        return [path](eng::Engine& e) {
            show(e, "Canvas/Screens/Start", false);
            show(e, path, true);
        };
    };
    const std::vector<Shot> shots = {
        {"boot.png", nullptr, 30},
        {"start.png", [](eng::Engine&) {}, 30},
        {"main.png", screen("Canvas/Screens/Main"), 10},
        {"missions.png", screen("Canvas/Screens/Missions"), 10},
        {"levels.png",
         [screen](eng::Engine& e) {
             screen("Canvas/Screens/LevelSelect")(e);
             if (auto* l = e.findObjectOfType<LevelSelectionScript>()) l->MissionClick(2);
         },
         10},
        {"levels-requirement.png",
         [screen](eng::Engine& e) {
             screen("Canvas/Screens/LevelSelect")(e);
             if (auto* l = e.findObjectOfType<LevelSelectionScript>()) {
                 l->MissionClick(2);
                 l->LevelButtonClicked(3);
             }
         },
         10},
        {"events.png",
         [screen](eng::Engine& e) {
             screen("Canvas/Screens/Events")(e);
             if (auto* l = e.findObjectOfType<LevelSelectionScript>()) l->eventClick(l->EventScrn.get());
         },
         60},
        {"armory.png", screen("Canvas/Screens/Armory"), 10},
        {"shop.png", screen("Canvas/Screens/Shop"), 10},
        {"profile.png", screen("Canvas/Screens/Profile"), 10},
        {"calendar.png", screen("Canvas/Screens/Dialogs/Calendar"), 10},
        {"settings.png", screen("Canvas/Screens/Dialogs/Settings"), 10},
        {"reward.png",
         [screen](eng::Engine& e) {
             screen("Canvas/Screens/Main")(e);
             if (auto* w = e.findObjectOfType<EconomyControllerScript>()) {
                 w->AddCash(500);
                 show(e, "Canvas/Screens/Dialogs/Reward", true);
             }
         },
         40},
        {"loading.png",
         [](eng::Engine& e) {
             if (auto* l = e.findObjectOfType<LevelSelectionScript>()) l->PlayToGameplay();
         },
         200},
    };
    bool any = false;
    for (const Shot& s : shots) {
        eng::TypeRegistry types;
        registerTypes(types);
        auto engine = previewEngine(types, contentRoot);
        eng::PrefStore& prefs = engine->system<eng::PrefsSystem>()->store();
        // A player some way in: tutorials done, a few levels and events open, some money.
        Keys::TutorialOfGame.set(prefs, 1);
        Keys::TutorialOfUpgrade.set(prefs, 2);
        Keys::totalLevels.set(prefs, 6);
        Keys::EventtotalLevels.set(prefs, 1);
        Keys::UserCash.set(prefs, 4250);
        Keys::UserGold.set(prefs, 180);
        Keys::BlackMarketCaseStatus(2, 1).set(prefs, 1);
        Keys::TotalScopesUnlock.set(prefs, 1);
        // This flag is static and outlives the engine of a shot, so it is set again for each one.
        LevelSelectionScript::loadingStart = true;
        if (!s.setUp) {
            engine->scenes().load("Boot");
        } else {
            engine->scenes().load("MainMenu");
            engine->runFrames(3);
            s.setUp(*engine);
        }
        const std::string file = (outDir / s.file).string();
        // The first failed render ends the run. The result is then true if an earlier shot was
        // written, so true doesn't mean that the whole set exists.
        if (!renderOffscreenScreenshot(*engine, s.frames, file, width, height)) return any;
        std::cout << "menugen: wrote " << file << "\n";
        any = true;
    }
    return any;
}
