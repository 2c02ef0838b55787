/*
 * Merges static renderers into fewer draws, grouping them by ground cell and by every material
 * setting except colour. Transforms and colours are baked into one merged mesh per group, with a
 * second, coarser mesh where some part has a coarse twin. update compares the renderer list with
 * the last one and rebuilds everything when it differs. The draw items hold raw pointers into the
 * mesh and material lists, so they are valid only until the next rebuild.
 */
#include "engine/render/StaticBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace eng {

namespace {

// Everything about a material except its colour, which goes into the vertices.
std::string lookKey(const Material& m, bool castShadows, bool receiveShadows, int layer)
{
    char buf[256];
    // %g keeps six significant digits, so settings that differ by less share a group and take the
    // first renderer's material.
    std::snprintf(buf, sizeof buf, "%g,%g|%g,%g,%g,%g|%g|%d%d%d%d|%d", m.textureScale.x, m.textureScale.y,
                  m.emission.r, m.emission.g, m.emission.b, m.emission.a, m.smoothness, m.unlit, m.doubleSided,
                  castShadows, receiveShadows, layer);
    // The path stays out of the fixed buffer, so a long one cannot be cut short and match another
    // texture's key.
    return m.mainTexture.path + "|" + buf;
}

} // namespace

// Compares pointers and their order only: moving or recolouring a renderer in an unchanged list
// does not trigger a rebuild.
void StaticBatcher::update(const std::vector<MeshRenderer*>& renderers, GpuCache& cache, GraphicsAssets& assets)
{
    bool same = renderers.size() == last_.size();
    for (size_t i = 0; same && i < renderers.size(); ++i) same = renderers[i] == last_[i];
    if (same) return;
    last_.assign(renderers.begin(), renderers.end());
    rebuild(renderers, cache, assets);
}

void StaticBatcher::rebuild(const std::vector<MeshRenderer*>& renderers, GpuCache& cache, GraphicsAssets& assets)
{
    ++rebuilds_;
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Mesh> coarse;   // its coarse twin, or null
        Mat4 model;
        Color color;
    };
    struct Group {
        std::vector<Part> parts;
        float coarseRadius = 0.0f;   // the largest round part, world metres; 0: no coarse twin
        Material material;
        bool castShadows = true, receiveShadows = true;
        int layer = 0;
        Bounds bounds;
    };
    std::map<std::string, Group> groups;
    for (MeshRenderer* r : renderers) {
        auto* filter = r->gameObject().getComponent<MeshFilter>();
        auto mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh) continue;
        const Material& m = r->activeMaterial();
        Mat4 model = r->transform().localToWorld();
        Bounds b = mesh->bounds().transformed(model);
        Vec3 c = b.center();
        char cell[48];
        // floor keeps the two sides of zero apart: with cells of 10, x = -5 falls in cell -1,
        // where a plain cast would give 0. Height is ignored, and the centre alone picks the cell,
        // so a group's bounds may reach past it.
        std::snprintf(cell, sizeof cell, "%d,%d#", int(std::floor(c.x / kCellSize)), int(std::floor(c.z / kCellSize)));
        Group& g = groups[cell + lookKey(m, r->castShadows, r->receiveShadows, r->gameObject().layer())];
        if (g.parts.empty()) {
            g.material = m;
            // Each part carries its own colour in its vertices, so the shared material must be
            // white or colour would be applied twice.
            g.material.color = Colors::White;
            g.material.tintColor = Colors::White;
            g.castShadows = r->castShadows;
            g.receiveShadows = r->receiveShadows;
            g.layer = r->gameObject().layer();
        }
        auto coarse = assets.coarseMesh(filter->mesh.path);
        g.parts.push_back({mesh, coarse, model, m.finalColor() * r->color});
        Vec3 e = b.extents();
        // Takes the largest half extent on any axis, from parts with a coarse twin only: 2.5
        // followed by extents (1, 3, 2) gives 3.
        if (coarse) g.coarseRadius = std::max({g.coarseRadius, e.x, e.y, e.z});
        g.bounds.encapsulate(b);
    }

    std::vector<std::string> textures;
    for (const auto& [key, g] : groups)
        if (!g.material.mainTexture.empty()) textures.push_back(g.material.mainTexture.path);
    assets.prefetchTextures(textures);

    // Merged meshes live on the GPU only: nothing reads them back.
    items_.clear();
    gpuMeshes_.clear();
    materials_.clear();
    for (auto& [key, g] : groups) {
        MeshBuilder builder;
        for (const Part& p : g.parts) builder.add(*p.mesh, p.model, p.color);
        gpuMeshes_.push_back(std::make_unique<GpuMesh>(cache.gl(), builder.build()));
        auto material = std::make_shared<const Material>(g.material);
        DrawItem item;
        // The mesh is owned through a unique_ptr, so this pointer survives growth of the vector.
        item.mesh = gpuMeshes_.back().get();
        if (g.coarseRadius > 0.0f) {
            MeshBuilder coarse;
            // Parts without a twin go in at full detail, so the coarse mesh still shows the whole
            // group.
            for (const Part& p : g.parts) coarse.add(p.coarse ? *p.coarse : *p.mesh, p.model, p.color);
            gpuMeshes_.push_back(std::make_unique<GpuMesh>(cache.gl(), coarse.build()));
            item.coarseMesh = gpuMeshes_.back().get();
            item.coarseRadius = g.coarseRadius;
        }
        item.bounds = g.bounds;
        item.material = material.get();
        item.color = Colors::White;
        item.texture = material->mainTexture.empty() ? nullptr : cache.texture(assets.texture(material->mainTexture.path));
        item.castShadows = g.castShadows;
        item.receiveShadows = g.receiveShadows;
        item.layer = g.layer;
        // Moving the shared_ptr leaves the material where it is, so item.material stays valid, but
        // the local is empty from here on.
        materials_.push_back(std::move(material));
        items_.push_back(item);
    }
}

} // namespace eng
