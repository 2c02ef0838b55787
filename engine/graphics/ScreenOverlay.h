#pragma once
// Full-screen pictures drawn over the 3D view and under the UI: the crosshair
// and the scope (black surround, circular lens, reticle with mil-dots). The
// game turns them on by enabling the component; the renderer draws every
// active one.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

#include <string>
#include <vector>

namespace eng {

enum class OverlayKind { Crosshair, Scope, XRay };
TM_ENUM_NAMES(OverlayKind, "crosshair", "scope", "xray")

class ScreenOverlay : public Behaviour {
    TM_COMPONENT(ScreenOverlay, Behaviour)
public:
    OverlayKind kind = OverlayKind::Crosshair;
    Color color{1, 1, 1, 0.9f};          // crosshair lines
    Color reticleColor{0.02f, 0.02f, 0.02f, 1};  // scope cross hairs, posts and dots
    float size = 18.0f;                  // crosshair arm length in pixels at 720p
    float gap = 6.0f;                    // crosshair gap around the centre
    float thickness = 2.0f;              // line width in pixels at 720p
    float lensRadius = 0.46f;            // scope: fraction of the screen height
    Color surroundColor{0, 0, 0, 1};     // scope: outside the lens
    Color lensTint{0.9f, 1.0f, 0.95f, 0.06f};
    int milDots = 5;                     // scope: dots on each arm
    bool rangeMarks = true;              // scope: bullet-drop ticks below the centre

    // A scope whose marks stand for true angles (the game works them out for
    // the view's width each frame): with dotSpacing above 0 the dots lie that
    // far apart along the arms, and the hold-over ticks lie at holdMarks below
    // the centre, each labelled by holdLabels. Both are fractions of half the
    // screen's height; ticks past the lens are not drawn.
    float dotSpacing = 0.0f;
    std::vector<float> holdMarks;
    std::vector<std::string> holdLabels;

    void reflect(Reflector& r) override;
};

} // namespace eng
