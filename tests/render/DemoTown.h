/*
 * Mesh functions bake vertex-coloured parts into single meshes, and buildTown() registers those
 * under "mesh:demo/" paths and places objects that refer to them by path. Nearly all scenery goes
 * through meshObject(), which fills in transform, mesh, material and shadow flag in one call.
 * Placement is pure arithmetic on loop counters with no random source, so equal options give the
 * same layout. The engine must already have an active scene, and the scope and HUD parts come last
 * because they build on the camera and the soldier positions.
 */
#pragma once
// A small town built from primitives, for the screenshot test, the render
// benchmark and the committed screenshots: ground, road, houses, trees,
// vehicles, a soldier (marked for the X-ray view), sun and shadows, smoke, a
// tracer and a HUD with a panel, an icon and text.
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineTracer.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/graphics/Skybox.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace demo {

using namespace eng;

// Takes channels from 0 to 255 and gives an opaque colour. Nothing is clamped, so a channel of 300
// would come out above 1.
inline Color rgb(int r, int g, int b) { return Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f); }

// Creates the object, then derives its shadow flag from mesh and scale. Boxes cast only when more
// than 0.3 high: a crate of 0.9 does, the curb of 0.2 and the road of 0.04 do not. Planes count as
// height 0. A path that starts with "mesh:demo/" casts whatever its scale. Pass isStatic as false
// for things that are to move.
inline GameObject& meshObject(Engine& engine, const std::string& name, const std::string& mesh, const Vec3& pos,
                              const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1), const Color& color = Colors::White,
                              const std::string& texture = "", Vec2 texScale = Vec2(1), bool isStatic = true)
{
    GameObject& go = engine.activeScene().createObject(name);
    go.transform().setPosition(pos);
    go.transform().setEulerAngles(euler);
    go.transform().setLocalScale(scale);
    go.addComponent<MeshFilter>().mesh.path = mesh;
    auto& r = go.addComponent<MeshRenderer>();
    r.material().color = color;
    r.material().mainTexture.path = texture;
    r.material().textureScale = texScale;
    r.isStatic = isStatic;
    // Flat ground pieces have nothing below them to shade.
    r.castShadows = scale.y * (mesh == "mesh:plane" ? 0.0f : 1.0f) > 0.3f || mesh.rfind("mesh:demo/", 0) == 0;
    return go;
}

// Builds one house with its floor at y = 0 and its door on the -z side, so callers turn it by yaw.
// The seed changes just the footprint; floors and colours come from the caller.
inline Mesh house(int floors, const Color& wall, const Color& roof, uint32_t seed)
{
    MeshBuilder b;
    // Width cycles through 7 to 9 with the seed and depth through 6 to 8 at a third of that pace.
    // Seed 5 gives w = 7 + 2 = 9 and d = 6 + 1 = 7; two floors give h = 6.
    float w = 7.0f + float(seed % 3), d = 6.0f + float((seed / 3) % 3), h = 3.0f * float(floors);
    b.box({0, h * 0.5f, 0}, {w, h, d}, wall);
    // Pitched roof with eaves over the walls.
    float rise = d * 0.32f;
    // Lifted by half its rise so that its underside rests on the wall top. With d = 7 the rise is
    // 2.24, and the roof spans h to h + 2.24.
    b.add(Mesh::wedge({w + 0.5f, rise, d + 0.8f}), {0, h + rise * 0.5f, 0}, kIdentity, Vec3(1), roof);
    b.box({0, h + 0.05f, 0}, {w + 0.5f, 0.1f, d + 0.8f}, roof * 0.8f);
    // The chimney's foot is sunk into the roof. Its top is 0.8 above its centre, which for d = 7
    // puts it about 0.58 over the ridge.
    b.box({w * 0.3f, h + rise * 0.9f, 0.8f}, {0.6f, 1.6f, 0.6f}, rgb(120, 60, 50));
    Color glass = rgb(52, 70, 92), frame = rgb(235, 230, 220);
    for (int f = 0; f < floors; ++f) {
        float y = 3.0f * float(f) + 1.7f;
        for (int i = 0; i < 3; ++i) {
            float x = -w * 0.33f + float(i) * w * 0.33f;
            // The door takes the middle of the ground floor. The skip comes before the loop over
            // both sides, so the back wall has no window there either.
            if (f == 0 && i == 1) continue;
            for (float side : {-1.0f, 1.0f}) {
                // The frame starts 0.01 inside the wall, so no gap shows, and ends 0.07 outside
                // it. The glass reaches 0.095, which keeps the two front faces from sharing a
                // plane and flickering.
                b.box({x, y, side * (d * 0.5f + 0.03f)}, {1.3f, 1.5f, 0.08f}, frame);
                b.box({x, y, side * (d * 0.5f + 0.07f)}, {1.05f, 1.25f, 0.05f}, glass);
            }
        }
    }
    b.box({0, 1.1f, -d * 0.5f - 0.05f}, {1.2f, 2.2f, 0.12f}, rgb(90, 60, 40));
    b.box({0, 0.15f, -d * 0.5f - 0.4f}, {2.0f, 0.3f, 0.8f}, rgb(150, 150, 145));
    return b.build();
}

// Stands on y = 0, faces +z and is about 1.8 tall: legs up to 0.92, torso from 0.91 to 1.53, head
// above that. The scope view and the tracer in buildTown() aim by these heights, so a change of
// proportions moves what they hit.
inline Mesh soldier(const Color& camo, const Color& skin)
{
    MeshBuilder b;
    Color dark = camo * 0.7f;
    // Pins alpha to opaque, whatever the darkening did to it.
    dark.a = 1;
    Color boots = rgb(40, 35, 30);
    b.add(Mesh::capsule(0.11f, 0.9f, 8, 2), {-0.13f, 0.47f, 0}, kIdentity, Vec3(1), dark);
    b.add(Mesh::capsule(0.11f, 0.9f, 8, 2), {0.13f, 0.47f, 0}, kIdentity, Vec3(1), dark);
    b.box({-0.13f, 0.06f, 0.05f}, {0.16f, 0.12f, 0.3f}, boots);
    b.box({0.13f, 0.06f, 0.05f}, {0.16f, 0.12f, 0.3f}, boots);
    b.box({0, 1.22f, 0}, {0.46f, 0.62f, 0.26f}, camo);
    // Sticks out 0.02 in front of the torso, whose face is at z = 0.13; flush faces would flicker.
    b.box({0, 1.25f, 0.1f}, {0.4f, 0.4f, 0.1f}, dark);
    b.add(Mesh::capsule(0.075f, 0.62f, 6, 2), {-0.3f, 1.2f, 0.05f}, Euler(-20, 0, 8), Vec3(1), camo);
    b.add(Mesh::capsule(0.075f, 0.62f, 6, 2), {0.3f, 1.2f, 0.1f}, Euler(-50, 0, -8), Vec3(1), camo);
    b.sphere({0, 1.66f, 0}, 0.13f, skin, 10);
    // A ball squashed to 0.3 by 0.2 by 0.32 and centred 0.06 above the head's centre, so it covers
    // the crown and leaves the face free.
    b.add(Mesh::sphere(0.5f, 10, 5), {0, 1.72f, 0}, kIdentity, Vec3(0.3f, 0.2f, 0.32f), dark);
    b.box({0.12f, 1.15f, 0.42f}, {0.05f, 0.08f, 0.8f}, rgb(30, 30, 32));
    return b.build();
}

// The nose points to +z and the wheels touch y = 0. Paint is baked in beside the black tyres and
// the glass, so a second colour takes a second mesh under its own path.
inline Mesh truck(const Color& paint)
{
    MeshBuilder b;
    Color black = rgb(25, 25, 25), glass = rgb(60, 80, 100);
    b.box({0, 1.0f, -0.8f}, {2.3f, 1.3f, 4.2f}, paint);
    b.box({0, 1.8f, 1.9f}, {2.2f, 1.5f, 1.6f}, paint);
    b.box({0, 1.15f, 2.1f}, {2.3f, 0.9f, 2.2f}, paint);
    // Centred just past the cab's front face at z = 2.7, so the pane stands 0.045 proud of it.
    b.box({0, 2.05f, 2.72f}, {2.0f, 0.7f, 0.05f}, glass);
    b.box({0, 0.6f, 3.25f}, {2.3f, 0.3f, 0.2f}, black);
    // Three axles with a wheel at both ends. The quarter turn about z lays the cylinder's axis
    // across the truck, and a centre height equal to the radius of 0.48 sets the wheels on the
    // ground.
    for (float x : {-1.1f, 1.1f})
        for (float z : {-2.0f, -0.6f, 2.0f}) b.cylinder({x, 0.48f, z}, 0.48f, 0.35f, black, Euler(0, 0, 90), 16);
    return b.build();
}

// Only vertical sizes follow the height; trunk and crown radii are fixed, so a taller tree comes
// out slimmer. The three cones overlap, getting narrower and lighter towards the top.
inline Mesh tree(float height)
{
    MeshBuilder b;
    b.cylinder({0, height * 0.25f, 0}, 0.18f, height * 0.5f, rgb(90, 65, 45), kIdentity, 8);
    b.add(Mesh::cone(1.6f, height * 0.45f, 12), {0, height * 0.5f, 0}, kIdentity, Vec3(1), rgb(45, 95, 45));
    b.add(Mesh::cone(1.25f, height * 0.4f, 12), {0, height * 0.72f, 0}, kIdentity, Vec3(1), rgb(55, 110, 50));
    b.add(Mesh::cone(0.85f, height * 0.32f, 12), {0, height * 0.9f, 0}, kIdentity, Vec3(1), rgb(65, 125, 58));
    return b.build();
}

struct TownOptions {
    // One row is four houses on both sides, so 2 gives 16 houses. Trees and the crowd's stretch
    // grow with it, but the road ends at z = 140, and a fourth row would put houses beyond that.
    int rows = 2;          // houses on each side of the road, per row of four
    bool hud = true;
    bool scope = false;
    bool effects = true;
    // The loop spreads them over the same stretch whatever their number, so a larger crowd is
    // denser, not longer.
    int crowd = 0;         // extra soldiers along the street (moving objects, not batched)
};

// Builds the town into the active scene; returns the camera.
inline Camera& buildTown(Engine& engine, const TownOptions& o = {})
{
    // Meshes are registered here by path, and each path is registered before the objects that name
    // it are placed.
    GraphicsAssets& assets = GraphicsAssets::of(engine);
    Scene& scene = engine.activeScene();

    GameObject& env = scene.createObject("Environment");
    auto& rs = env.addComponent<RenderSettings>();
    rs.fogColor = rgb(196, 208, 218);
    rs.fogDensity = 0.0045f;
    rs.ambientSkyColor = rgb(150, 170, 200);
    rs.ambientGroundColor = rgb(105, 95, 80);
    auto& sky = env.addComponent<Skybox>();
    sky.zenithColor = rgb(70, 120, 190);
    sky.horizonColor = rgb(200, 214, 226);

    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({38, 28, 0});
    auto& light = sun.addComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 1.25f;
    light.color = rgb(255, 244, 225);

    meshObject(engine, "Ground", "mesh:plane", {0, 0, 0}, Vec3(0), Vec3(40, 1, 40), rgb(150, 150, 112),
               "textures/grass", Vec2(60, 60));
    // The layers rest on y = 0 with different tops, so no two visible faces share a plane: road
    // 0.04, stripes 0.06, sidewalk 0.16, curb 0.2. The curb runs from x = 3.95 to 4.15 and hides
    // the seam at 4, where road and sidewalk meet.
    meshObject(engine, "Road", "mesh:box", {0, 0.02f, 40}, Vec3(0), Vec3(8, 0.04f, 200), rgb(165, 165, 170),
               "textures/asphalt", Vec2(2, 40));
    for (float side : {-1.0f, 1.0f}) {
        meshObject(engine, "Sidewalk", "mesh:box", {side * 5.2f, 0.08f, 40}, Vec3(0), Vec3(2.4f, 0.16f, 200),
                   rgb(190, 188, 180), "textures/concrete", Vec2(1, 60));
        meshObject(engine, "Curb", "mesh:box", {side * 4.05f, 0.1f, 40}, Vec3(0), Vec3(0.2f, 0.2f, 200), rgb(150, 150, 148));
    }
    // Hills on the horizon give the fog something to fade.
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 51 degrees make 357, almost a full ring, centred on z = 60 with radii of
        // 190, 230 and 270. The centres lie 8 below the ground, so the hills' lower halves stay
        // hidden.
        float a = float(i) * 51.0f * kDeg2Rad;
        float r = 190.0f + float(i % 3) * 40.0f;
        meshObject(engine, "Hill", "mesh:sphere", {std::sin(a) * r, -8.0f, std::cos(a) * r + 60.0f}, Vec3(0),
                   Vec3(140.0f + float(i % 2) * 60.0f, 45.0f + float(i % 3) * 12.0f, 120.0f), rgb(95, 120, 80));
    }
    for (int i = 0; i < 20; ++i)
        meshObject(engine, "Stripe", "mesh:box", {0, 0.05f, -30.0f + float(i) * 8.0f}, Vec3(0), Vec3(0.2f, 0.02f, 3.0f),
                   rgb(235, 225, 180));

    const Color walls[] = {rgb(225, 210, 185), rgb(200, 160, 130), rgb(235, 232, 222), rgb(185, 195, 205),
                           rgb(215, 190, 150)};
    const Color roofs[] = {rgb(150, 70, 55), rgb(85, 85, 95), rgb(120, 60, 45)};
    // Counts houses across rows and sides and picks mesh, floors and colours. House 3 gets three
    // floors: one, plus one since 3 % 3 is 0, plus one since 3 % 7 is 3.
    int n = 0;
    for (int row = 0; row < o.rows; ++row)
        for (int i = 0; i < 4; ++i)
            for (int side = 0; side < 2; ++side, ++n) {
                std::string path = "mesh:demo/house" + std::to_string(n % 15);
                // There are at most 15 different house meshes. House 15 finds the path of house 0
                // taken and shares its mesh, size and colours included, whatever its own number
                // would have given.
                if (!assets.hasMesh(path))
                    assets.registerMesh(path, house(1 + (n % 3 == 0 ? 1 : 0) + (n % 7 == 3 ? 1 : 0), walls[n % 5],
                                                    roofs[n % 3], uint32_t(n)));
                float x = side == 0 ? -11.0f : 11.0f;
                // Houses stand 13 apart, and a row of four is 52 long, so the spacing carries on
                // between rows: the first row ends at 31 and the second starts at 44. Turned by 90
                // degrees, a house has its width along the road, at most 9.5 with eaves, so
                // neighbours do not touch.
                float z = -8.0f + float(i) * 13.0f + float(row) * 52.0f;
                meshObject(engine, "House", path, {x, 0, z}, {0, side == 0 ? 90.0f : -90.0f, 0}, Vec3(1),
                           Colors::White, "textures/concrete", Vec2(2, 2));
            }

    assets.registerMesh("mesh:demo/tree", tree(7.0f));
    for (int i = 0; i < 6 * o.rows; ++i) {
        float z = -14.0f + float(i) * 9.0f;
        // Odd trees go left, even ones right, behind the houses. The shift of 0, 1.5 or 3 is
        // towards +x on both sides, so it brings left trees nearer to the houses and takes right
        // ones further away.
        float x = (i % 2 ? -18.5f : 18.5f) + float(i % 3) * 1.5f;
        meshObject(engine, "Tree", "mesh:demo/tree", {x, 0, z}, {0, float(i) * 40.0f, 0},
                   Vec3(0.8f + 0.1f * float(i % 4)));
    }
    assets.registerMesh("mesh:demo/truck", truck(rgb(85, 100, 70)));
    meshObject(engine, "Truck", "mesh:demo/truck", {-2.3f, 0, 14}, {0, 8, 0}, Vec3(1), Colors::White, "", Vec2(1), false);
    assets.registerMesh("mesh:demo/truck_red", truck(rgb(150, 40, 35)));
    meshObject(engine, "Truck", "mesh:demo/truck_red", {2.4f, 0, 34}, {0, 185, 0}, Vec3(1), Colors::White, "", Vec2(1), false);
    // The integer division i / 4 is 0 for the first four crates and 1 for the fifth, which is
    // lifted by one crate height to y = 1.35.
    for (int i = 0; i < 5; ++i)
        meshObject(engine, "Crate", "mesh:box", {-5.0f + float(i % 2) * 0.9f, 0.45f + float(i / 4) * 0.9f, 6.0f + float(i) * 0.6f},
                   {0, float(i) * 17.0f, 0}, Vec3(0.9f), rgb(160, 125, 80), "textures/planks");
    for (int i = 0; i < 4; ++i)
        meshObject(engine, "Barrel", "mesh:cylinder", {5.2f, 0.6f, 7.0f + float(i) * 0.8f}, Vec3(0), Vec3(0.6f, 0.6f, 0.6f),
                   i % 2 ? rgb(40, 90, 140) : rgb(160, 60, 40), "", Vec2(1), false).getComponent<MeshRenderer>()->material().smoothness = 0.6f;

    assets.registerMesh("mesh:demo/soldier", soldier(rgb(105, 115, 80), rgb(220, 180, 150)));
    // The order matters: index 1 is the scope's target and stands where the tracer ends, and index
    // 2 gets the outline.
    const Vec3 soldiers[] = {{-3.5f, 0, 18}, {1.2f, 0, 24}, {-7.5f, 0, 9}};
    for (int i = 0; i < 3; ++i) {
        GameObject& s = meshObject(engine, "Soldier", "mesh:demo/soldier", soldiers[i], {0, 190.0f + float(i) * 25.0f, 0},
                                   Vec3(1), Colors::White, "", Vec2(1), false);
        if (i == 2) s.getComponent<MeshRenderer>()->outline = true;  // behind the crates: seen through them
    }

    for (int i = 0; i < o.crowd; ++i) {
        // Crowd members are evenly spaced from z = 4 over 48 units per row. With two rows and 32
        // soldiers the step is 3, so number 3 stands at z = 13 and, being odd, on the left at x =
        // -4.8.
        float z = 4.0f + float(i) * (48.0f * float(o.rows) / float(std::max(o.crowd, 1)));
        float x = (i % 2 ? -1.0f : 1.0f) * (3.0f + float(i % 5) * 0.6f);
        meshObject(engine, "Soldier", "mesh:demo/soldier", {x, 0, z}, {0, float(i) * 47.0f, 0}, Vec3(1), Colors::White,
                   "", Vec2(1), false);
    }

    if (o.effects) {
        GameObject& smoke = scene.createObject("Smoke");
        smoke.transform().setPosition({5.2f, 1.3f, 8.0f});
        // Tips the emitter's forward axis upwards, so the smoke rises above the barrels.
        smoke.transform().setEulerAngles({-90, 0, 0});
        auto& e = smoke.addComponent<ParticleEmitter>();
        e.emitRate = 25;
        e.lifetime = 3.0f;
        e.startSpeed = 1.2f;
        e.startSize = 0.5f;
        e.endSize = 2.2f;
        e.spreadAngle = 20;
        e.startColor = Color(0.35f, 0.35f, 0.37f, 0.65f);
        e.endColor = Color(0.6f, 0.6f, 0.62f, 0.0f);
        // At 25 a second and 3 seconds of life about 75 particles are alive at once, so the cap
        // does not cut the stream.
        e.maxParticles = 120;
        GameObject& t = scene.createObject("Tracer");
        auto& tracer = t.addComponent<LineTracer>();
        // Long enough for the line to be still there after the frames a caller runs before taking
        // its picture.
        tracer.duration = 10.0f;
        tracer.width = 0.03f;
        tracer.fire({0.6f, 1.5f, -6.0f}, {1.2f, 1.6f, 24.0f});
    }

    GameObject& camObj = scene.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({-4.0f, 5.5f, -21.0f});
    camObj.transform().setEulerAngles({9, 9, 0});
    auto& cam = camObj.addComponent<Camera>();
    // The furthest hill centre is about 290 from the camera, so the whole ring stays inside the
    // far plane.
    cam.farClip = 600.0f;
    if (o.scope) {
        cam.fieldOfView = 9.0f;
        // Replaces the angles set above, and needs the position to be set first. The point is 1.45
        // up, in the upper chest of the second soldier.
        camObj.transform().lookAt(soldiers[1] + Vec3(0.1f, 1.45f, 0));
        auto& scope = camObj.addComponent<ScreenOverlay>();
        scope.kind = OverlayKind::Scope;
    }

    if (o.hud) {
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<Canvas>();
        // Pins a fixed-size element to one point of its parent. As anchor and pivot are the same
        // point, pos is the offset between matching corners: the panel's {0, 1} with {16, -16}
        // puts its top left corner 16 right of and 16 below the canvas's.
        auto child = [&](GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) -> GameObject& {
            GameObject& go = scene.createObject(name, &parent.transform());
            auto& rt = go.addComponent<RectTransform>();
            rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
            rt.anchoredPosition = pos;
            rt.sizeDelta = size;
            return go;
        };
        GameObject& panel = child(canvas, "Panel", {0, 1}, {16, -16}, {300, 96});
        auto& bg = panel.addComponent<Image>();
        bg.sprite.path = "sprites/rounded";
        bg.type = ImageType::Sliced;
        bg.color = Color(0.05f, 0.07f, 0.1f, 0.72f);
        GameObject& icon = child(panel, "Cash", {0, 0.5f}, {14, 0}, {56, 56});
        icon.getComponent<RectTransform>()->pivot = {0, 0.5f};
        icon.addComponent<Image>().sprite.path = "sprites/cash";
        // ScreenshotTest finds this object by the path Canvas/Panel/Label and counts yellow pixels
        // in its rectangle, so the names and the text colour must stay in step with that test.
        GameObject& label = child(panel, "Label", {0, 0.5f}, {84, 0}, {200, 80});
        label.getComponent<RectTransform>()->pivot = {0, 0.5f};
        auto& text = label.addComponent<Text>();
        text.text = "MISSION 2\n$ 12,500";
        text.fontSize = 28;
        text.alignment = TextAnchor::MiddleLeft;
        text.color = Color(1.0f, 0.84f, 0.0f, 1.0f);
        text.font.path = "fonts/DejaVuSans-Bold";

        GameObject& bar = child(canvas, "Health", {0.5f, 0}, {0, 24}, {360, 18});
        auto& back = bar.addComponent<Image>();
        back.sprite.path = "sprites/rounded_small";
        back.type = ImageType::Sliced;
        back.color = Color(0, 0, 0, 0.5f);
        // Centred in a bar of 360 by 18, which leaves a margin of 4 all round. A fill of 0.7 shows
        // about 246 of the 352 units.
        GameObject& fill = child(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {352, 10});
        auto& f = fill.addComponent<Image>();
        f.sprite.path = "sprites/white";
        f.type = ImageType::Filled;
        f.fillAmount = 0.7f;
        f.color = rgb(90, 210, 90);
        const char* icons[] = {"sprites/scanner", "sprites/healthkit", "sprites/energy", "sprites/pause"};
        for (int i = 0; i < 4; ++i) {
            // Buttons run leftwards from the bottom right corner. The step of 84 is the size of 72
            // plus a gap of 12, so the fourth has its right edge at -312.
            GameObject& b = child(canvas, "Button", {1, 0}, {-60.0f - float(i) * 84.0f, 60}, {72, 72});
            auto& bi = b.addComponent<Image>();
            bi.sprite.path = "sprites/circle";
            bi.color = Color(0, 0, 0, 0.45f);
            GameObject& ic = child(b, "Icon", {0.5f, 0.5f}, {0, 0}, {46, 46});
            ic.addComponent<Image>().sprite.path = icons[i];
        }
        GameObject& timer = child(canvas, "Timer", {1, 1}, {-70, -70}, {84, 84});
        auto& ti = timer.addComponent<Image>();
        ti.sprite.path = "sprites/ring";
        ti.type = ImageType::Filled;
        ti.fillMethod = FillMethod::Radial360;
        ti.fillOrigin = 2;
        ti.fillAmount = 0.62f;
        ti.color = rgb(255, 200, 60);
        GameObject& tt = child(timer, "Seconds", {0.5f, 0.5f}, {0, 0}, {84, 84});
        auto& ttext = tt.addComponent<Text>();
        ttext.text = "37";
        ttext.fontSize = 30;
        ttext.alignment = TextAnchor::MiddleCenter;
        ttext.font.path = "fonts/DejaVuSans-Bold";
    }
    // Not tied to the hud option: a town without HUD still has the crosshair, and a scope view has
    // the scope overlay in its place.
    if (!o.scope) camObj.addComponent<ScreenOverlay>().kind = OverlayKind::Crosshair;
    return cam;
}

} // namespace demo
