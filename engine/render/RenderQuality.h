#pragma once
// What the renderer does at the current quality level and shadow setting
// (the table itself is engine/platform/QualitySettings).
namespace eng {

class QualitySettings;

struct RenderQuality {
    float resolutionScale = 1.0f;   // of the window, for the 3D view (the most, with dynamic resolution)
    bool dynamicResolution = false; // the scale follows the frame time
    int shadowMapSize = 2048;       // 0: no shadows
    int shadowTaps = 1;             // filtered lookups per pixel: 1, or 4 for wider soft edges
    float shadowDistance = 70.0f;   // metres covered in front of the camera at 60 degrees
    bool fxaa = false;              // anti-aliasing; a pass over the picture, cheap on any GPU
    int maxPointLights = 4;
    bool depthPrepass = false;      // depth of the opaque scene first, then each visible pixel lit once

    static RenderQuality from(const QualitySettings& settings);
};

} // namespace eng
