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
}

} // namespace eng
