#pragma once
// What the last frame drew, for benchmarks, tests and read-outs.
namespace eng {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int itemsDrawn = 0;
    int itemsCulled = 0;
    int shadowCasters = 0;   // drawn into the shadow map this frame
    int shadowRebuilds = 0;  // times the static shadow map was drawn this frame
};

} // namespace eng
