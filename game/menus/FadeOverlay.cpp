/*
 * Drives the alpha of the Image on its own object from the time since it was enabled. Each
 * activation restarts the fade, and update ends it by deactivating the object.
 */
#include "game/menus/FadeOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

#include <algorithm>

void FadeOverlay::onEnable()
{
    elapsed_ = 0.0f;
    if (auto* image = gameObject().getComponent<eng::Image>()) image->color.a = peakAlpha;
}

void FadeOverlay::update()
{
    elapsed_ += engine().time().unscaledDeltaTime();
    // With 0.9 seconds, 0.675 gives t = 0.75 and half the peak alpha. A duration of zero or less
    // finishes on the first update.
    const float t = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    // Hold the cover for the first half, while the change happens, then clear it.
    const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    if (auto* image = gameObject().getComponent<eng::Image>()) image->color.a = peakAlpha * fade;
    if (t >= 1.0f) gameObject().setActive(false);
}

void FadeOverlay::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("duration", duration);
    r.field("peakAlpha", peakAlpha);
}
