#pragma once
// Draws the object's MeshFilter mesh with a material: the first of
// `materials` (assets by path) or, when that list is empty, the inline
// `material` fields. material() gives this renderer its own copy to change
// (a hit flash, a fade) without touching the shared asset.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Bounds.h"
#include "engine/graphics/Material.h"

#include <memory>
#include <vector>

namespace eng {

class MeshRenderer : public Behaviour {
    TM_COMPONENT(MeshRenderer, Behaviour)
public:
    std::vector<AssetPath> materials;
    Color color{1, 1, 1, 1};           // per-renderer colour, multiplies the material's
    bool castShadows = true;
    bool receiveShadows = true;
    // Marked for the scanner's X-ray view: drawn through walls in outlineColor
    // while the renderer's outline pass is on.
    bool outline = false;
    Color outlineColor{1.0f, 0.25f, 0.2f, 1.0f};
    // Never moves: merged with other static renderers of its material.
    bool isStatic = false;

    void reflect(Reflector& r) override;
    static void registerMethods(MethodTable<MeshRenderer>& m);

    // The material drawn: this renderer's own copy if one was made, else the shared one.
    const Material& activeMaterial() const;
    // The shared material (asset or inline fields), never changed through here.
    const Material& sharedMaterial() const;
    // This renderer's own copy, made on first use.
    Material& material();
    void setSharedMaterial(const std::string& path);
    bool hasOwnMaterial() const { return instance_ != nullptr; }

    void setColor(const Color& c) { color = c; }
    void setOutline(bool on) { outline = on; }

    // World-space box of the mesh, empty without a mesh.
    Bounds worldBounds() const;

private:
    Material inline_;
    std::unique_ptr<Material> instance_;
    mutable std::shared_ptr<const Material> asset_;
    mutable std::string assetPath_;
};

} // namespace eng
