/*
 * Turns footprints and end points into named boxes made through Geometry, hung under groups where
 * a piece has several parts. Shells are put together from slabs that meet edge to edge, walls and
 * road lines are one box turned to its direction, and doors are two boxes in the door's own space.
 * The skyline takes sizes, offsets and spacing from a small seeded sequence, so the order of its
 * draws is part of the result. Nothing is kept between calls.
 */
#include "Architecture.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vec2;
using eng::Vec3;

namespace {

// Outer wall thickness and also the inset of the roof slab, so a footprint needs sides longer than
// 0.6 to leave a hollow inside.
constexpr float kWall = 0.3f;

// A small deterministic sequence for the skyline (the engine's random source
// belongs to the running game).
class Dice {
public:
    // Unsigned arithmetic wraps modulo 2^32, so any seed is accepted; seed 0 starts at state 1.
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return float(state_ >> 8) / float(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }

private:
    uint32_t state_;
};

} // namespace

namespace Architecture {

GameObject& building(Geometry& geo, Transform* parent, const std::string& name, float x0, float z0, float x1, float z1,
                     float base, float top, const BuildingStyle& s)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    const float h = top - base;
    // The south and north walls span the full width and the west and east walls fit between them,
    // so no two walls share a corner volume. The parapets below follow the same scheme.
    geo.block(t, "WallS", {x0, base, z0}, {x1, top, z0 + kWall}, s.facade, s.wall);
    geo.block(t, "WallN", {x0, base, z1 - kWall}, {x1, top, z1}, s.facade, s.wall);
    geo.block(t, "WallW", {x0, base, z0 + kWall}, {x0 + kWall, top, z1 - kWall}, s.facade, s.wall);
    geo.block(t, "WallE", {x1 - kWall, base, z0 + kWall}, {x1, top, z1 - kWall}, s.facade, s.wall);
    geo.block(t, "Roof", {x0 + kWall, top - 0.3f, z0 + kWall}, {x1 - kWall, top, z1 - kWall}, s.roof, s.roofTint);
    // The plinth is left off shells of 5 m or less; it stands 0.08 out from the walls, which
    // matters for anything mounted on a facade.
    if (s.plinth && h > 5.0f)
        geo.block(t, "Plinth", {x0 - 0.08f, base, z0 - 0.08f}, {x1 + 0.08f, base + 0.7f, z1 + 0.08f}, Surface::Stone,
                  s.trim * 0.8f, Solid::No);
    if (s.cornice)
        geo.block(t, "Cornice", {x0 - 0.25f, top - 0.5f, z0 - 0.25f}, {x1 + 0.25f, top - 0.1f, z1 + 0.25f},
                  Surface::Stone, s.trim, Solid::No);
    if (s.parapet > 0.0f) {
        const float w = 0.25f;
        // With lowSides 5 (north and east), parapet 1 and lowParapet 0.3, a roof at 24 gets lips
        // up to 24.3 on those sides and 25 on the others. A parapet of 0 drops all four, whatever
        // lowSides says.
        auto height = [&](int side) { return top + ((s.lowSides & side) ? s.lowParapet : s.parapet); };
        geo.block(t, "ParapetS", {x0, top, z0}, {x1, height(2), z0 + w}, Surface::Concrete, s.trim);
        geo.block(t, "ParapetN", {x0, top, z1 - w}, {x1, height(1), z1}, Surface::Concrete, s.trim);
        geo.block(t, "ParapetW", {x0, top, z0 + w}, {x0 + w, height(8), z1 - w}, Surface::Concrete, s.trim);
        geo.block(t, "ParapetE", {x1 - w, top, z0 + w}, {x1, height(4), z1 - w}, Surface::Concrete, s.trim);
    }
    return root;
}

GameObject& ground(Geometry& geo, Transform* parent, const std::string& name, float x0, float z0, float x1, float z1,
                   float top, Surface surface, const Color& tint)
{
    return geo.block(parent, name, {x0, top - 0.5f, z0}, {x1, top, z1}, surface, tint);
}

GameObject& wall(Geometry& geo, Transform* parent, const std::string& name, Vec2 a, Vec2 b, float base, float height,
                 float thickness, Surface surface, const Color& tint)
{
    const Vec2 d = b - a;
    const float length = glm::length(d);
    // The box is long in its own z, so yaw is measured from +z towards +x: from (0, 0) to (3, 4)
    // gives length 5, centre (1.5, 2) and about 36.9 degrees.
    const float yaw = std::atan2(d.x, d.y) * eng::kRad2Deg;
    const Vec2 mid = (a + b) * 0.5f;
    return geo.box(parent, name, {mid.x, base + height * 0.5f, mid.y}, {thickness, height, length}, surface, tint, yaw);
}

void dashes(Geometry& geo, Transform* parent, const std::string& name, Vec2 a, Vec2 b, float y, float dash, float gap,
            float width)
{
    // One painted strip per line: at sniper range a dashed line reads as a line,
    // and a box per dash would cost more objects than the street itself.
    (void)dash;
    (void)gap;
    const Vec2 d = b - a;
    const Vec2 c = (a + b) * 0.5f;
    // The strip is 0.02 thick and centred on y, so y 0.01 over ground at 0 puts its painted top at
    // 0.02, clear of the ground's plane.
    geo.box(parent, name, {c.x, y, c.y}, {width, 0.02f, glm::length(d)}, Surface::Paint, rgb(236, 232, 210),
            std::atan2(d.x, d.y) * eng::kRad2Deg, Solid::No);
}

GameObject& door(Geometry& geo, Transform* parent, const std::string& name, const Vec3& at, float yaw, float width,
                 float height, const Color& tint)
{
    GameObject& g = geo.group(parent, name, at, yaw);
    // Local +z points out of the facade. The frame ends at 0.04 and the panel at 0.08, so the
    // panel stands in front of the frame.
    geo.box(&g.transform(), "Frame", {0, height * 0.5f + 0.05f, -0.02f}, {width + 0.3f, height + 0.15f, 0.12f},
            Surface::Stone, rgb(200, 196, 186), 0, Solid::No);
    geo.box(&g.transform(), "Panel", {0, height * 0.5f, 0.03f}, {width, height, 0.1f}, Surface::Wood, tint, 0, Solid::No);
    return g;
}

void skyline(Geometry& geo, Transform* parent, float x0, float z0, float x1, float z1, float margin, float depth,
             float minHeight, float maxHeight, uint32_t seed, Surface facade, const Color& tint, bool northSide)
{
    GameObject& g = geo.group(parent, "Skyline");
    Dice dice(seed);
    int n = 0;
    // Walk a rectangle ring around the area and drop blocks along it.
    const float ox0 = x0 - margin, oz0 = z0 - margin, ox1 = x1 + margin, oz1 = z1 + margin;
    const float perimeter = 2.0f * ((ox1 - ox0) + (oz1 - oz0));
    // Each step adds at least 18 + 4 to s, so the walk ends. The distance p is taken at the middle
    // of a block and runs along the south, east, north and west sides in turn.
    for (float s = 0.0f; s < perimeter;) {
        const float w = dice.range(18.0f, 42.0f);
        const float d = dice.range(18.0f, depth);
        const float h = dice.range(minHeight, maxHeight);
        const float out = dice.range(0.0f, depth * 0.6f);
        float cx, cz;
        float p = s + w * 0.5f;
        const float sideX = ox1 - ox0, sideZ = oz1 - oz0;
        if (p < sideX) { cx = ox0 + p; cz = oz0 - out - d * 0.5f; }
        else if ((p -= sideX) < sideZ) { cx = ox1 + out + d * 0.5f; cz = oz0 + p; }
        else if ((p -= sideZ) < sideX) { cx = ox1 - p; cz = oz1 + out + d * 0.5f; }
        else { p -= sideX; cx = ox0 - out - d * 0.5f; cz = oz1 - p; }
        const float shade = dice.range(0.8f, 1.1f);
        s += w + dice.range(4.0f, 16.0f);
        // Skipped only after all the draws for this block, so leaving out the north does not alter
        // the blocks that remain. The numbers in the names do close up, as n counts placed blocks.
        if (!northSide && cz > oz1 - depth) continue;
        geo.box(&g.transform(), "Block" + std::to_string(n++), {cx, h * 0.5f, cz}, {w, h, d}, facade, tint * shade, 0,
                Solid::No);
    }
}

}  // namespace Architecture
