#include "engine/render/RenderQuality.h"

#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace eng {

RenderQuality RenderQuality::from(const QualitySettings& settings)
{
    const QualityLevel& level = settings.current();
    RenderQuality q;
    q.resolutionScale = std::clamp(level.resolutionScale, 0.25f, 1.0f);
    q.dynamicResolution = settings.dynamicResolution();
    ShadowQuality shadows = settings.effectiveShadows();
    bool on = shadows != ShadowQuality::Disable && level.shadowMapSize > 0 && level.shadowDistance > 0.0f;
    q.shadowMapSize = on ? std::clamp(level.shadowMapSize, 256, 4096) : 0;
    // One lookup already filters 2 x 2 texels (hardware comparison), soft
    // enough at the player's levels; only the top level pays for a wider kernel.
    q.shadowTaps = !on ? 0 : (shadows == ShadowQuality::All && level.shadowMapSize >= 4096) ? 4 : 1;
    q.shadowDistance = level.shadowDistance;
    // Multisampling costs every sample under a software renderer; FXAA stands in for it.
    q.fxaa = level.antiAliasing > 0;
    q.maxPointLights = std::clamp(settings.currentLevel() + 1, 1, 4);
    q.depthPrepass = settings.currentLevel() >= QualitySettings::kHigh;
    return q;
}

} // namespace eng
