#pragma once
// The transition overlay of the menus: each time it is shown it covers the
// screen and fades out over `duration` seconds of real time, then hides
// itself, so a screen change happens behind it.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

class FadeOverlay : public eng::Behaviour {
    TM_COMPONENT(FadeOverlay, eng::Behaviour)
public:
    float duration = 0.9f;
    float peakAlpha = 1.0f;

    void onEnable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    float elapsed_ = 0.0f;
};
