#pragma once
// The player's total play time, kept across scene loads and stored every physics step.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

class TimeCounterScript : public eng::Behaviour {
    TM_COMPONENT(TimeCounterScript, eng::Behaviour)
public:
    float currentTime = 0.0f;

    void start() override;
    void fixedUpdate() override;
    void reflect(eng::Reflector& r) override;
};
