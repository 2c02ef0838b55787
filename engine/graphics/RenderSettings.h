#pragma once
// Scene-wide lighting: fog and the hemispheric ambient light (sky colour from
// above, ground colour from below). One per scene (the first active one).
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

namespace eng {

class RenderSettings : public Behaviour {
    TM_COMPONENT(RenderSettings, Behaviour)
public:
    bool fog = true;
    Color fogColor{0.7f, 0.77f, 0.84f, 1.0f};
    float fogDensity = 0.004f;       // exponential squared, per metre
    Color ambientSkyColor{0.5f, 0.58f, 0.7f, 1.0f};
    Color ambientGroundColor{0.3f, 0.27f, 0.22f, 1.0f};
    float ambientIntensity = 1.0f;

    void reflect(Reflector& r) override;
};

} // namespace eng
