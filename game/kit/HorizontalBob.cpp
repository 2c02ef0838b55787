/*
 * Advances a phase at the walker's pace and turns it into a sideways and vertical offset, scaled
 * by a size that grows and fades smoothly.
 */
#include "game/kit/HorizontalBob.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/kit/FPSRigidBodyWalker.h"

#include <cmath>

HorizontalBob::HorizontalBob() = default;
HorizontalBob::~HorizontalBob() = default;

void HorizontalBob::awake()
{
    if (!FPSWalkerComponent) FPSWalkerComponent = gameObject().getComponentInParent<FPSRigidBodyWalker>();
}

void HorizontalBob::update()
{
    const float dt = engine().time().deltaTime();
    float want = 0.0f;
    float pace = 1.0f;
    if (FPSWalkerComponent && FPSWalkerComponent->moving) {
        const auto& w = *FPSWalkerComponent;
        pace = w.sprintActive ? 1.6f : w.prone ? 0.5f : w.crouched ? 0.7f : 1.0f;
        want = pace * std::min(1.0f, std::hypot(w.inputX, w.inputY));
    }
    // At 3 units per second a walking bob of 1 dies out in a third of a second instead of
    // snapping.
    dampOrg = eng::MoveTowards(dampOrg, want, 3.0f * dt);
    waveslice = eng::Repeat(waveslice + bobbingSpeed * pace * 2.0f * eng::kPi * dt, 2.0f * eng::kPi);
    const float a = bobbingAmount * dampOrg;
    // The absolute cosine dips twice per sideways cycle; subtracting half centres it, so 0.03
    // gives 0.03 to either side and 0.015 up or down.
    offset_ = {std::sin(waveslice) * a, std::fabs(std::cos(waveslice)) * a - a * 0.5f, 0.0f};
}

void HorizontalBob::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("bobbingSpeed", bobbingSpeed);
    r.field("bobbingAmount", bobbingAmount);
    r.field("FPSWalkerComponent", FPSWalkerComponent);
}
