#pragma once
// Props built from primitives, each at its parent's origin facing +Z, feet at
// y 0: vehicles, aircraft, boats, street furniture, trees, crates and
// containers. The repeated ones are prefab files (registerPropPrefabs); the
// one-off and moving ones are built in place.
#include "Geometry.h"

#include <string>

class PrefabCatalog;

namespace Props {

eng::GameObject& car(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& paint);
eng::GameObject& van(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& paint);
// A covered cargo truck, 7 m long; the cab is at +Z. Without `solid` it has
// no colliders (a scripted truck carries its own).
eng::GameObject& truck(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& paint,
                       bool solid = true);
eng::GameObject& jeep(Geometry& geo, eng::Transform* parent, const std::string& name);
// Landed or hovering; the rotor (a "Rotor" child) spins with rotarRotation at
// `rotorSpeed` degrees per second (0: left to a clip). `cabinFloor` adds the
// floor collider an enemy can stand on.
eng::GameObject& helicopter(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& paint,
                            bool cabinFloor, float rotorSpeed = 720.0f);
eng::GameObject& speedboat(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& ferry(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& fishingBoat(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& hull);

eng::GameObject& tree(Geometry& geo, eng::Transform* parent, const std::string& name, float height);
eng::GameObject& pine(Geometry& geo, eng::Transform* parent, const std::string& name, float height);
eng::GameObject& streetLamp(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& bench(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& crate(Geometry& geo, eng::Transform* parent, const std::string& name, float size);
eng::GameObject& barrel(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& paint);
eng::GameObject& container(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& paint);
eng::GameObject& stall(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& canopy);
eng::GameObject& kiosk(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& umbrella(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Color& canopy);
eng::GameObject& sandbags(Geometry& geo, eng::Transform* parent, const std::string& name, float length);
eng::GameObject& bollard(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& tent(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& acUnit(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& waterTank(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& trafficLight(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& table(Geometry& geo, eng::Transform* parent, const std::string& name);
eng::GameObject& chair(Geometry& geo, eng::Transform* parent, const std::string& name);
// A suitcase-sized box (the package, the banker's money).
eng::GameObject& caseProp(Geometry& geo, eng::Transform* parent, const std::string& name);

// Prefab paths of the repeated props.
inline constexpr const char* kCarRed = "prefabs/mission/props/Car_red.json";
inline constexpr const char* kCarBlue = "prefabs/mission/props/Car_blue.json";
inline constexpr const char* kCarWhite = "prefabs/mission/props/Car_white.json";
inline constexpr const char* kCarBlack = "prefabs/mission/props/Car_black.json";
inline constexpr const char* kCarYellow = "prefabs/mission/props/Car_yellow.json";
inline constexpr const char* kVanWhite = "prefabs/mission/props/Van_white.json";
inline constexpr const char* kTree = "prefabs/mission/props/Tree.json";
inline constexpr const char* kTreeSmall = "prefabs/mission/props/Tree_small.json";
inline constexpr const char* kPine = "prefabs/mission/props/Pine.json";
inline constexpr const char* kStreetLamp = "prefabs/mission/props/StreetLamp.json";
inline constexpr const char* kBench = "prefabs/mission/props/Bench.json";
inline constexpr const char* kCrate = "prefabs/mission/props/Crate.json";
inline constexpr const char* kCrateBig = "prefabs/mission/props/Crate_big.json";
inline constexpr const char* kBarrel = "prefabs/mission/props/Barrel.json";
inline constexpr const char* kBarrelRed = "prefabs/mission/props/Barrel_red.json";
inline constexpr const char* kContainerRed = "prefabs/mission/props/Container_red.json";
inline constexpr const char* kContainerBlue = "prefabs/mission/props/Container_blue.json";
inline constexpr const char* kContainerGreen = "prefabs/mission/props/Container_green.json";
inline constexpr const char* kBollard = "prefabs/mission/props/Bollard.json";
inline constexpr const char* kAcUnit = "prefabs/mission/props/AcUnit.json";
inline constexpr const char* kTent = "prefabs/mission/props/Tent.json";
inline constexpr const char* kJeep = "prefabs/mission/props/Jeep.json";
inline constexpr const char* kTrafficLight = "prefabs/mission/props/TrafficLight.json";
inline constexpr const char* kSniperKit = "prefabs/mission/props/SniperKit.json";

}  // namespace Props

void registerPropPrefabs(PrefabCatalog& catalog);
