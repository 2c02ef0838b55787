#pragma once
// The cache of everything drawable by path: meshes ("mesh:box" and models
// registered by code), textures ("textures/bricks", generated, or a PNG under
// content/), sprites ("sprites/cash") and materials ("materials/brick", read
// from content/materials/brick.json). One per engine; headless code fills and
// reads it, the renderer uploads what it finds.
#include "engine/content/ContentDocument.h"
#include "engine/core/EngineSystem.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class IconAtlas;

class GraphicsAssets : public EngineSystem {
public:
    explicit GraphicsAssets(std::filesystem::path contentRoot = defaultContentRoot());
    ~GraphicsAssets() override;
    static std::filesystem::path defaultContentRoot();
    // The engine's cache, added on first use.
    static GraphicsAssets& of(Engine& engine);

    // Unknown paths log one error each and give nullptr; callers skip the draw.
    std::shared_ptr<const Mesh> mesh(std::string_view path);
    // A coarser version of a built-in round primitive (sphere, capsule,
    // cylinder, cone) for far away, where its facets are under a pixel; null
    // for every other mesh.
    std::shared_ptr<const Mesh> coarseMesh(std::string_view path);
    std::shared_ptr<const Texture> texture(std::string_view path);
    // Makes those of these textures not cached yet all at once, on worker
    // threads, so a scene's first frame does not decode and generate them one
    // after another. What cannot be made is left for texture() to report.
    void prefetchTextures(const std::vector<std::string>& paths);
    const Sprite* sprite(std::string_view path);
    // Unknown materials log one error and give a plain white material.
    std::shared_ptr<const Material> material(std::string_view path);

    void registerMesh(const std::string& path, Mesh mesh);
    void registerTexture(const std::string& path, Texture texture);
    void registerTexture(const std::string& path, std::shared_ptr<const Texture> texture);
    void registerSprite(Sprite sprite);
    void registerMaterial(const std::string& path, const Material& material);

    bool hasMesh(std::string_view path) const { return meshes_.count(std::string(path)) > 0; }
    bool hasSprite(std::string_view path);
    std::vector<std::string> spriteNames();

    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    // A material's file under content/ ("materials/brick" is materials/brick.json).
    static std::string materialFile(std::string_view path);
    // Reads a material file's fields into `out`; false (and why in errors) when any was wrong.
    static bool readMaterial(const ContentDocument& doc, Material& out, ContentErrors& errors);

private:
    bool makeBuiltinMesh(const std::string& path);
    // Pure, and so safe on any thread: the generated texture a path names.
    static bool generateBuiltinTexture(const std::string& path, Texture& out);
    bool makeBuiltinTexture(const std::string& path);
    bool loadTextureFile(const std::string& path);
    bool loadMaterialFile(const std::string& path);
    void ensureSprites();
    void reportMissing(const std::string& kind, const std::string& path, const std::string& why = {});

    std::filesystem::path contentRoot_;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const Material>, std::less<>> materials_;
    std::set<std::string, std::less<>> reported_;
    std::unique_ptr<IconAtlas> icons_;
};

} // namespace eng
