#pragma once
// Makes a menu highlight visible: the game switches highlights by enabling or
// disabling the Animator on an object (the shop items a level needs, the next
// mission's button, a ready calendar slot); while that Animator is enabled
// this pulses a glow image, and hides it otherwise. Runs on unscaled time so
// it keeps pulsing under a paused game.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Image.h"

class HighlightPulse : public eng::Behaviour {
    TM_COMPONENT(HighlightPulse, eng::Behaviour)
public:
    eng::Ref<eng::Image> glow;
    float period = 1.2f;   // seconds per pulse
    float minAlpha = 0.15f;
    float maxAlpha = 0.85f;

    // Whether the highlight is on now (the Animator on this object is enabled).
    bool isOn() const;

    void update() override;
    void reflect(eng::Reflector& r) override;
};
