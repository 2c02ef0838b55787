#pragma once
// Builds the player for tests and for the content generator:
//
//   Player (tag "Player"): CapsuleCollider, InputControl, FPSRigidBodyWalker,
//           FPSPlayer, HorizontalBob, Ironsights
//     MainCamera (tag "MainCamera"): Camera, AudioListener, SmoothMouseLook, CameraControl
//       WeaponPivot: WeaponPivot, GunSway
//         Weapons: the weapon holder (Ironsights.gun, CameraControl.weaponObj);
//                  the mission content adds PlayerWeapons and the rifles here
//       ZoomCamera: Camera that draws the weapon model over the world
//     VisibleBody: VisibleBody
//   PlayerHUD: Canvas with ScopeZoom, Crosshair, HitMarker, PainFade, LevelFade
#include "engine/math/MathTypes.h"

namespace eng {
class GameObject;
class Scene;
class Camera;
}

struct PlayerRigOptions {
    eng::Vec3 position{0, 0, 0};
    float yaw = 0.0f;
    bool withHud = true;
};

struct PlayerRig {
    eng::GameObject* player = nullptr;
    eng::GameObject* camera = nullptr;
    eng::GameObject* weaponHolder = nullptr;
    eng::GameObject* hud = nullptr;
    eng::GameObject* scope = nullptr;
    eng::GameObject* crosshair = nullptr;
    eng::Camera* mainCamera = nullptr;
    eng::Camera* zoomCamera = nullptr;
};

PlayerRig buildPlayerRig(eng::Scene& scene, const PlayerRigOptions& options);
