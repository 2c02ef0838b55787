#pragma once
// The player's total play time, kept across scene loads and stored every physics step.
// Every scene carries one on its "PlayTime" object, so the count runs however the game
// was started; the one that arrived first survives the loads and any later one removes
// itself.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

class TimeCounterScript : public eng::Behaviour {
    TM_COMPONENT(TimeCounterScript, eng::Behaviour)
public:
    static constexpr const char* kObjectName = "PlayTime";

    float currentTime = 0.0f;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void reflect(eng::Reflector& r) override;
};
