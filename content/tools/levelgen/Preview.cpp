/*
 * Takes PNG pictures of generated content without a window, in two ways. One loads a single
 * environment prefab into a new engine and looks at it from a fixed camera. The other sets
 * preferences for a chosen level, loads the Gameplay scene and lets it run before the picture.
 * Every picture gets its own Game, so objects and preferences from one shot do not reach the next.
 * The level path also sets a static event flag that lives outside Game and must be set before the
 * scene loads.
 */
#include "Preview.h"

#include "app/GameSetup.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/GameplayScript.h"
#include "game/progress/ProgressKeys.h"
#include "app/WindowedDriver.h"
#include "engine/content/PrefabLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"

#include <iostream>
#include <vector>

namespace Preview {

namespace {

// Columns follow Shot: yaw comes before pitch, then the field of view. The first row stands at (0,
// 41.6, -62.8), yaw 0, pitch 18; its zoom row keeps the eye but turns to yaw 340 and narrows the
// view from 60 to 14.
const std::vector<Shot>& shots()
{
    static const std::vector<Shot> list = {
        {"prefabs/mission/env/CityBlock.json", 0, 41.6f, -62.8f, 0, 18, 60, "mission-city-v1.png"},
        {"prefabs/mission/env/CityBlock.json", 0, 41.6f, -62.8f, 340, 20, 14, "mission-city-v1-zoom.png"},
        {"prefabs/mission/env/CityBlock.json", 48, 37.6f, 72, 225, 12, 60, "mission-city-v1e.png"},
        {"prefabs/mission/env/Compound.json", 0, 19.6f, -60, 0, 9, 60, "mission-compound-v2.png"},
        {"prefabs/mission/env/Compound.json", 0, 19.6f, -60, 354, 8, 9, "mission-compound-v2-zoom.png"},
        {"prefabs/mission/env/Compound.json", 100, 17.6f, -10, 300, 10, 60, "mission-compound-v2b.png"},
        {"prefabs/mission/env/Harbour.json", 0, 25.6f, -45.2f, 0, 14, 60, "mission-harbour-v3.png"},
        {"prefabs/mission/env/Harbour.json", 70, 11.6f, -5, 350, 6, 60, "mission-harbour-v3b.png"},
        {"prefabs/mission/env/FortCorran.json", -60, 23.6f, 0, 40, 8, 60, "mission-fort-v4.png"},
    };
    return list;
}

} // namespace

bool render(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width, int height,
            const std::string& only)
{
    std::filesystem::create_directories(outDir);
    for (const Shot& s : shots()) {
        // An empty filter passes everything; otherwise it is a case-sensitive substring of the PNG
        // name, so "harbour" picks both harbour shots.
        if (!only.empty() && s.file.find(only) == std::string::npos) continue;
        GameOptions options;
        options.prefsPath = ":memory:";
        options.writeAnalytics = false;
        options.contentRoot = contentRoot;
        Game game(std::move(options));
        eng::Engine& engine = game.engine();
        // A prefab that does not load is reported and skipped, and the function can still return
        // true; a failed screenshot ends the whole run.
        if (!eng::loadPrefab(engine, s.prefab)) {
            std::cerr << "levelgen: preview: " << s.prefab << " gave nothing to draw\n";
            continue;
        }
        eng::GameObject& eye = engine.activeScene().createObject("PreviewCamera");
        eye.setTag("MainCamera");
        // Euler takes pitch first, the reverse of the order in Shot.
        eye.transform().setPositionAndRotation({s.x, s.y, s.z}, eng::Euler(s.pitch, s.yaw, 0));
        auto& camera = eye.addComponent<eng::Camera>();
        camera.fieldOfView = s.fieldOfView;
        camera.nearClip = 0.3f;
        camera.farClip = 1500.0f;
        const std::string file = (outDir / s.file).string();
        if (!renderOffscreenScreenshot(engine, 3, file, width, height)) return false;
        std::cout << "levelgen: wrote " << file << "\n";
    }
    return true;
}

namespace {

// Mission 0 makes `level` an event index. With `confirm`, `seconds` counts from the button click,
// otherwise from the scene load.
struct LevelShot {
    int mission;  // 0: event
    int level;
    bool confirm;  // past the briefing
    int seconds;   // of play before the picture
    std::string file;
};

const std::vector<LevelShot>& levelShots()
{
    static const std::vector<LevelShot> list = {
        {1, 0, false, 4, "mission-briefing-awp0.png"},
        {1, 2, true, 2, "mission-awp2-play.png"},
        {2, 1, true, 2, "mission-rescue1-play.png"},
        {3, 0, true, 2, "mission-covert0-play.png"},
        {4, 0, true, 2, "mission-tactical0-play.png"},
        {0, 1, true, 2, "mission-event1-play.png"},
        {2, 3, true, 2, "mission-rescue3-play.png"},
        {3, 4, true, 2, "mission-covert4-play.png"},
        {4, 3, true, 2, "mission-tactical3-play.png"},
        {0, 3, true, 2, "mission-event3-play.png"},
    };
    return list;
}

} // namespace

namespace {

bool renderLevel(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, const LevelShot& s,
                 int width, int height)
{
    GameOptions options;
    options.prefsPath = ":memory:";
    options.writeAnalytics = false;
    options.contentRoot = contentRoot;
    Game game(std::move(options));
    eng::PrefStore& prefs = game.prefs();
    // Preferences and the event flag go in before loadScene, so the scene's scripts find them when
    // they start.
    Keys::TutorialOfGameplay.set(prefs, 1);
    Keys::TutorialOfDiaBtns.set(prefs, 1);
    LevelSelectionScript::isevnt = s.mission == 0;
    if (s.mission == 0) {
        Keys::EventLevels.set(prefs, s.level);
    } else {
        Keys::MissionSelected.set(prefs, s.mission);
        Keys::MissionCurrentLevel(s.mission).set(prefs, s.level);
    }
    if (!game.loadScene("Gameplay")) return false;
    eng::Engine& engine = game.engine();
    // A confirmed shot gives the briefing 3.5 s to come up, then plays on: with seconds = 2 the
    // picture is taken 5.5 s after loading.
    engine.runSeconds(s.confirm ? 3.5 : double(s.seconds));
    if (s.confirm) {
        auto* gameplay = engine.findObjectOfType<GameplayScript>();
        // Any missing link leaves this null; the click is then skipped and the picture is still
        // taken.
        auto* briefing = gameplay && gameplay->ObjectiveDialog ? gameplay->ObjectiveDialog->getComponent<AnimationEventCall>() : nullptr;
        if (briefing) briefing->StartBtnClick();
        engine.runSeconds(double(s.seconds));
    }
    // The flag is static and would outlive this Game, so it is put back for whatever runs next.
    LevelSelectionScript::isevnt = false;
    const std::string file = (outDir / s.file).string();
    if (!renderOffscreenScreenshot(engine, 2, file, width, height)) return false;
    std::cout << "levelgen: wrote " << file << "\n";
    return true;
}

} // namespace

bool renderLevels(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width, int height,
                  const std::string& only)
{
    std::filesystem::create_directories(outDir);
    for (const LevelShot& s : levelShots()) {
        if (!only.empty() && s.file.find(only) == std::string::npos) continue;
        if (!renderLevel(contentRoot, outDir, s, width, height)) return false;
    }
    return true;
}

bool renderBriefings(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width,
                     int height, const std::string& only)
{
    std::filesystem::create_directories(outDir);
    std::vector<LevelShot> list;
    // Missions count from 1 because 0 stands for events, while levels count from 0. That gives 4 *
    // 5 campaign shots plus 5 events, 25 in all, named like briefing-m1-l0.png.
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l)
            list.push_back({m, l, false, 4, "briefing-m" + std::to_string(m) + "-l" + std::to_string(l) + ".png"});
    for (int e = 0; e < 5; ++e) list.push_back({0, e, false, 4, "briefing-event" + std::to_string(e) + ".png"});
    for (const LevelShot& s : list) {
        if (!only.empty() && s.file.find(only) == std::string::npos) continue;
        if (!renderLevel(contentRoot, outDir, s, width, height)) return false;
    }
    return true;
}

}  // namespace Preview
