/*
 * Looks up meshes, textures, sprites and materials by path and keeps what it finds in maps, so
 * later requests share one object. On a cache miss, meshes come from built-in shapes, textures
 * from generators and then files, and materials from JSON files under the content root. The
 * register methods write to the same maps and replace what stood under that path. A mesh, texture
 * or sprite that cannot be found gives null, while a material gives a default one.
 * prefetchTextures() fills the texture map ahead of use, with several threads where the platform
 * has them.
 */
#include "engine/graphics/GraphicsAssets.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPath.h"
#include "engine/content/JsonReader.h"
#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/TextureGenerator.h"
#include "engine/graphics/TextureFile.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace eng {

std::filesystem::path GraphicsAssets::defaultContentRoot()
{
    return ContentLibrary::defaultRoot();
}

GraphicsAssets::GraphicsAssets(std::filesystem::path contentRoot) : contentRoot_(std::move(contentRoot)) {}

GraphicsAssets::~GraphicsAssets() = default;

// The first call for an engine creates the system; later calls find that one, so all users of an
// engine share its caches.
GraphicsAssets& GraphicsAssets::of(Engine& engine)
{
    if (auto* a = engine.system<GraphicsAssets>()) return *a;
    return engine.emplaceSystem<GraphicsAssets>();
}

// The insert succeeds only the first time for a kind and path, so an asset asked for every frame
// is logged once. When a reason is given it forms the message, and the path appears only if the
// reason contains it.
void GraphicsAssets::reportMissing(const std::string& kind, const std::string& path, const std::string& why)
{
    if (reported_.insert(kind + ":" + path).second)
        logError(why.empty() ? "unknown " + kind + " '" + path + "'" : kind + " " + why);
}

// ---- meshes

bool GraphicsAssets::makeBuiltinMesh(const std::string& path)
{
    Mesh m;
    if (path == "mesh:box" || path == "mesh:cube") m = Mesh::box();
    else if (path == "mesh:sphere") m = Mesh::sphere();
    else if (path == "mesh:capsule") m = Mesh::capsule();
    else if (path == "mesh:cylinder") m = Mesh::cylinder();
    else if (path == "mesh:plane") m = Mesh::plane();
    else if (path == "mesh:cone") m = Mesh::cone();
    else if (path == "mesh:quad") m = Mesh::quad();
    else if (path == "mesh:wedge") m = Mesh::wedge();
    else return false;
    // Stored under the name asked for, so "mesh:box" and "mesh:cube" become two separate objects.
    meshes_[path] = std::make_shared<const Mesh>(std::move(m));
    return true;
}

// A miss is not cached: the next request tries again, and a mesh registered in the meantime is
// found.
std::shared_ptr<const Mesh> GraphicsAssets::mesh(std::string_view path)
{
    if (auto it = meshes_.find(path); it != meshes_.end()) return it->second;
    std::string p(path);
    if (makeBuiltinMesh(p)) return meshes_[p];
    reportMissing("mesh", p);
    return nullptr;
}

// Versions with fewer segments, kept in the same map under the path plus "#coarse". Null means
// only that the shape has no such version, so nothing is logged and the caller must be ready for
// it.
std::shared_ptr<const Mesh> GraphicsAssets::coarseMesh(std::string_view path)
{
    std::string key = std::string(path) + "#coarse";
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    Mesh m;
    if (path == "mesh:sphere") m = Mesh::sphere(0.5f, 12, 8);
    else if (path == "mesh:capsule") m = Mesh::capsule(0.5f, 2.0f, 10, 3);
    else if (path == "mesh:cylinder") m = Mesh::cylinder(0.5f, 2.0f, 10);
    else if (path == "mesh:cone") m = Mesh::cone(0.5f, 1.0f, 10);
    else return nullptr;
    return meshes_[key] = std::make_shared<const Mesh>(std::move(m));
}

// Attributes are completed before the mesh becomes const and shared. Holders of a mesh registered
// earlier under this path keep the old one.
void GraphicsAssets::registerMesh(const std::string& path, Mesh mesh)
{
    mesh.completeAttributes();
    meshes_[path] = std::make_shared<const Mesh>(std::move(mesh));
}

// ---- textures

bool GraphicsAssets::generateBuiltinTexture(const std::string& path, Texture& t)
{
    using namespace TextureGenerator;
    // "textures/bricks" gives "bricks", while "textures/bricks.png" matches no generator and goes
    // on to the file lookup. Prefetch workers run this function at the same time, so it must not
    // write to members.
    const std::string name = path.rfind("textures/", 0) == 0 ? path.substr(9) : std::string();
    if (name == "white") t = Texture(4, 4, Colors::White);
    else if (name == "checker") t = checker(128, 8, Color(0.85f, 0.85f, 0.85f, 1), Color(0.55f, 0.55f, 0.55f, 1));
    else if (name == "noise") t = noise(128, Color(0.6f, 0.6f, 0.6f, 1), Colors::White, 8, 11);
    else if (name == "bricks") t = bricks(256, Color(0.66f, 0.36f, 0.27f, 1), Color(0.78f, 0.75f, 0.7f, 1), 8, 3);
    else if (name == "concrete") t = concrete(128, Color(0.72f, 0.71f, 0.68f, 1), 5);
    else if (name == "grass") t = grass(128, Color(0.36f, 0.5f, 0.22f, 1), 7);
    else if (name == "dirt") t = grass(128, Color(0.5f, 0.42f, 0.3f, 1), 17);
    else if (name == "asphalt") t = concrete(128, Color(0.3f, 0.3f, 0.32f, 1), 23);
    else if (name == "planks") t = planks(128, Color(0.55f, 0.4f, 0.25f, 1), 6, 9);
    else if (name == "metal") t = noise(128, Color(0.75f, 0.76f, 0.78f, 1), Colors::White, 16, 29);
    else if (name == "softdot") t = softDot(64);
    else if (name == "camo_woodland")
        t = camo(256, Color(0.33f, 0.36f, 0.22f, 1), Color(0.2f, 0.25f, 0.14f, 1), Color(0.45f, 0.37f, 0.24f, 1),
                 Color(0.1f, 0.1f, 0.08f, 1), 41);
    else if (name == "camo_desert")
        t = camo(256, Color(0.78f, 0.68f, 0.5f, 1), Color(0.62f, 0.5f, 0.34f, 1), Color(0.86f, 0.8f, 0.64f, 1),
                 Color(0.45f, 0.36f, 0.25f, 1), 43);
    else if (name == "camo_urban")
        t = camo(256, Color(0.55f, 0.56f, 0.58f, 1), Color(0.32f, 0.33f, 0.36f, 1), Color(0.78f, 0.78f, 0.8f, 1),
                 Color(0.15f, 0.15f, 0.17f, 1), 47);
    else if (name == "camo_snow")
        t = camo(256, Color(0.92f, 0.93f, 0.95f, 1), Color(0.7f, 0.73f, 0.76f, 1), Color(0.98f, 0.98f, 1, 1),
                 Color(0.45f, 0.48f, 0.5f, 1), 53);
    else if (name == "camo_tiger")
        t = camo(256, Color(0.45f, 0.42f, 0.2f, 1), Color(0.12f, 0.12f, 0.08f, 1), Color(0.3f, 0.35f, 0.15f, 1),
                 Color(0.6f, 0.5f, 0.3f, 1), 59);
    else if (name == "camo_red")
        t = camo(256, Color(0.55f, 0.12f, 0.1f, 1), Color(0.3f, 0.05f, 0.05f, 1), Color(0.8f, 0.25f, 0.2f, 1),
                 Color(0.1f, 0.05f, 0.05f, 1), 61);
    else return false;
    return true;
}

bool GraphicsAssets::makeBuiltinTexture(const std::string& path)
{
    Texture t;
    if (!generateBuiltinTexture(path, t)) return false;
    textures_[path] = std::make_shared<const Texture>(std::move(t));
    return true;
}

bool GraphicsAssets::loadTextureFile(const std::string& path)
{
    std::string name = path;
    // Only the file name gets the extension; the cache key stays the path as asked for.
    // prefetchTextures() has to apply the same rule to find the same files.
    if (!std::filesystem::path(name).has_extension()) name += ".png";
    std::string error;
    const std::filesystem::path file = ContentPath::resolve(contentRoot_, name, error);
    std::error_code ec;
    if (file.empty()) {
        // Reported here, where the reason is known. The report texture() makes afterwards has the
        // same kind and path, so it is dropped.
        reportMissing("texture", path, error);
        return false;
    }
    // A missing file is left for texture() to report. The error_code overload keeps a file system
    // error from throwing.
    if (!std::filesystem::exists(file, ec)) return false;
    Texture t = TextureFile::load(file.string(), &error);
    if (t.empty()) {
        logError(name + ": " + error);
        return false;
    }
    textures_[path] = std::make_shared<const Texture>(std::move(t));
    return true;
}

void GraphicsAssets::prefetchTextures(const std::vector<std::string>& paths)
{
    // Each path is taken once and only if it is not cached, so no two workers make the same
    // texture and the cached ones stay as they are.
    std::vector<std::string> wanted;
    for (const std::string& p : paths)
        if (!p.empty() && textures_.find(p) == textures_.end() &&
            std::find(wanted.begin(), wanted.end(), p) == wanted.end())
            wanted.push_back(p);
    if (wanted.empty()) return;
    // Workers only fill their own slots; the cache is written here afterwards.
    // A texture a worker could not make is left to texture(), which says why.
    std::vector<Texture> made(wanted.size());
    const std::filesystem::path root = contentRoot_;
    auto make = [&](size_t i) {
        if (generateBuiltinTexture(wanted[i], made[i])) return;
        std::string name = wanted[i], error;
        if (!std::filesystem::path(name).has_extension()) name += ".png";
        const std::filesystem::path file = ContentPath::resolve(root, name, error);
        std::error_code ec;
        if (!file.empty() && std::filesystem::exists(file, ec)) made[i] = TextureFile::load(file.string(), &error);
    };
#ifdef __EMSCRIPTEN__
    for (size_t i = 0; i < wanted.size(); ++i) make(i);
#else
    // fetch_add hands out each index once, so threads need no lock, and a slow texture does not
    // hold up the others. A thread ends when its index lies past the list.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < wanted.size();) make(i);
    };
    // The calling thread works too, hence one helper fewer than textures or cores. Three textures
    // on eight cores get two helpers; twenty on sixteen cores would get fifteen, which the loop
    // below cuts to seven. hardware_concurrency() may return 0, and max() turns that into no
    // helpers. The list is not empty here, so size() - 1 cannot wrap.
    const size_t helpers = std::min<size_t>(wanted.size() - 1, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < std::min<size_t>(helpers, 7); ++t) threads.emplace_back(work);
    work();
    // The threads use locals of this function by reference, so all must end before the results are
    // read and before it returns.
    for (std::thread& t : threads) t.join();
#endif
    for (size_t i = 0; i < wanted.size(); ++i)
        if (!made[i].empty()) textures_[wanted[i]] = std::make_shared<const Texture>(std::move(made[i]));
}

// Generators are tried before files, so a file cannot take the place of a built-in name asked for
// without an extension; registerTexture() can.
std::shared_ptr<const Texture> GraphicsAssets::texture(std::string_view path)
{
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::string p(path);
    if (makeBuiltinTexture(p) || loadTextureFile(p)) return textures_[p];
    reportMissing("texture", p);
    return nullptr;
}

void GraphicsAssets::registerTexture(const std::string& path, Texture texture)
{
    textures_[path] = std::make_shared<const Texture>(std::move(texture));
}

// Keeps the pointer it is given, so the cache and the caller share one texture without a copy of
// the pixels.
void GraphicsAssets::registerTexture(const std::string& path, std::shared_ptr<const Texture> texture)
{
    textures_[path] = std::move(texture);
}

// ---- sprites

void GraphicsAssets::ensureSprites()
{
    // icons_ is set before registerSprites() gets this object, so a call from there back into a
    // sprite lookup would return here instead of starting again.
    if (icons_) return;
    icons_ = std::make_unique<IconAtlas>();
    icons_->registerSprites(*this);
    registerTexture("textures/icon_atlas", icons_->texture());
}

const Sprite* GraphicsAssets::sprite(std::string_view path)
{
    ensureSprites();
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        // Runs for every sprite found, also for those registered elsewhere and for whole-texture
        // sprites from their second request on, so ensurePainted() must accept names the atlas
        // does not know.
        icons_->ensurePainted(path);
        return &it->second;
    }
    // A plain texture path also works as a whole-texture sprite.
    if (path.rfind("textures/", 0) == 0) {
        if (auto tex = texture(path)) {
            Sprite s;
            s.name = std::string(path);
            s.texture = tex;
            // The rectangle is in pixels: "textures/white" gives 0, 0, 4, 4.
            s.rect = Vec4(0, 0, float(tex->width()), float(tex->height()));
            // Stored under its path, so the next request finds it above. The pointer refers to the
            // entry in sprites_, not to a copy.
            return &sprites_.emplace(s.name, s).first->second;
        }
        // texture() has already reported the miss.
        return nullptr;
    }
    reportMissing("sprite", std::string(path));
    return nullptr;
}

// Only looks at registered names and loads nothing: a texture path gives false until sprite() has
// made a sprite of it.
bool GraphicsAssets::hasSprite(std::string_view path)
{
    ensureSprites();
    return sprites_.find(path) != sprites_.end();
}

std::vector<std::string> GraphicsAssets::spriteNames()
{
    ensureSprites();
    std::vector<std::string> names;
    for (auto& [name, s] : sprites_) names.push_back(name);
    return names;
}

// A second sprite of the same name is written over the first, so pointers that sprite() returned
// earlier show the new contents.
void GraphicsAssets::registerSprite(Sprite sprite)
{
    std::string name = sprite.name;
    sprites_[name] = std::move(sprite);
}

// ---- materials

std::string GraphicsAssets::materialFile(std::string_view path)
{
    std::string name(path);
    if (!std::filesystem::path(name).has_extension()) name += ".json";
    return name;
}

bool GraphicsAssets::readMaterial(const ContentDocument& doc, Material& out, ContentErrors& errors)
{
    // Errors from reading the document are passed on even when it is unusable; in that case out
    // stays untouched.
    for (const ContentError& e : doc.readErrors) errors.add(e);
    if (!doc.ok) return false;
    // A material file is a Material's fields: the same reader, checks and messages as a
    // component's fields in a scene (unknown fields, wrong types, asset paths that leave content/).
    JsonReader reader(doc.file, errors);
    reader.read("Material", doc.root, "", [&out](Reflector& r) { out.reflect(r); });
    // Comes after the read, when the errors from the fields have been added too.
    errors.locate(doc.file, doc.text);
    // False does not mean that out is empty: fields read without trouble are already in it, and
    // loadMaterialFile() relies on that.
    return !reader.failed();
}

bool GraphicsAssets::loadMaterialFile(const std::string& path)
{
    const std::string name = materialFile(path);
    std::string error;
    const std::filesystem::path file = ContentPath::resolve(contentRoot_, name, error);
    std::error_code ec;
    if (file.empty()) {
        reportMissing("material", path, error);
        return false;
    }
    if (!std::filesystem::exists(file, ec)) return false;
    ContentLibrary files(contentRoot_);
    ContentErrors errors;
    Material m;
    // What could be read is kept: a bad colour leaves that colour white, not the whole surface.
    readMaterial(*files.load(name), m, errors);
    errors.logAll();
    // A file with errors is cached like a good one and counts as loaded, so its errors are logged
    // once and material() does not also call it missing.
    materials_[path] = std::make_shared<const Material>(m);
    return true;
}

std::shared_ptr<const Material> GraphicsAssets::material(std::string_view path)
{
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    std::string p(path);
    if (loadMaterialFile(p)) return materials_[p];
    reportMissing("material", p);
    // The caller gets a default material to draw with instead of null. It is cached under the
    // path, so the file is not looked for again; only registerMaterial() replaces it.
    auto fallback = std::make_shared<const Material>();
    materials_[p] = fallback;
    return fallback;
}

// Stores a copy, so later changes to the caller's material have no effect here. Pointers handed
// out before keep the former material.
void GraphicsAssets::registerMaterial(const std::string& path, const Material& material)
{
    materials_[path] = std::make_shared<const Material>(material);
}

} // namespace eng
