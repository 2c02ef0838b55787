/*
 * Builds a standing human figure from simple meshes and supplies the outfits that colour it. The
 * skeleton is a tree of empty, unscaled objects, and each visible piece hangs from one of them as
 * a scaled leaf. An outfit function fills an Outfit, which build then reads for colours and for
 * the optional tie, cap and sunglasses.
 */
#include "Figure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vec3;

namespace {

constexpr int kCharacterLayer = 13;

// A joint carries no mesh and no scale, so turning it moves everything below it without
// distortion.
GameObject& bone(Geometry& geo, Transform* parent, const char* name, const Vec3& at)
{
    GameObject& b = geo.scene().createObject(name, parent);
    b.setLayer(kCharacterLayer);
    b.transform().setLocalPosition(at);
    return b;
}

// The scale stays on this leaf object; on the joint it would also stretch the child joints. The
// centre is relative to the joint.
void part(Geometry& geo, GameObject& b, const char* name, const char* mesh, const Vec3& center, const Vec3& scale,
          const Color& color)
{
    GameObject& go = geo.scene().createObject(name, &b.transform());
    go.setLayer(kCharacterLayer);
    go.transform().setLocalPosition(center);
    go.transform().setLocalScale(scale);
    go.addComponent<eng::MeshFilter>().mesh.path = mesh;
    go.addComponent<eng::MeshRenderer>().color = color;
}

} // namespace

namespace Figure {

// The root lies at foot level: hips at 0.95, legs 0.02 lower and shoes 0.9 below that put the shoe
// centres at 0.03.
GameObject& build(Geometry& geo, Transform* parent, const std::string& name, const Outfit& o)
{
    GameObject& root = bone(geo, parent, name.c_str(), Vec3(0));
    GameObject& hips = bone(geo, &root.transform(), "Hips", {0, 0.95f, 0});
    part(geo, hips, "Pelvis", "mesh:box", {0, 0, 0}, {0.34f, 0.2f, 0.22f}, o.trousers);
    GameObject& spine = bone(geo, &hips.transform(), "Spine", {0, 0.08f, 0});
    part(geo, spine, "Torso", "mesh:box", {0, 0.27f, 0}, {0.42f, 0.54f, 0.25f}, o.jacket);
    part(geo, spine, "Collar", "mesh:box", {0, 0.44f, 0.1f}, {0.16f, 0.18f, 0.06f}, o.shirt);
    // Depths are staggered so the layers don't hide each other: with a unit box, the torso front
    // is at 0.125, the collar at 0.13 and the tie at 0.138.
    if (o.tie) part(geo, spine, "Tie", "mesh:box", {0, 0.32f, 0.128f}, {0.05f, 0.3f, 0.02f}, {0.55f, 0.08f, 0.1f, 1});
    GameObject& head = bone(geo, &spine.transform(), "Head", {0, 0.62f, 0});
    part(geo, head, "Face", "mesh:sphere", {0, 0.1f, 0}, Vec3(0.23f), o.skin);
    part(geo, head, "Hair", "mesh:sphere", {0, 0.15f, -0.02f}, {0.24f, 0.16f, 0.24f}, o.hair);
    if (o.cap) part(geo, head, "Cap", "mesh:cylinder", {0, 0.2f, 0.02f}, {0.26f, 0.05f, 0.28f}, o.jacket * 0.8f);
    if (o.sunglasses) part(geo, head, "Glasses", "mesh:box", {0, 0.12f, 0.11f}, {0.18f, 0.04f, 0.02f}, {0.05f, 0.05f, 0.05f, 1});
    // Side 0 is left, at negative x. Arms hang from the spine and legs from the hips, so bending
    // the spine carries the arms along but leaves the legs in place.
    for (int side = 0; side < 2; ++side) {
        const float x = side ? 0.27f : -0.27f;
        GameObject& arm = bone(geo, &spine.transform(), side ? "ArmR" : "ArmL", {x, 0.5f, 0});
        part(geo, arm, "Sleeve", "mesh:capsule", {0, -0.3f, 0}, {0.13f, 0.31f, 0.13f}, o.jacket);
        part(geo, arm, "Hand", "mesh:sphere", {0, -0.62f, 0}, Vec3(0.09f), o.skin);
        GameObject& leg = bone(geo, &hips.transform(), side ? "LegR" : "LegL", {side ? 0.11f : -0.11f, -0.02f, 0});
        part(geo, leg, "Trouser", "mesh:capsule", {0, -0.46f, 0}, {0.17f, 0.46f, 0.17f}, o.trousers);
        part(geo, leg, "Shoe", "mesh:box", {0, -0.9f, 0.05f}, {0.12f, 0.08f, 0.26f}, {0.08f, 0.07f, 0.06f, 1});
    }
    return root;
}

Outfit suit(const Color& jacket)
{
    Outfit o;
    o.jacket = jacket;
    o.trousers = jacket * 0.9f;
    // Keeps the trousers opaque after the colour was scaled.
    o.trousers.a = 1.0f;
    o.tie = true;
    o.sunglasses = true;
    return o;
}

// The variant must not be negative, as it indexes the table. It wraps after four, and odd ones
// wear a cap: 5 gives jacket 1 with a cap.
Outfit casual(int variant)
{
    static const Color jackets[] = {{0.55f, 0.32f, 0.18f, 1}, {0.2f, 0.3f, 0.45f, 1}, {0.35f, 0.38f, 0.3f, 1},
                                    {0.6f, 0.58f, 0.52f, 1}};
    Outfit o;
    o.jacket = jackets[variant % 4];
    o.trousers = {0.22f, 0.26f, 0.36f, 1};
    o.cap = variant % 2 == 1;
    return o;
}

Outfit workwear()
{
    Outfit o;
    o.jacket = {0.3f, 0.3f, 0.26f, 1};
    o.trousers = {0.2f, 0.2f, 0.18f, 1};
    o.cap = true;
    return o;
}

}  // namespace Figure
