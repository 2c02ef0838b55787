/*
 * Works out the vertical angle afresh from the screen size on enabling and in each late update, so
 * a resized window needs no event.
 */
#include "game/menus/WideViewCamera.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>

float WideViewCamera::fieldOfViewFor(float screenAspect) const
{
    if (screenAspect <= 0.0f || aspect <= 0.0f || screenAspect >= aspect) return fieldOfView;
    // Half the view's width is tan(half angle) times aspect; holding it constant turns 50 degrees
    // at 16:9 into about 63.7 at 4:3.
    const float halfTan = std::tan(fieldOfView * 0.5f * eng::kDeg2Rad) * aspect / screenAspect;
    return std::min(2.0f * std::atan(halfTan) / eng::kDeg2Rad, 120.0f);
}

void WideViewCamera::apply()
{
    auto* camera = gameObject().getComponent<eng::Camera>();
    const eng::Platform* platform = engine().system<eng::Platform>();
    if (!camera || !platform) return;
    camera->fieldOfView = fieldOfViewFor(camera->aspect(platform->screenSize()));
}

void WideViewCamera::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("fieldOfView", fieldOfView);
    r.field("aspect", aspect);
}
