#pragma once
// The marksman's unsteady hold through the scope, in the realistic
// marksmanship: the view drifts on a slow figure-eight (breathing, pulse)
// whose angle grows with the scope's magnification, shrinks crouched and
// more so prone, and grows for a while after a sprint or a hit. Holding the
// breath calms it to almost nothing for a few seconds while a gauge drains
// and the heart beats louder; let go (or run out) and the breath comes back,
// the view shaking the more the longer it was held. Running out leaves the
// breath unusable until the gauge is full again.
//
// CameraControl adds the offset on top of the look, so the shot, which
// leaves along the view, leaves along the swayed view. In the arcade
// marksmanship the offset stays zero.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

class FPSPlayer;
class FPSRigidBodyWalker;
class KitInput;

namespace eng {
class AudioSource;
class Camera;
}

class ScopeSway : public eng::Behaviour {
    TM_COMPONENT(ScopeSway, eng::Behaviour)
public:
    ScopeSway();
    ~ScopeSway() override;

    // The realistic marksmanship; read from the save data as the mission starts.
    bool realistic = false;

    // The figure-eight: its half-width in degrees standing at the reference
    // magnification, and the seconds one loop takes.
    float swayDegrees = 0.16f;
    float referenceMagnification = 5.0f;
    float loopSeconds = 5.0f;
    float crouchedFactor = 0.6f;
    float proneFactor = 0.35f;
    // After a sprint or a hit the sway is this many times larger, easing back over the seconds given.
    float sprintFactor = 2.5f, sprintSeconds = 6.0f;
    float hitFactor = 2.0f, hitSeconds = 4.0f;

    // The held breath.
    float holdSeconds = 5.0f;      // a full gauge lasts this long
    float refillSeconds = 4.0f;    // an empty gauge fills in this long
    float heldFactor = 0.06f;      // what is left of the sway while it is held
    float calmSeconds = 0.4f;      // how long the sway takes to settle once held
    float gaspFactor = 1.8f;       // the sway just after an emptied gauge, easing as it fills
    float minimumToHold = 0.2f;    // a gauge below this cannot start a hold

    eng::Ref<eng::AudioSource> heartbeat;  // looping, louder and faster as the gauge drains
    eng::Ref<FPSPlayer> player;
    eng::Ref<FPSRigidBodyWalker> walker;
    eng::Ref<KitInput> input;
    eng::Ref<eng::Camera> cam;

    // State.
    float breath = 1.0f;       // the gauge, 0 to 1
    bool breathHeld = false;
    bool outOfBreath = false;  // ran out: no hold until the gauge is full

    // The sway now: a rotation on top of the look (identity when there is none).
    eng::Quat offset() const;
    // Its yaw and pitch in degrees.
    eng::Vec2 offsetDegrees() const { return offset_; }
    // The figure-eight's half-width in degrees this frame, everything counted.
    float amplitude() const { return amplitude_; }
    // Whether the sway and the breath are in play: realistic and looking through the scope.
    bool scoped() const;
    // The hold-breath control does something now.
    bool breathControl() const { return realistic && scoped(); }

    void awake() override;
    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    // breath, breathHeld, outOfBreath and the amplitude, for scripts.
    void reflectState(eng::Reflector& r) override;

private:
    float magnification() const;
    void updateBreath(float dt, bool wantHold);
    void updateHeartbeat();

    float phase_ = 0.0f;          // seconds along the figure-eight
    float calm_ = 0.0f;           // 0 free, 1 fully held
    float gasp_ = 0.0f;           // 0 to 1: how winded the last hold left the player
    float sprintLeft_ = 0.0f;     // seconds of the sprint's after-effect left
    float hitLeft_ = 0.0f;
    float lastHitPoints_ = -1.0f;
    float scopeBlend_ = 0.0f;     // eases the sway in as the scope comes up
    float amplitude_ = 0.0f;
    eng::Vec2 offset_{0, 0};
};
