#pragma once
namespace eng {
class TypeRegistry;
// Cameras, lights, mesh filters and renderers, particles, tracers, sky,
// scene lighting and screen overlays.
void registerGraphicsTypes(TypeRegistry& types);
}
