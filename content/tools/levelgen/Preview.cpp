#include "Preview.h"

#include "app/GameSetup.h"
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

const std::vector<Shot>& shots()
{
    static const std::vector<Shot> list = {
        {"prefabs/mission/env/CityBlock.json", 0, 41.6f, -62.7f, 0, 18, 60, "mission-city-v1.png"},
        {"prefabs/mission/env/CityBlock.json", 0, 41.6f, -62.7f, 340, 20, 14, "mission-city-v1-zoom.png"},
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
        if (!only.empty() && s.file.find(only) == std::string::npos) continue;
        GameOptions options;
        options.prefsPath = ":memory:";
        options.writeAnalytics = false;
        options.contentRoot = contentRoot;
        Game game(std::move(options));
        eng::Engine& engine = game.engine();
        if (!eng::loadPrefab(engine, s.prefab)) {
            std::cerr << "levelgen: preview: " << s.prefab << " gave nothing to draw\n";
            continue;
        }
        eng::GameObject& eye = engine.activeScene().createObject("PreviewCamera");
        eye.setTag("MainCamera");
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

}  // namespace Preview
