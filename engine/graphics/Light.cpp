/*
 * Exposes a light's settings to a reflector by name, and its intensity setter to a method table.
 */
#include "engine/graphics/Light.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

void Light::reflect(Reflector& r)
{
    // The base class's fields come before the light's own.
    Base::reflect(r);
    r.field("type", type);
    r.field("color", color);
    r.field("intensity", intensity);
    r.field("range", range);
    r.field("spotAngle", spotAngle);
    r.field("shadows", shadows);
}

void Light::registerMethods(MethodTable<Light>& m)
{
    m.add("setIntensity", &Light::setIntensity);
}

} // namespace eng
