/*
 * Each frame moves the panel a share of the remaining gap towards the position its flag selects,
 * so it slows as it arrives.
 */
#include "game/menus/FlagSlide.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"

void FlagSlide::update()
{
    auto* rect = gameObject().getComponent<eng::RectTransform>();
    auto* animator = gameObject().getComponent<eng::Animator>();
    if (!rect || !animator) return;
    const eng::Vec2 goal = animator->getBool(parameter) ? onPosition : offPosition;
    // At speed 8 a 1/60 second frame covers about 13% of the gap; the clamp stops long frames from
    // overshooting.
    const float t = eng::Clamp01(engine().time().unscaledDeltaTime() * speed);
    rect->anchoredPosition += (goal - rect->anchoredPosition) * t;
}

void FlagSlide::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("parameter", parameter);
    r.field("offPosition", offPosition);
    r.field("onPosition", onPosition);
    r.field("speed", speed);
}
