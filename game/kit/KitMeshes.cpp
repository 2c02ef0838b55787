/*
 * Builds tinted mesh objects from a filter and a renderer, and toggles the renderers of a whole
 * object tree.
 */
#include "game/kit/KitMeshes.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

eng::GameObject& addMeshObject(eng::Scene& scene, eng::Transform* parent, const char* name, const char* mesh,
                               const eng::Vec3& localPosition, const eng::Vec3& scale, const eng::Color& color,
                               int layer)
{
    eng::GameObject& go = scene.createObject(name, parent);
    go.setLayer(layer);
    go.transform().setLocalPosition(localPosition);
    go.transform().setLocalScale(scale);
    go.addComponent<eng::MeshFilter>().setMeshPath(mesh);
    auto& r = go.addComponent<eng::MeshRenderer>();
    r.color = color;
    // The test is on x alone and is strict: a scale.x of exactly 0.05 casts no shadow.
    r.castShadows = scale.x > 0.05f;  // specks and marks cast none
    return go;
}

// Touches only the renderers, so the objects and their other components keep their state.
void setRenderersEnabled(eng::GameObject& root, bool on)
{
    for (eng::MeshRenderer* r : root.getComponentsInChildren<eng::MeshRenderer>(true)) r->setEnabled(on);
}
