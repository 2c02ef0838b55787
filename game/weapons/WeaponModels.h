#pragma once
// Builds the mission scene's weapon holder in code, for the content generator
// and for tests. Every model is made of primitives; meshes, materials and
// clips are registered by path (registerAssets) so a written scene file can
// name them.
//
// Weapon index (PlayerWeapons.weaponOrder):
//   0 empty hands, 1 the backup pistol, 2..7 rifles 1..6 (RifleCatalogue),
//   8 the hand grenade (also grenadeOrder[0]).
//
// One weapon object:
//   Rifle3 (WeaponBehavior, Animation: sprint clips)
//     SprintPivot                         moved by the sprint clips
//       Mesh (weaponMesh, Animation: weapon clips)
//         Body                            moved by the weapon clips
//           Stock (paint material), Bolt, Scope0..3, Mag0..3, Muzzle0..3,
//           Grip0..3, MuzzleFlash, ShotOrigin, ShellEject, MuzzleLight,
//           MuzzleSmoke, BarrelSmoke
//
// Also built: the object pool (0 rifle shell, 1 grenade, 2 pistol shell), the
// pick-up templates thrown when a rifle is dropped, the ammo display template
// (FPSPlayer.ammoGuiObj) and the camera's clip player.
#include "game/weapons/RifleFitting.h"

#include <string>
#include <vector>

class PlayerWeapons;
class WeaponBehavior;

namespace eng {
class Engine;
class GameObject;
class Scene;
}

struct WeaponHolderBuild {
    PlayerWeapons* weapons = nullptr;
    std::vector<GunModelsClass> GunModels;   // SceneManagetScript.GunModels, rifles 1..6
    eng::GameObject* pool = nullptr;         // ObjectPool
    eng::GameObject* drops = nullptr;        // inactive container of the pick-up templates
    eng::GameObject* ammoDisplay = nullptr;  // template of the ammo readout
};

class WeaponModels {
public:
    static constexpr int kEmptyHands = 0;
    static constexpr int kBackupPistol = 1;
    static constexpr int kFirstRifle = 2;
    static constexpr int kGrenade = 8;
    static constexpr int kShellPool = 0;
    static constexpr int kGrenadePool = 1;
    static constexpr int kPistolShellPool = 2;
    // Physics and render layer of the first-person models (nothing collides on it).
    static constexpr int kWeaponLayer = 9;
    // The flying bullet of the kill camera, and the material it wears.
    static constexpr const char* kBulletMesh = "mesh:weapons/bullet";
    static constexpr const char* kBulletMaterial = "materials/weapons/brass";

    // Meshes, materials and clips of every weapon, once per engine (the
    // engine needs its AnimationSystem first; GraphicsAssets is added if missing).
    static void registerAssets(eng::Engine& engine);
    // The paint material of rifle 1..6, shared with the gun screen's display models.
    static std::string paintMaterial(int rifleNumber);

    // Fills `holder` (the kit rig's weapon holder under the camera) with the
    // PlayerWeapons inventory and every weapon; `player` is the FPSPlayer object.
    static WeaponHolderBuild build(eng::Scene& scene, eng::GameObject& holder, eng::GameObject& player,
                                   eng::GameObject& camera);

private:
    static eng::GameObject& buildRifle(eng::Scene& scene, eng::GameObject& holder, int rifleNumber,
                                       GunModelsClass& fitting);
    static eng::GameObject& buildPistol(eng::Scene& scene, eng::GameObject& holder);
    static eng::GameObject& buildGrenade(eng::Scene& scene, eng::GameObject& holder);
    static eng::GameObject& buildEmptyHands(eng::Scene& scene, eng::GameObject& holder);
    static void addMuzzleEffects(eng::Scene& scene, eng::GameObject& body, WeaponBehavior& w, float muzzleZ,
                                 float muzzleY);

    // Bodies and colliders (WeaponModelsPhysics.cpp).
    static void addShellBody(eng::GameObject& shell, float length);
    static void addGrenadeBody(eng::GameObject& grenade);
    static void addPickupBody(eng::GameObject& pickup, float length);
};
