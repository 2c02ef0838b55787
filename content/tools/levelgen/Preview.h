#pragma once
// Offscreen pictures of the written content, for looking at the environments
// while authoring: each environment prefab is loaded into an empty scene and
// drawn from a vantage point.
#include <filesystem>
#include <string>

namespace eng {
class Engine;
}

namespace Preview {

struct Shot {
    std::string prefab;  // environment prefab under content/
    float x, y, z;       // camera position (eye)
    float yaw, pitch;
    float fieldOfView;
    std::string file;    // PNG name
};

// Renders every shot into `outDir`; false when no GL context could be made.
bool render(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width, int height,
            const std::string& only);

// Plays levels in the real game and renders what the player sees: the
// briefing over the intro camera, or the view from the vantage once it is
// confirmed.
bool renderLevels(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width,
                  int height, const std::string& only);

// Every campaign and event level's briefing over its intro camera, 4 s in.
bool renderBriefings(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width,
                     int height, const std::string& only);

}  // namespace Preview
