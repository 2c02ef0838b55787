#pragma once
// The kit's primitive-mesh objects (body parts, markers, bullet marks) and
// switching their renderers, in one place.
#include "engine/math/MathTypes.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}

// A child object showing a primitive ("mesh:box", "mesh:sphere", ...) at a
// local position and scale, tinted, on the given layer.
eng::GameObject& addMeshObject(eng::Scene& scene, eng::Transform* parent, const char* name, const char* mesh,
                               const eng::Vec3& localPosition, const eng::Vec3& scale, const eng::Color& color,
                               int layer = 0);
// Every renderer on the object and below it.
void setRenderersEnabled(eng::GameObject& root, bool on);
