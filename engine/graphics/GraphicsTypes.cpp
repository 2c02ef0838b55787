/*
 * Adds the graphics components to a type registry in one call, so a caller needs neither their
 * headers nor their names.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineTracer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/graphics/Skybox.h"

namespace eng {

// A new graphics component needs its own add line here to reach the registry.
void registerGraphicsTypes(TypeRegistry& types)
{
    types.add<Camera>();
    types.add<Light>();
    types.add<MeshFilter>();
    types.add<MeshRenderer>();
    types.add<ParticleEmitter>();
    types.add<LineTracer>();
    types.add<Skybox>();
    types.add<RenderSettings>();
    types.add<ScreenOverlay>();
}

} // namespace eng
