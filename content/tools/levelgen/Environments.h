#pragma once
// The four mission environments of docs/levels.md §5, each built at the
// origin under one root that also carries its sun, sky and fog:
//   CityBlock   "Tessmoor Old Town"  MissionEnv[0] (AWP, events)
//   Compound    "Redhill Compound"   MissionEnv[1] (RESCUE)
//   Harbour     "Saltgate Harbour"   MissionEnv[2] (COVERT)
//   FortCorran  "Fort Corran"        MissionEnv[3] (TACTICAL)
#include "Geometry.h"

class PrefabCatalog;

struct SkyStyle {
    eng::Vec3 sunEuler{50, 30, 0};
    eng::Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 1.1f;
    eng::Color zenith{0.22f, 0.42f, 0.72f, 1.0f};
    eng::Color horizon{0.72f, 0.8f, 0.88f, 1.0f};
    eng::Color fog{0.7f, 0.77f, 0.84f, 1.0f};
    float fogDensity = 0.0028f;
    eng::Color ambientSky{0.5f, 0.58f, 0.7f, 1.0f};
    eng::Color ambientGround{0.32f, 0.29f, 0.24f, 1.0f};
    const char* ambience = "audio/ambient_wind.ogg";  // looped while the environment is shown
};

namespace Environments {

inline constexpr const char* kCityBlock = "prefabs/mission/env/CityBlock.json";
inline constexpr const char* kCompound = "prefabs/mission/env/Compound.json";
inline constexpr const char* kHarbour = "prefabs/mission/env/Harbour.json";
inline constexpr const char* kFortCorran = "prefabs/mission/env/FortCorran.json";

eng::GameObject& cityBlock(Geometry& geo, PrefabCatalog& props, eng::Transform* parent);
eng::GameObject& compound(Geometry& geo, PrefabCatalog& props, eng::Transform* parent);
eng::GameObject& harbour(Geometry& geo, PrefabCatalog& props, eng::Transform* parent);
eng::GameObject& fortCorran(Geometry& geo, PrefabCatalog& props, eng::Transform* parent);

// Sun, sky, fog and the ambient sound loop under the environment's root.
void addSky(Geometry& geo, eng::Transform* root, const SkyStyle& style);

// Registers the four environment prefabs (they use the prop prefabs).
void registerPrefabs(PrefabCatalog& catalog);

}  // namespace Environments
