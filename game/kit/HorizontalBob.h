#pragma once
// Head and weapon bob while the player moves: a side-to-side and up-down wave
// whose size follows the walker's speed. The camera and the weapon placement
// read the offsets.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class FPSRigidBodyWalker;

class HorizontalBob : public eng::Behaviour {
    TM_COMPONENT(HorizontalBob, eng::Behaviour)
public:
    HorizontalBob();
    ~HorizontalBob() override;

    float bobbingSpeed = 1.8f;     // steps per second walking
    float bobbingAmount = 0.03f;   // metres at walking pace
    float dampOrg = 0.0f;          // smoothed size of the bob: 0 still, 1 walking, more sprinting
    float waveslice = 0.0f;        // current phase, radians

    eng::Ref<FPSRigidBodyWalker> FPSWalkerComponent;

    // Offset for the camera or the weapon this frame, metres.
    eng::Vec3 offset() const { return offset_; }

    void awake() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Vec3 offset_{0, 0, 0};
};
