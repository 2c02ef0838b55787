#pragma once
// Keeps the menu's 3D view as wide as it was framed: on a screen narrower
// than `aspect` (a 4:3 window) the camera's vertical angle grows so the
// horizontal one stays that of `fieldOfView` at `aspect`, and the rifle on
// its stand stays whole between the armory's arrows. On `aspect` and wider
// screens the camera keeps `fieldOfView`.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

class WideViewCamera : public eng::Behaviour {
    TM_COMPONENT(WideViewCamera, eng::Behaviour)
public:
    float fieldOfView = 50.0f;      // vertical, degrees, at `aspect` and wider
    float aspect = 16.0f / 9.0f;

    // The vertical angle for a screen of this width over height.
    float fieldOfViewFor(float screenAspect) const;

    void onEnable() override { apply(); }
    void lateUpdate() override { apply(); }
    void reflect(eng::Reflector& r) override;

private:
    void apply();
};
