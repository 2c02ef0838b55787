/*
 * Gives an environment its sun, sky, fog and background sound from one SkyStyle, and registers the
 * environment builders with the catalog. The sun gets an object of its own because its rotation
 * sets the light's direction. Skybox, render settings and sound share a second, unrotated object.
 */
#include "Environments.h"
#include "PrefabCatalog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Skybox.h"
#include "engine/math/MathUtil.h"

namespace Environments {

void addSky(Geometry& geo, eng::Transform* root, const SkyStyle& s)
{
    eng::GameObject& sun = geo.group(root, "Sun");
    sun.transform().setLocalRotation(eng::Euler(s.sunEuler));
    auto& light = sun.addComponent<eng::Light>();
    light.type = eng::LightType::Directional;
    light.color = s.sunColor;
    light.intensity = s.sunIntensity;
    light.shadows = true;

    eng::GameObject& sky = geo.group(root, "Sky");
    auto& box = sky.addComponent<eng::Skybox>();
    box.zenithColor = s.zenith;
    box.horizonColor = s.horizon;
    // The ground is the fog colour darkened to 80%, so the default red of 0.7 becomes 0.56. Alpha
    // is then set to 1, whatever the scaling did to it.
    box.groundColor = s.fog * 0.8f;
    box.groundColor.a = 1.0f;
    auto& settings = sky.addComponent<eng::RenderSettings>();
    settings.fog = true;
    settings.fogColor = s.fog;
    settings.fogDensity = s.fogDensity;
    settings.ambientSkyColor = s.ambientSky;
    settings.ambientGroundColor = s.ambientGround;

    auto& sound = sky.addComponent<eng::AudioSource>();
    sound.clip.path = s.ambience;
    sound.loop = true;
    sound.volume = 0.35f;
    sound.spatialBlend = 0.0f;
    sound.playOnAwake = true;
}

// Each builder keeps a reference to the catalog, so the catalog must outlive the builders.
void registerPrefabs(PrefabCatalog& c)
{
    c.add(kCityBlock, [&c](Geometry& g, eng::Transform* p) -> eng::GameObject& { return cityBlock(g, c, p); });
    c.add(kCompound, [&c](Geometry& g, eng::Transform* p) -> eng::GameObject& { return compound(g, c, p); });
    c.add(kHarbour, [&c](Geometry& g, eng::Transform* p) -> eng::GameObject& { return harbour(g, c, p); });
    c.add(kFortCorran, [&c](Geometry& g, eng::Transform* p) -> eng::GameObject& { return fortCorran(g, c, p); });
}

}  // namespace Environments
