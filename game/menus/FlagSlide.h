#pragma once
// Slides a UI panel between two positions by a bool flag of the Animator on
// its object (the gun screen's left attachment bar opens on "ON").
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"

#include <string>

class FlagSlide : public eng::Behaviour {
    TM_COMPONENT(FlagSlide, eng::Behaviour)
public:
    std::string parameter = "ON";
    eng::Vec2 offPosition{0, 0};  // anchored positions
    eng::Vec2 onPosition{0, 0};
    float speed = 8.0f;           // share of the way per second

    void update() override;
    void reflect(eng::Reflector& r) override;
};
