/*
 * Turns sizes in metres into scene objects built on a few stock meshes. Each shape method picks a
 * texture repeat from the piece's size, has meshObject create the object with its mesh, material,
 * tint and tag, then sets position, rotation and scale and adds a collider if the piece is solid.
 * Scale carries the size, so colliders are given in mesh units and grow with the object. The
 * movable flag is shared state read as each piece is created, so it must be set before the pieces
 * it is meant for.
 */
#include "Geometry.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace {

// Decides which pieces meshObject tags "Metal". Hazard counts as metal, so striped booms and
// frames get the tag too. Water is not in the list, so the two tags there never compete for one
// object.
bool metallic(Surface s)
{
    return s == Surface::Metal || s == Surface::Corrugated || s == Surface::Rust || s == Surface::Hazard;
}

} // namespace

// Divides by 255 without clamping, so components outside 0 to 255 give values outside 0 to 1; 51
// becomes 0.2. Alpha is fixed at 1.
eng::Color rgb(int r, int g, int b) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f}; }

// Makes an empty node without mesh, collider or scale, so children keep their sizes in metres.
// Parts hung on a box or cylinder would inherit its scale and be stretched, which is why compound
// objects hang on a group.
eng::GameObject& Geometry::group(eng::Transform* parent, const std::string& name, const eng::Vec3& position, float yaw)
{
    eng::GameObject& go = scene_.createObject(name, parent);
    go.transform().setLocalPosition(position);
    if (yaw != 0.0f) go.transform().setLocalRotation(eng::Euler(0.0f, yaw, 0.0f));
    return go;
}

eng::GameObject& Geometry::meshObject(eng::Transform* parent, const std::string& name, const char* mesh,
                                      const std::string& material, const eng::Color& tint, Surface surface)
{
    eng::GameObject& go = scene_.createObject(name, parent);
    go.addComponent<eng::MeshFilter>().mesh.path = mesh;
    auto& r = go.addComponent<eng::MeshRenderer>();
    r.materials.push_back({material});
    r.color = tint;
    // Read once, here: a later setMovable call does not change pieces already made.
    r.isStatic = !movable_;
    if (metallic(surface)) go.setTag("Metal");
    if (surface == Surface::Water) go.setTag("Water");
    return go;
}

eng::GameObject& Geometry::box(eng::Transform* parent, const std::string& name, const eng::Vec3& center,
                               const eng::Vec3& size, Surface surface, const eng::Color& tint, float yaw, Solid solid)
{
    // Flat pieces tile over their top, upright ones over their widest side;
    // small pieces show one repeat, which nobody can tell at their size.
    const bool flat = size.y < 0.5f * std::min(size.x, size.z);
    // Small wins over flat. A helipad bar of 4 x 0.02 x 0.7 is not small, and 0.02 is under half
    // of 0.7, so it tiles over 4 by 0.7; a door of 22 x 11 x 0.2 counts as upright and tiles over
    // 22 by 11.
    const bool small = std::max({size.x, size.y, size.z}) < 3.0f;
    const eng::Vec2 tiles = small ? eng::Vec2(1.0f)
                            : flat ? materials_.tilesFor(surface, size.x, size.z)
                                   : materials_.tilesFor(surface, std::max(size.x, size.z), size.y);
    eng::GameObject& go = meshObject(parent, name, "mesh:box", materials_.use(surface, tiles), tint, surface);
    go.transform().setLocalPosition(center);
    if (yaw != 0.0f) go.transform().setLocalRotation(eng::Euler(0.0f, yaw, 0.0f));
    go.transform().setLocalScale(size);
    if (solid == Solid::Yes) go.addComponent<eng::BoxCollider>();
    return go;
}

eng::GameObject& Geometry::block(eng::Transform* parent, const std::string& name, const eng::Vec3& from,
                                 const eng::Vec3& to, Surface surface, const eng::Color& tint, Solid solid)
{
    // Sorting the corners per axis lets callers give them in either order and keeps the size from
    // going negative. From (-73, 0, 107) to (-67, 19.6, 113) gives centre (-70, 9.8, 110) and size
    // (6, 19.6, 6).
    const eng::Vec3 lo = glm::min(from, to), hi = glm::max(from, to);
    return box(parent, name, (lo + hi) * 0.5f, hi - lo, surface, tint, 0.0f, solid);
}

eng::GameObject& Geometry::cylinder(eng::Transform* parent, const std::string& name, const eng::Vec3& base,
                                    float radius, float height, Surface surface, const eng::Color& tint, Solid solid)
{
    const eng::Vec2 tiles = std::max(radius * 2.0f, height) < 3.0f ? eng::Vec2(1.0f)
                                                                   : materials_.tilesFor(surface, 6.2832f * radius, height);
    eng::GameObject& go = meshObject(parent, name, "mesh:cylinder", materials_.use(surface, tiles), tint, surface);
    go.transform().setLocalPosition(base + eng::Vec3(0, height * 0.5f, 0));
    // The mesh is 2 high with radius 0.5.
    go.transform().setLocalScale({radius * 2.0f, height * 0.5f, radius * 2.0f});
    if (solid == Solid::Yes) {
        // Width equal to height still takes the capsule. In both branches the collider is in mesh
        // units, 2 high and 1 wide, and the scale above brings it to size: radius 5 and height 8
        // make a box of 10 x 8 x 10. A capsule has round ends, so a tall cylinder has no flat top
        // to stand on.
        if (radius * 2.0f > height) {
            // A disc (a helipad, a cap): a capsule would swell into a ball as
            // wide as the disc, so a flat box of the disc's size stands in.
            go.addComponent<eng::BoxCollider>().setSize({1.0f, 2.0f, 1.0f});
        } else {
            auto& c = go.addComponent<eng::CapsuleCollider>();
            c.setRadius(0.5f);
            c.setHeight(2.0f);
        }
    }
    return go;
}

eng::GameObject& Geometry::rod(eng::Transform* parent, const std::string& name, const eng::Vec3& center, float radius,
                               float length, const eng::Vec3& eulerDegrees, Surface surface, const eng::Color& tint,
                               Solid solid)
{
    const eng::Vec2 tiles = std::max(radius * 2.0f, length) < 3.0f ? eng::Vec2(1.0f)
                                                                   : materials_.tilesFor(surface, 6.2832f * radius, length);
    eng::GameObject& go = meshObject(parent, name, "mesh:cylinder", materials_.use(surface, tiles), tint, surface);
    // Unlike cylinder(), the position is the middle of the rod, so the rotation leaves it in
    // place. A solid rod gets a capsule whatever its proportions.
    go.transform().setLocalPosition(center);
    go.transform().setLocalRotation(eng::Euler(eulerDegrees));
    go.transform().setLocalScale({radius * 2.0f, length * 0.5f, radius * 2.0f});
    if (solid == Solid::Yes) {
        auto& c = go.addComponent<eng::CapsuleCollider>();
        c.setRadius(0.5f);
        c.setHeight(2.0f);
    }
    return go;
}

eng::GameObject& Geometry::sphere(eng::Transform* parent, const std::string& name, const eng::Vec3& center,
                                  const eng::Vec3& size, Surface surface, const eng::Color& tint, Solid solid)
{
    const eng::Vec2 tiles = std::max({size.x, size.y, size.z}) < 3.0f
                                ? eng::Vec2(1.0f)
                                : materials_.tilesFor(surface, 3.1416f * std::max(size.x, size.z), size.y);
    eng::GameObject& go = meshObject(parent, name, "mesh:sphere", materials_.use(surface, tiles), tint, surface);
    go.transform().setLocalPosition(center);
    go.transform().setLocalScale(size);
    if (solid == Solid::Yes) go.addComponent<eng::SphereCollider>();
    return go;
}

eng::GameObject& Geometry::cone(eng::Transform* parent, const std::string& name, const eng::Vec3& base, float radius,
                                float height, Surface surface, const eng::Color& tint, Solid solid)
{
    const eng::Vec2 tiles = std::max(radius * 2.0f, height) < 3.0f ? eng::Vec2(1.0f)
                                                                   : materials_.tilesFor(surface, 6.2832f * radius, height);
    eng::GameObject& go = meshObject(parent, name, "mesh:cone", materials_.use(surface, tiles), tint, surface);
    // The mesh is 1 high on a base of radius 0.5, centred on the origin.
    go.transform().setLocalPosition(base + eng::Vec3(0, height * 0.5f, 0));
    // The height goes in whole, not halved as for the cylinder, because this mesh is 1 high. A
    // solid cone gets a box collider, which also fills the air beside the tip.
    go.transform().setLocalScale({radius * 2.0f, height, radius * 2.0f});
    if (solid == Solid::Yes) go.addComponent<eng::BoxCollider>();
    return go;
}
