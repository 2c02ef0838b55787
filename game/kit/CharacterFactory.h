#pragma once
// Builds a complete character for tests and for the content generator: a root
// (name, tag, layer 13) with its brain, gun and damage receiver, a humanoid
// body of primitive meshes whose bones the Animator poses (Hips, Spine, Head,
// ArmL, ArmR, LegL, LegR), a hidden target marker (the mission shows it on
// targets), and the hit zones: body-part colliders tagged "headshot" (head)
// and "Flesh" (torso and limbs), each with its LocationDamage, on nodes of
// their own that HitZones keeps on the bones.
//
// Root children: 0 "Body" (the bones), 1 "Marker", 2 "HitZones" (HeadZone,
// SpineZone, ArmLZone, ArmRZone, LegLZone, LegRZone).
#include "engine/math/MathTypes.h"

#include <string>

namespace eng {
class GameObject;
class Scene;
class Transform;
}

struct SoldierOptions {
    std::string name = "Soldier";
    std::string tag = "Untagged";   // "Flesh" for a hostage or civilian; a teammate is always "Player"
    bool armed = true;              // carries a gun (NPCAttack)
    // A teammate of the player: the root and every body part are tagged "Player"
    // (the player's shots warn instead of hurting), and the brain fights the
    // enemies, never the player, and does not react to the player's shots.
    bool playerFriend = false;
    float hitPoints = 100.0f;
    float headMultiplier = 4.0f;
    float torsoMultiplier = 1.0f;
    float limbMultiplier = 0.5f;
    eng::Color uniform{0.32f, 0.36f, 0.24f, 1.0f};
    eng::Color skin{0.85f, 0.68f, 0.55f, 1.0f};
    eng::Color gear{0.15f, 0.15f, 0.15f, 1.0f};
    eng::Vec3 position{0, 0, 0};
    float yaw = 0.0f;
};

// Names of the hit-zone objects of the head and the torso.
inline constexpr const char* kHeadPart = "HeadZone";
inline constexpr const char* kTorsoPart = "SpineZone";

eng::GameObject& buildSoldier(eng::Scene& scene, const SoldierOptions& options, eng::Transform* parent = nullptr);
