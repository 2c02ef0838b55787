#pragma once
// Spins a prop about the world's up axis by an authored curve over time; pitch
// and roll are levelled.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"

class Rotator : public eng::Behaviour {
    TM_COMPONENT(Rotator, eng::Behaviour)
public:
    eng::AnimationCurve curve;  // value by time
    float speed = 0.0f;
    float time = 0.0f;          // run-time clock

    void update() override;
    void reflect(eng::Reflector& r) override;
};
