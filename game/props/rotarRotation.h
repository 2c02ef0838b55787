#pragma once
// Spins rotor blades about their own up axis.
#include "engine/core/Component.h"

class rotarRotation : public eng::Behaviour {
    TM_COMPONENT(rotarRotation, eng::Behaviour)
public:
    float speed = 0.0f;  // degrees per second

    void update() override;
    void reflect(eng::Reflector& r) override;
};
