/*
 * Passes the sky gradient, sun and cloud settings to a Reflector as named fields, once the base
 * class has reflected its own.
 */
#include "engine/graphics/Skybox.h"

namespace eng {

void Skybox::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("zenithColor", zenithColor);
    r.field("horizonColor", horizonColor);
    r.field("groundColor", groundColor);
    r.field("sunDirection", sunDirection);
    r.field("sunColor", sunColor);
    r.field("sunSize", sunSize);
    r.field("cloudCover", cloudCover);
    r.field("cloudColor", cloudColor);
    r.field("cloudSpeed", cloudSpeed);
}

} // namespace eng
