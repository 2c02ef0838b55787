/*
 * Builds the props of the levels from boxes, cylinders, rods, cones and spheres. Each builder
 * makes a named group under the given parent, adds its parts in the group's own coordinates and
 * returns the group, leaving the placing to the caller. The registration function at the end binds
 * a number of these builders, with fixed colours and sizes, to prefab paths, and the catalogue
 * runs them when a prefab is needed. Boxes, spheres and rods are positioned by their centre,
 * cylinders and cones by their base; vehicles face +z. Small trim is marked Solid::No and stays
 * out of collision.
 */
#include "Props.h"

#include "PrefabCatalog.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "game/props/rotarRotation.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vec3;

namespace {

const Color kTyre = rgb(28, 28, 30);
const Color kGlass = rgb(40, 56, 70);
const Color kChrome = rgb(190, 192, 196);
const Color kSteel = rgb(120, 124, 130);
const Color kDarkSteel = rgb(60, 62, 66);
const Color kLampGlow = rgb(255, 240, 200);

// Numbers the wheels front pair first and -x before +x, so Wheel0 is front left and Wheel3 back
// right. The centre is one radius above the ground, so the tyre touches y 0, and the turn of 90
// degrees about z lays the upright rod across the vehicle.
void wheels(Geometry& geo, Transform* t, float halfTrack, float front, float back, float radius)
{
    int i = 0;
    for (float z : {front, back})
        for (float x : {-halfTrack, halfTrack})
            geo.rod(t, "Wheel" + std::to_string(i++), {x, radius, z}, radius, 0.22f, {0, 0, 90}, Surface::Rubber, kTyre);
}

} // namespace

namespace Props {

GameObject& car(Geometry& geo, Transform* parent, const std::string& name, const Color& paint)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    // The parts overlap a little in height so that no gap shows: the body ends at 0.97 and the
    // cabin starts at 0.945, the cabin ends at 1.495 and the roof starts at 1.48.
    geo.box(t, "Body", {0, 0.62f, 0}, {1.8f, 0.7f, 4.4f}, Surface::Metal, paint);
    geo.box(t, "Cabin", {0, 1.22f, -0.2f}, {1.6f, 0.55f, 2.3f}, Surface::Glass, kGlass, 0, Solid::No);
    geo.box(t, "Roof", {0, 1.51f, -0.25f}, {1.62f, 0.06f, 1.9f}, Surface::Metal, paint, 0, Solid::No);
    // One cylinder per axle shows both wheels; the middle hides under the body.
    geo.rod(t, "FrontWheels", {0, 0.34f, 1.35f}, 0.34f, 1.86f, {0, 0, 90}, Surface::Rubber, kTyre);
    // The rod is 1.86 long against a body width of 1.8, so 3 cm of tyre stands out on each side.
    geo.rod(t, "RearWheels", {0, 0.34f, -1.35f}, 0.34f, 1.86f, {0, 0, 90}, Surface::Rubber, kTyre);
    return root;
}

GameObject& van(Geometry& geo, Transform* parent, const std::string& name, const Color& paint)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    // The body's front face is at z 1.8, from -0.3 plus half of 4.2. The windscreen is placed
    // against that face, so changing the body's length or centre means moving the glass too.
    geo.box(t, "Body", {0, 1.3f, -0.3f}, {2.0f, 2.0f, 4.2f}, Surface::Metal, paint);
    geo.box(t, "Nose", {0, 0.9f, 2.3f}, {2.0f, 1.2f, 0.9f}, Surface::Metal, paint);
    geo.box(t, "Windscreen", {0, 1.75f, 1.82f}, {1.8f, 0.7f, 0.06f}, Surface::Glass, kGlass, 0, Solid::No);
    // At 2.02 the stripe is 1 cm proud of the body on each side. With equal widths the two faces
    // would lie in one plane and flicker. It is shorter than the body, so it shows on the sides
    // only.
    geo.box(t, "Stripe", {0, 1.1f, -0.3f}, {2.02f, 0.18f, 4.0f}, Surface::Paint, rgb(40, 90, 160), 0, Solid::No);
    wheels(geo, t, 0.9f, 1.8f, -1.7f, 0.38f);
    return root;
}

// The solid flag decides collision for chassis, cab and cargo together, while the windows and the
// grille stay out of it either way.
GameObject& truck(Geometry& geo, Transform* parent, const std::string& name, const Color& paint, bool solid)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    const Solid s = solid ? Solid::Yes : Solid::No;
    geo.box(t, "Chassis", {0, 0.75f, 0}, {2.3f, 0.35f, 7.0f}, Surface::Metal, kDarkSteel, 0, s);
    geo.box(t, "Cab", {0, 1.75f, 2.6f}, {2.3f, 1.8f, 1.8f}, Surface::Metal, paint, 0, s);
    // The cab's front face is at z 3.5, and the glass and the grille reach 3 and 4 cm beyond it.
    geo.box(t, "Windscreen", {0, 2.15f, 3.51f}, {2.0f, 0.7f, 0.04f}, Surface::Glass, kGlass, 0, Solid::No);
    geo.box(t, "SideWindow", {-1.16f, 2.15f, 2.6f}, {0.04f, 0.6f, 1.2f}, Surface::Glass, kGlass, 0, Solid::No);
    // The cargo box ends at z 1.5 and the cab begins at 1.7, which leaves a visible gap of 20 cm
    // above the chassis.
    geo.box(t, "Cargo", {0, 2.05f, -0.9f}, {2.4f, 2.3f, 4.8f}, Surface::Fabric, rgb(96, 104, 72), 0, s);
    geo.box(t, "Grille", {0, 1.25f, 3.52f}, {1.6f, 0.6f, 0.04f}, Surface::Metal, kChrome, 0, Solid::No);
    // These wheels sit under the load: the outer side is at 1.0 + 0.11 = 1.11, inside the chassis
    // edge at 1.15.
    int i = 0;
    for (float z : {2.5f, -2.2f})
        for (float x : {-1.0f, 1.0f})
            geo.rod(t, "Wheel" + std::to_string(i++), {x, 0.48f, z}, 0.48f, 0.22f, {0, 0, 90}, Surface::Rubber, kTyre);
    return root;
}

GameObject& jeep(Geometry& geo, Transform* parent, const std::string& name)
{
    const Color olive = rgb(86, 96, 60);
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Body", {0, 0.8f, 0}, {1.9f, 0.8f, 4.0f}, Surface::Metal, olive);
    geo.box(t, "Windscreen", {0, 1.5f, 0.7f}, {1.8f, 0.6f, 0.06f}, Surface::Glass, kGlass, 0, Solid::No);
    geo.box(t, "Seats", {0, 1.35f, -0.6f}, {1.6f, 0.4f, 1.2f}, Surface::Fabric, rgb(60, 56, 44), 0, Solid::No);
    // Turned about x, the rod lies along z, so the spare stands flat against the back. It reaches
    // 2.5 cm into the body, whose rear face is at z -2.
    geo.rod(t, "Spare", {0, 1.0f, -2.1f}, 0.38f, 0.25f, {90, 0, 0}, Surface::Rubber, kTyre);
    // The outer side of the tyres is at 0.92 + 0.11 = 1.03, 8 cm beyond the body.
    wheels(geo, t, 0.92f, 1.3f, -1.3f, 0.42f);
    return root;
}

// The origin is on the ground below the cabin, the nose points to +z and +x is the right-hand
// side, where the gunship puts its door. The cabin floor is optional, but a gunner needs it: its
// top at y 0.6 is the height at which MissionBuilder::gunship seats him. A rotor speed of zero or
// less leaves both rotors without the turning script.
GameObject& helicopter(Geometry& geo, Transform* parent, const std::string& name, const Color& paint, bool cabinFloor,
                       float rotorSpeed)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    // The whole airframe is built as movable so that it can fly as one piece without static
    // batching. The previous setting is kept and put back at the end, so a caller's own setting
    // survives.
    const bool movable = geo.movable();
    geo.setMovable(true);
    // A ball collider would swell to the fuselage's length and swallow a
    // gunner at the cabin door: a box inside the hull stands in for it.
    geo.sphere(t, "Fuselage", {0, 1.7f, 0.3f}, {2.4f, 2.3f, 5.2f}, Surface::Metal, paint, Solid::No)
        .addComponent<eng::BoxCollider>()
        .setSize({0.7f, 0.7f, 0.85f});
    geo.sphere(t, "Canopy", {0, 1.95f, 1.9f}, {1.9f, 1.5f, 1.9f}, Surface::Glass, kGlass);
    geo.box(t, "TailBoom", {0, 2.1f, -3.9f}, {0.45f, 0.5f, 5.0f}, Surface::Metal, paint);
    geo.box(t, "Fin", {0, 2.8f, -6.2f}, {0.12f, 1.4f, 0.9f}, Surface::Metal, paint);
    // At 2.42 the stripe is 1 cm proud of the fuselage's widest point on each side.
    geo.box(t, "Stripe", {0, 1.4f, 0.3f}, {2.42f, 0.25f, 3.6f}, Surface::Paint, rgb(230, 230, 225));
    // The sign of x picks the part names, L for -x and R for +x.
    for (float x : {-0.9f, 0.9f}) {
        geo.rod(t, x < 0 ? "SkidL" : "SkidR", {x, 0.12f, 0.3f}, 0.06f, 4.2f, {90, 0, 0}, Surface::Metal, kDarkSteel);
        geo.rod(t, x < 0 ? "StrutLF" : "StrutRF", {x, 0.45f, 1.2f}, 0.05f, 0.7f, {0, 0, 0}, Surface::Metal, kDarkSteel);
        geo.rod(t, x < 0 ? "StrutLB" : "StrutRB", {x, 0.45f, -0.6f}, 0.05f, 0.7f, {0, 0, 0}, Surface::Metal, kDarkSteel);
    }
    geo.cylinder(t, "Mast", {0, 2.8f, 0.2f}, 0.14f, 0.45f, Surface::Metal, kDarkSteel, Solid::No);
    // The rotor is a group of its own with its origin on the mast's axis, so hub and blades turn
    // together about that point. The hub spans 3.2 to 3.4 and so covers the mast's top at 3.25.
    GameObject& rotor = geo.group(t, "Rotor", {0, 3.3f, 0.2f});
    if (rotorSpeed > 0.0f) rotor.addComponent<rotarRotation>().speed = rotorSpeed;
    geo.cylinder(&rotor.transform(), "Hub", {0, -0.1f, 0}, 0.22f, 0.2f, Surface::Metal, kDarkSteel, Solid::No);
    // Two full-length blades crossing: four blade tips.
    for (int i = 0; i < 2; ++i)
        geo.box(&rotor.transform(), "Blade" + std::to_string(i), Vec3(0), {0.32f, 0.05f, 11.0f}, Surface::Metal,
                rgb(36, 36, 38), float(i) * 90.0f, Solid::No);
    GameObject& tail = geo.group(t, "TailRotor", {0.3f, 2.8f, -6.3f});
    // The tail rotor is modelled flat like the main one, and tipping its group by 90 degrees about
    // z lays its upright axis across the hull. Its blade is a child, so it takes the tilt and the
    // turning from the group.
    tail.transform().setLocalRotation(eng::Euler(0, 0, 90));
    if (rotorSpeed > 0.0f) tail.addComponent<rotarRotation>().speed = rotorSpeed * 2.0f;
    geo.box(&tail.transform(), "Blades", Vec3(0), {0.14f, 0.04f, 1.6f}, Surface::Metal, rgb(36, 36, 38), 0, Solid::No);
    if (cabinFloor) geo.box(t, "CabinFloor", {0, 0.55f, 0.3f}, {2.2f, 0.1f, 3.6f}, Surface::Metal, kDarkSteel);
    // Must stay after the last part, or the remaining ones would be built with the caller's
    // setting.
    geo.setMovable(movable);
    return root;
}

GameObject& speedboat(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    // The hull's top is at y 1.1, the height the deck refers to: the deck spans 1.09 to 1.15, sunk
    // 1 cm so that no seam shows.
    geo.box(t, "Hull", {0, 0.6f, 0}, {2.4f, 1.0f, 7.0f}, Surface::Paint, rgb(235, 235, 230));
    geo.box(t, "Bow", {0, 0.7f, 3.9f}, {1.7f, 0.8f, 1.2f}, Surface::Paint, rgb(235, 235, 230), 0, Solid::No);
    // Wider than the hull by 1 cm per side, which keeps the two painted faces from flickering.
    geo.box(t, "Stripe", {0, 0.85f, 0.2f}, {2.42f, 0.16f, 6.6f}, Surface::Paint, rgb(180, 30, 30), 0, Solid::No);
    geo.box(t, "Deck", {0, 1.12f, -0.6f}, {2.2f, 0.06f, 4.6f}, Surface::Wood, rgb(170, 130, 90), 0, Solid::No);
    geo.box(t, "Console", {0, 1.55f, 0.6f}, {1.2f, 0.8f, 0.8f}, Surface::Paint, rgb(230, 230, 226), 0, Solid::No);
    geo.box(t, "Screen", {0, 2.1f, 0.85f}, {1.3f, 0.45f, 0.05f}, Surface::Glass, kGlass, 0, Solid::No);
    // The engine overlaps the stern, which is at z -3.5, by 10 cm, so it looks mounted and not
    // floating behind the boat.
    geo.box(t, "Engine", {0, 1.3f, -3.7f}, {0.6f, 0.9f, 0.6f}, Surface::Metal, rgb(30, 30, 32), 0, Solid::No);
    return root;
}

GameObject& ferry(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    const Color white = rgb(238, 238, 232), blue = rgb(30, 60, 110);
    // The decks are stacked exactly: hull up to 2.9, deck to 3.1, cabin to 6.1, bridge to 7.9. A
    // change of one height has to be carried through all parts above it. The hull goes 0.5 m below
    // the origin, so the boat can be placed at water level.
    geo.box(t, "Hull", {0, 1.2f, 0}, {10.0f, 3.4f, 30.0f}, Surface::Paint, blue);
    geo.box(t, "Deck", {0, 3.0f, 0}, {9.6f, 0.2f, 29.0f}, Surface::Wood, rgb(150, 120, 90));
    geo.box(t, "Cabin", {0, 4.6f, 2.0f}, {8.0f, 3.0f, 16.0f}, Surface::FacadeOffice, white);
    geo.box(t, "Bridge", {0, 7.0f, 7.0f}, {6.0f, 1.8f, 4.0f}, Surface::FacadeGlass, white);
    // The funnel stands on the cabin roof, whose height of 6.1 is its base, and behind the bridge,
    // which ends at z 5.
    geo.cylinder(t, "Funnel", {0, 6.1f, -3.0f}, 1.0f, 4.0f, Surface::Paint, rgb(190, 40, 36), Solid::No);
    // The cabin ends at z -6, so the deck from there to the stern is open, and this rail stands
    // near its end.
    geo.box(t, "Rail", {0, 3.6f, -12.5f}, {9.6f, 1.0f, 0.1f}, Surface::Metal, white, 0, Solid::No);
    return root;
}

GameObject& fishingBoat(Geometry& geo, Transform* parent, const std::string& name, const Color& hull)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    // The hull's top is at 0.7 + 0.8 = 1.5, which is the foot of both the wheelhouse and the mast.
    geo.box(t, "Hull", {0, 0.7f, 0}, {3.0f, 1.6f, 9.0f}, Surface::Wood, hull);
    geo.box(t, "Wheelhouse", {0, 2.4f, -1.5f}, {2.2f, 1.8f, 2.2f}, Surface::Paint, rgb(230, 226, 214), 0, Solid::No);
    geo.cylinder(t, "Mast", {0, 1.5f, 1.8f}, 0.09f, 5.0f, Surface::Wood, rgb(120, 90, 60), Solid::No);
    return root;
}

// All measures but the crowns' small z shifts and a fixed part of the trunk's radius scale with
// the height. For 8 m the trunk is 3.6 m tall with a radius of about 0.31, and the main crown
// spans 3.16 to 7.56, so the tree ends slightly under the given height and the trunk's top is
// hidden in the leaves.
GameObject& tree(Geometry& geo, Transform* parent, const std::string& name, float height)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    const float trunk = height * 0.45f;
    geo.cylinder(t, "Trunk", Vec3(0), 0.08f * height * 0.3f + 0.12f, trunk, Surface::Wood, rgb(92, 70, 48));
    const Color leaves = rgb(62, 104, 48);
    geo.sphere(t, "Crown", {0, trunk + height * 0.22f, 0}, Vec3(height * 0.55f), Surface::Grass, leaves);
    // The two side crowns differ in size, height and shade, which breaks up the round outline and
    // tells the clumps apart without another material.
    geo.sphere(t, "CrownL", {-height * 0.18f, trunk + height * 0.12f, 0.1f}, Vec3(height * 0.38f), Surface::Grass,
               leaves * 0.9f);
    geo.sphere(t, "CrownR", {height * 0.16f, trunk + height * 0.3f, -0.15f}, Vec3(height * 0.36f), Surface::Grass,
               leaves * 1.08f);
    return root;
}

// Here the height is exact, as the upper cone starts at half of it and is as tall as the other
// half. For 11 m the lower cone goes from 2.2 to 7.7 and the upper from 5.5 to 11, and the trunk's
// top at 3.85 is hidden inside the lower one.
GameObject& pine(Geometry& geo, Transform* parent, const std::string& name, float height)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.cylinder(t, "Trunk", Vec3(0), 0.2f, height * 0.35f, Surface::Wood, rgb(84, 62, 44));
    const Color needles = rgb(40, 76, 44);
    geo.cone(t, "Lower", {0, height * 0.2f, 0}, height * 0.24f, height * 0.5f, Surface::Grass, needles);
    geo.cone(t, "Upper", {0, height * 0.5f, 0}, height * 0.17f, height * 0.5f, Surface::Grass, needles * 1.1f);
    return root;
}

// The arm reaches out along +z, so yaw decides which side of the road the lamp hangs over.
GameObject& streetLamp(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    const Color pole = rgb(52, 56, 60);
    geo.cylinder(t, "Pole", Vec3(0), 0.09f, 6.0f, Surface::Metal, pole);
    geo.box(t, "Arm", {0, 5.9f, 0.75f}, {0.3f, 0.16f, 1.5f}, Surface::Metal, pole, 0, Solid::No);
    // The strip is let into the arm's underside at 5.82 and shows 2.5 cm below it. It is a bright
    // surface only, and no light component is added here.
    geo.box(t, "Glow", {0, 5.81f, 1.2f}, {0.26f, 0.03f, 0.5f}, Surface::Lamp, kLampGlow, 0, Solid::No);
    return root;
}

GameObject& bench(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Seat", {0, 0.45f, 0}, {1.8f, 0.08f, 0.45f}, Surface::Wood, rgb(140, 100, 64));
    geo.box(t, "Back", {0, 0.8f, -0.2f}, {1.8f, 0.4f, 0.06f}, Surface::Wood, rgb(140, 100, 64), 0, Solid::No);
    // The frame ends at 0.44, inside the seat board that spans 0.41 to 0.49, so the two join
    // without a gap.
    geo.box(t, "Frame", {0, 0.22f, 0}, {1.5f, 0.44f, 0.3f}, Surface::Metal, rgb(40, 40, 42), 0, Solid::No);
    return root;
}

GameObject& crate(Geometry& geo, Transform* parent, const std::string& name, float size)
{
    GameObject& root = geo.group(parent, name);
    // Raised by half its size so that the crate stands on its origin whatever the size. To stack
    // crates, offset them by the full size.
    geo.box(&root.transform(), "Box", {0, size * 0.5f, 0}, Vec3(size), Surface::Wood, rgb(168, 128, 80));
    return root;
}

GameObject& barrel(Geometry& geo, Transform* parent, const std::string& name, const Color& paint)
{
    GameObject& root = geo.group(parent, name);
    geo.cylinder(&root.transform(), "Drum", Vec3(0), 0.3f, 0.9f, Surface::Metal, paint);
    return root;
}

GameObject& container(Geometry& geo, Transform* parent, const std::string& name, const Color& paint)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Box", {0, 1.3f, 0}, {2.45f, 2.6f, 6.1f}, Surface::Corrugated, paint);
    // The box ends at z -3.05 and the doors stand 3 cm out from it, in a darker shade of the same
    // paint, so the -z end is the one that opens.
    geo.box(t, "Doors", {0, 1.3f, -3.06f}, {2.3f, 2.4f, 0.04f}, Surface::Metal, paint * 0.85f, 0, Solid::No);
    return root;
}

GameObject& stall(Geometry& geo, Transform* parent, const std::string& name, const Color& canopy)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Counter", {0, 0.5f, 0.6f}, {2.8f, 1.0f, 0.8f}, Surface::Wood, rgb(150, 110, 70));
    // The goods start at y 1, the counter's top. The counter is on the +z side, which makes that
    // the customers' side.
    geo.box(t, "Goods", {0, 1.08f, 0.6f}, {2.5f, 0.16f, 0.6f}, Surface::Fabric, rgb(200, 150, 60), 0, Solid::No);
    geo.box(t, "Back", {0, 1.25f, -1.0f}, {3.0f, 2.5f, 0.06f}, Surface::Fabric, canopy * 0.7f, 0, Solid::No);
    // The canopy is explicitly solid although it is cloth, so collision tests from above meet it
    // before whoever stands below, while the back cloth lets them through.
    geo.box(t, "Canopy", {0, 2.5f, 0}, {3.1f, 0.08f, 2.2f}, Surface::Fabric, canopy, 0, Solid::Yes);
    return root;
}

GameObject& kiosk(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Booth", {0, 1.2f, 0}, {2.6f, 2.4f, 2.0f}, Surface::Paint, rgb(40, 90, 70));
    // The booth's front face is at z 1, and the pane lies directly on it with its 2 cm of
    // thickness outside.
    geo.box(t, "Window", {0, 1.5f, 1.01f}, {2.0f, 0.9f, 0.02f}, Surface::Glass, kGlass, 0, Solid::No);
    geo.box(t, "Roof", {0, 2.5f, 0.2f}, {3.0f, 0.15f, 2.6f}, Surface::Metal, rgb(190, 60, 40), 0, Solid::No);
    return root;
}

GameObject& umbrella(Geometry& geo, Transform* parent, const std::string& name, const Color& canopy)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.cylinder(t, "Pole", Vec3(0), 0.03f, 2.3f, Surface::Metal, rgb(200, 200, 200), Solid::No);
    geo.cone(t, "Shade", {0, 1.9f, 0}, 1.3f, 0.5f, Surface::Fabric, canopy, Solid::No);
    // The table is a full drum from the ground to 0.75 m and the only solid part, so pole and
    // shade never block anything.
    geo.cylinder(t, "Table", Vec3(0), 0.4f, 0.75f, Surface::Metal, rgb(210, 210, 205), Solid::Yes);
    return root;
}

GameObject& sandbags(Geometry& geo, Transform* parent, const std::string& name, float length)
{
    GameObject& root = geo.group(parent, name);
    // White leaves the sandbag texture untinted. The length runs along x, and the wall is always 1
    // m high and 0.8 m deep.
    geo.box(&root.transform(), "Bags", {0, 0.5f, 0}, {length, 1.0f, 0.8f}, Surface::Sandbag, rgb(255, 255, 255));
    return root;
}

GameObject& bollard(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    geo.cylinder(&root.transform(), "Post", Vec3(0), 0.18f, 0.6f, Surface::Metal, rgb(40, 40, 42));
    // The cap is a flattened sphere around the post's top edge. At 0.4 across it overlaps the
    // post's 0.36 and raises the total height to 0.7.
    geo.sphere(&root.transform(), "Cap", {0, 0.6f, 0}, Vec3(0.4f, 0.2f, 0.4f), Surface::Metal, rgb(40, 40, 42));
    return root;
}

GameObject& tent(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    const Color canvas = rgb(104, 110, 74);
    geo.box(t, "Walls", {0, 0.9f, 0}, {4.0f, 1.8f, 6.0f}, Surface::Camo, canvas);
    // The box call takes a yaw only, so the slope of a roof panel is set on the returned object's
    // transform. That turns the panel about its own centre.
    geo.box(t, "RoofL", {-1.05f, 2.2f, 0}, {2.4f, 0.08f, 6.2f}, Surface::Camo, canvas, 0, Solid::No)
        .transform()
        .setLocalRotation(eng::Euler(0, 0, -28));
    geo.box(t, "RoofR", {1.05f, 2.2f, 0}, {2.4f, 0.08f, 6.2f}, Surface::Camo, canvas, 0, Solid::No)
        .transform()
        .setLocalRotation(eng::Euler(0, 0, 28));
    return root;
}

GameObject& acUnit(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Case", {0, 0.6f, 0}, {1.6f, 1.2f, 1.2f}, Surface::Metal, rgb(186, 188, 186));
    // Starts at the case's top face at 1.2, so only this thin disc shows above it.
    geo.cylinder(t, "Fan", {0, 1.2f, 0}, 0.45f, 0.06f, Surface::Metal, rgb(60, 62, 64), Solid::No);
    return root;
}

GameObject& waterTank(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    // The legs stand 1.27 m from the axis, from 0.9 in both x and z, just inside the tank's radius
    // of 1.3. All four have the same name, so they can't be told apart by a lookup.
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.9f, 0.9f})
            geo.cylinder(t, "Leg", {x, 0, z}, 0.07f, 1.6f, Surface::Metal, kSteel, Solid::No);
    geo.cylinder(t, "Tank", {0, 1.6f, 0}, 1.3f, 2.0f, Surface::Wood, rgb(120, 92, 64));
    // The lid starts where the tank ends, at 1.6 + 2.0 = 3.6, and its larger radius makes an eave
    // of 10 cm.
    geo.cone(t, "Lid", {0, 3.6f, 0}, 1.4f, 0.6f, Surface::Metal, kSteel);
    return root;
}

GameObject& trafficLight(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.cylinder(t, "Pole", Vec3(0), 0.07f, 3.2f, Surface::Metal, rgb(40, 42, 44));
    geo.box(t, "Head", {0, 2.9f, 0.15f}, {0.32f, 0.9f, 0.25f}, Surface::Metal, rgb(30, 30, 30), 0, Solid::No);
    // The head's front face is at z 0.275, and the lamp stands 1.5 cm out from it. Green is the
    // one lamp modelled, so the light has no other state to switch to.
    geo.box(t, "Green", {0, 2.65f, 0.28f}, {0.18f, 0.18f, 0.02f}, Surface::Lamp, rgb(60, 230, 110), 0, Solid::No);
    return root;
}

GameObject& table(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Top", {0, 0.75f, 0}, {1.4f, 0.06f, 0.8f}, Surface::Wood, rgb(120, 84, 56));
    // Legs 0.72 tall and centred at 0.36 end exactly at the underside of the top, 0.75 less half
    // of 0.06.
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.32f, 0.32f})
            geo.box(t, "Leg", {x, 0.36f, z}, {0.06f, 0.72f, 0.06f}, Surface::Wood, rgb(100, 70, 46), 0, Solid::No);
    return root;
}

// No part of the chair collides, so an actor can be posed on it or walk past it without being
// pushed away.
GameObject& chair(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    Transform* t = &root.transform();
    geo.box(t, "Seat", {0, 0.45f, 0}, {0.45f, 0.05f, 0.45f}, Surface::Wood, rgb(110, 76, 50), 0, Solid::No);
    geo.box(t, "Back", {0, 0.72f, -0.2f}, {0.45f, 0.5f, 0.05f}, Surface::Wood, rgb(110, 76, 50), 0, Solid::No);
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.2f, 0.2f})
            geo.box(t, "Leg", {x, 0.22f, z}, {0.04f, 0.44f, 0.04f}, Surface::Wood, rgb(90, 60, 40), 0, Solid::No);
    return root;
}

GameObject& caseProp(Geometry& geo, Transform* parent, const std::string& name)
{
    GameObject& root = geo.group(parent, name);
    // Kept out of collision, so it can be put in a hand or at someone's feet without disturbing
    // them.
    geo.box(&root.transform(), "Case", {0, 0.22f, 0}, {0.55f, 0.4f, 0.16f}, Surface::Metal, rgb(170, 172, 176), 0,
            Solid::No);
    return root;
}

}  // namespace Props

// Must run before anything places one of these paths. Props with a builder but no entry, such as
// the helicopter, are built by a direct call. No entry asks for the movable flag, so all of them
// keep the catalogue's default of false.
void registerPropPrefabs(PrefabCatalog& c)
{
    using namespace Props;
    // Returns a builder for one colour. The paint is captured by value because the parameter is
    // gone once carOf returns, while the catalogue keeps the builder. The return type is spelled
    // out, as a lambda would otherwise deduce a plain GameObject and not the reference that
    // Builder demands.
    auto carOf = [](Color paint) {
        return [paint](Geometry& g, Transform* p) -> GameObject& { return car(g, p, "Car", paint); };
    };
    c.add(kCarRed, carOf(rgb(160, 30, 28)));
    c.add(kCarBlue, carOf(rgb(36, 70, 140)));
    c.add(kCarWhite, carOf(rgb(225, 225, 220)));
    c.add(kCarBlack, carOf(rgb(26, 27, 30)));
    c.add(kCarYellow, carOf(rgb(230, 180, 30)));
    c.add(kVanWhite, [](Geometry& g, Transform* p) -> GameObject& { return van(g, p, "Van", rgb(228, 228, 224)); });
    // Both tree sizes come from one builder, so a change to its proportions alters the two prefabs
    // together.
    c.add(kTree, [](Geometry& g, Transform* p) -> GameObject& { return tree(g, p, "Tree", 8.0f); });
    c.add(kTreeSmall, [](Geometry& g, Transform* p) -> GameObject& { return tree(g, p, "Tree", 5.0f); });
    c.add(kPine, [](Geometry& g, Transform* p) -> GameObject& { return pine(g, p, "Pine", 11.0f); });
    c.add(kStreetLamp, [](Geometry& g, Transform* p) -> GameObject& { return streetLamp(g, p, "StreetLamp"); });
    c.add(kBench, [](Geometry& g, Transform* p) -> GameObject& { return bench(g, p, "Bench"); });
    c.add(kCrate, [](Geometry& g, Transform* p) -> GameObject& { return crate(g, p, "Crate", 1.0f); });
    c.add(kCrateBig, [](Geometry& g, Transform* p) -> GameObject& { return crate(g, p, "Crate", 1.6f); });
    c.add(kBarrel, [](Geometry& g, Transform* p) -> GameObject& { return barrel(g, p, "Barrel", rgb(50, 86, 120)); });
    c.add(kBarrelRed, [](Geometry& g, Transform* p) -> GameObject& { return barrel(g, p, "Barrel", rgb(170, 40, 30)); });
    c.add(kContainerRed,
          [](Geometry& g, Transform* p) -> GameObject& { return container(g, p, "Container", rgb(160, 50, 36)); });
    c.add(kContainerBlue,
          [](Geometry& g, Transform* p) -> GameObject& { return container(g, p, "Container", rgb(40, 80, 140)); });
    c.add(kContainerGreen,
          [](Geometry& g, Transform* p) -> GameObject& { return container(g, p, "Container", rgb(50, 110, 70)); });
    c.add(kBollard, [](Geometry& g, Transform* p) -> GameObject& { return bollard(g, p, "Bollard"); });
    c.add(kAcUnit, [](Geometry& g, Transform* p) -> GameObject& { return acUnit(g, p, "AcUnit"); });
    c.add(kTent, [](Geometry& g, Transform* p) -> GameObject& { return tent(g, p, "Tent"); });
    c.add(kJeep, [](Geometry& g, Transform* p) -> GameObject& { return jeep(g, p, "Jeep"); });
    c.add(kTrafficLight, [](Geometry& g, Transform* p) -> GameObject& { return trafficLight(g, p, "TrafficLight"); });
    // The kit has no builder in Props and is put together here. Its origin is the ammo case, with
    // the pack 0.6 m behind it. The slight turns of 20 and -10 degrees make the pieces look put
    // down by hand, and neither is solid, so they can't block the player at the vantage.
    c.add(kSniperKit, [](Geometry& g, Transform* p) -> GameObject& {
        GameObject& kit = g.group(p, "SniperKit");
        g.box(&kit.transform(), "AmmoCase", {0, 0.14f, 0}, {0.5f, 0.28f, 0.3f}, Surface::Metal, rgb(70, 80, 56), 20.0f,
              Solid::No);
        g.box(&kit.transform(), "Pack", {0.1f, 0.22f, -0.6f}, {0.45f, 0.44f, 0.3f}, Surface::Fabric, rgb(86, 90, 64),
              -10.0f, Solid::No);
        return kit;
    });
}
