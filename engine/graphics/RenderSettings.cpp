/*
 * Hands the fog and hemispheric ambient values to a Reflector by name, after whatever the base
 * class reflects.
 */
#include "engine/graphics/RenderSettings.h"

namespace eng {

void RenderSettings::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("fog", fog);
    r.field("fogColor", fogColor);
    r.field("fogDensity", fogDensity);
    r.field("ambientSkyColor", ambientSkyColor);
    r.field("ambientGroundColor", ambientGroundColor);
    r.field("ambientIntensity", ambientIntensity);
}

} // namespace eng
