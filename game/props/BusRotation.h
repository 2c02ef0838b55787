#pragma once
// Turns an object about its own axes at a steady rate (wheels, fans).
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

class BusRotation : public eng::Behaviour {
    TM_COMPONENT(BusRotation, eng::Behaviour)
public:
    float Speed = 0.0f;
    eng::Vec3 rotation{0, 0, 0};  // degrees per second about x, y, z

    void update() override;
    void reflect(eng::Reflector& r) override;
};
