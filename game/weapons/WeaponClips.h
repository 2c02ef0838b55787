#pragma once
// The keyframed clips of the player's weapons, built in code and registered
// with the animation library under paths the scene content refers to:
//
//   weapons/anim/<kind>/<clip>   kind: rifle, pistol, grenade, camera
//
// Weapon clips ("Fire", "Ready", "Reload", "Neutral", "Pull") move the model's
// "Body" node under weaponMesh (the rifle's bolt is "Body/Bolt"); the sprint
// clips ("RifleSprinting", "PistolSprinting") move the "SprintPivot" node under
// the weapon object, so neither fights the kit's placement of the weapon node
// or the weapon roll on weaponMesh. Camera clips move the main camera itself.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AnimationClip;
class AnimationLibrary;
}

class WeaponClips {
public:
    enum class Kind { Rifle, Pistol, Grenade, Camera };

    // The clip names a kind provides, in the order its Animation lists them
    // (the first is the harmless default).
    static std::vector<std::string> names(Kind kind);
    static std::string path(Kind kind, const std::string& clipName);
    // The asset paths of names(kind).
    static std::vector<std::string> paths(Kind kind);
    // The clips of one kind.
    static std::vector<std::shared_ptr<eng::AnimationClip>> build(Kind kind);
    // Registers every kind's clips with the library (idempotent).
    static void registerAll(eng::AnimationLibrary& library);
};
