/*
 * Copies the Animator's enabled state to the glow each frame and, while on, sets its alpha from a
 * sine of unscaled time.
 */
#include "game/menus/HighlightPulse.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

#include <cmath>

bool HighlightPulse::isOn() const
{
    const auto* animator = gameObject().getComponent<eng::Animator>();
    return animator && animator->enabled();
}

void HighlightPulse::update()
{
    if (!glow) return;
    const bool on = isOn();
    glow->setEnabled(on);
    if (!on || period <= 0.0f) return;
    const float phase = engine().time().unscaledTime() * 6.2831853f / period;
    // The sine is mapped to 0 to 1, so the default alpha swings between 0.15 and 0.85.
    glow->color.a = minAlpha + (maxAlpha - minAlpha) * (0.5f + 0.5f * std::sin(phase));
}

void HighlightPulse::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("glow", glow);
    r.field("period", period);
    r.field("minAlpha", minAlpha);
    r.field("maxAlpha", maxAlpha);
}
