#pragma once
// The player's body: walking, sprinting, crouching, lying prone, leaning,
// simple jumps and falls. The player mostly stands at a vantage point, so the
// movement is plain: a capsule that slides along walls and stays on the ground.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class KitInput;
class FPSPlayer;

namespace eng {
class CapsuleCollider;
}

class FPSRigidBodyWalker : public eng::Behaviour {
    TM_COMPONENT(FPSRigidBodyWalker, eng::Behaviour)
public:
    FPSRigidBodyWalker();
    ~FPSRigidBodyWalker() override;

    // State read by the weapons and the inventory.
    bool sprintActive = false;
    bool prone = false;
    bool sprintReload = false;
    bool crouched = false;
    bool moving = false;
    bool jumping = false;
    bool cancelSprint = false;
    bool grounded = true;
    bool forwardSprintOnly = true;
    bool proneRisen = false;      // the frame the player got up from prone
    bool canRun = true;
    bool proneMove = false;
    bool holdingBreath = false;
    bool lowerGunForSwim = false;
    bool lowerGunForClimb = false;
    bool holdingObject = false;
    bool drowning = false;
    bool hideWeapon = false;      // set by the weapons when a throwable runs out
    float fallingDistance = 0.0f;
    float midPos = 0.9f;          // height of the capsule's middle above the feet
    float standingCamHeight = 1.6f;
    float crouchCamHeight = 1.0f;
    float proneCamHeight = 0.45f;
    float inputX = 0.0f, inputY = 0.0f;  // smoothed move input, -1..1
    float playerHeightMod = 0.0f;

    // Tuning.
    float walkSpeed = 2.5f;
    float sprintSpeed = 5.0f;
    float crouchSpeed = 1.2f;
    float proneSpeed = 0.5f;
    float jumpSpeed = 4.0f;
    float gravity = 18.0f;
    float standingHeight = 1.85f;
    float crouchHeight = 1.2f;
    float proneHeight = 0.5f;
    float leanDistance = 0.4f;    // sideways camera offset at full lean
    float leanAngle = 12.0f;      // camera roll at full lean, degrees
    eng::LayerMask clipMask{0xFFFFDFFBu};  // what the body collides with: not layers 2 and 13

    eng::Ref<eng::CapsuleCollider> capsule;
    eng::Ref<eng::GameObject> VisibleBody;
    eng::Ref<KitInput> InputComponent;
    eng::Ref<FPSPlayer> FPSPlayerComponent;

    // Smoothed values the camera applies.
    float camHeight() const { return camHeight_; }
    float leanAmount() const { return lean_; }  // -1 left .. 1 right

    void awake() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    void updateStance(float dt);
    void updateSprint();
    eng::Vec3 slide(const eng::Vec3& from, const eng::Vec3& move) const;
    void applyGravity(float dt);

    float camHeight_ = 1.6f;
    float camVel_ = 0.0f;
    float lean_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    bool jumpHeld_ = false;
    bool wasProne_ = false;
};
