/*
 * Picks the material in a fixed order: the private copy, then the first listed asset, then the
 * inline fields. The asset is cached with its path and fetched again when the path differs, so the
 * list may be edited directly.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/MeshFilter.h"

namespace eng {

void MeshRenderer::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("materials", materials);
    r.field("material", inline_);
    r.field("color", color);
    r.field("castShadows", castShadows);
    r.field("receiveShadows", receiveShadows);
    r.field("outline", outline);
    r.field("outlineColor", outlineColor);
    r.field("isStatic", isStatic);
}

void MeshRenderer::registerMethods(MethodTable<MeshRenderer>& m)
{
    m.add("setOutline", &MeshRenderer::setOutline);
    m.add("setSharedMaterial", &MeshRenderer::setSharedMaterial);
}

const Material& MeshRenderer::sharedMaterial() const
{
    if (materials.empty() || materials.front().empty() || !isAttached()) return inline_;
    if (!asset_ || assetPath_ != materials.front().path) {
        assetPath_ = materials.front().path;
        asset_ = GraphicsAssets::of(engine()).material(assetPath_);
    }
    return *asset_;
}

const Material& MeshRenderer::activeMaterial() const
{
    return instance_ ? *instance_ : sharedMaterial();
}

Material& MeshRenderer::material()
{
    // The copy is a snapshot; later changes to the shared material don't reach it.
    if (!instance_) instance_ = std::make_unique<Material>(sharedMaterial());
    return *instance_;
}

void MeshRenderer::setSharedMaterial(const std::string& path)
{
    if (materials.empty()) materials.emplace_back();
    materials.front().path = path;
    // Without this the old private copy would go on hiding the new asset. References obtained
    // earlier from material() are invalid from here on.
    instance_.reset();
}

Bounds MeshRenderer::worldBounds() const
{
    auto* filter = gameObject().getComponent<MeshFilter>();
    auto mesh = filter ? filter->sharedMesh() : nullptr;
    // No filter and an unresolved mesh end the same way, in default bounds.
    if (!mesh) return {};
    return mesh->bounds().transformed(transform().localToWorld());
}

} // namespace eng
