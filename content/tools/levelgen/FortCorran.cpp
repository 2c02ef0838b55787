// "Fort Corran": the captured army base of TACTICAL (docs/levels.md §5.4),
// seen from the water tower by the south gate. Shown in place, not cloned.
#include "Architecture.h"
#include "Environments.h"
#include "PrefabCatalog.h"
#include "Props.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

#include <cmath>

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vec2;
using eng::Vec3;
using Architecture::ground;

namespace {

// The fields are laid with Surface::Dirt, so this tint is what makes them read as grass. kConcrete
// is shared by the motor pools, the aprons and the fuel depot's bunds, so a change to it shows on
// them all.
const Color kGrass = rgb(170, 180, 130);
const Color kConcrete = rgb(200, 198, 190);
const Color kOlive = rgb(150, 160, 120);

// Lays the ground as rectangles given as x0, z0, x1, z1 at height 0. Together they cover x -160 to
// 160 and z -60 to 240 edge to edge without overlap: overlapping sheets at one height would
// flicker, and a gap would show the Land block 0.3 lower. A road or pad that changes size
// therefore needs its neighbours changed too; widening MotorPool past x 30, for example, means
// moving the west edge of FieldMid.
void groundAndRoads(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    GameObject& g = geo.group(t, "Ground");
    Transform* s = &g.transform();
    // Roads: the main road from the gate north, a cross road along z 80..86.
    ground(geo, s, "MainRoad", -5, -60, 5, 90, 0, Surface::Asphalt, rgb(150, 150, 150));
    ground(geo, s, "CrossRoadW", -100, 80, -5, 86, 0, Surface::Asphalt, rgb(150, 150, 150));
    ground(geo, s, "CrossRoadE", 5, 80, 100, 86, 0, Surface::Asphalt, rgb(150, 150, 150));
    ground(geo, s, "MotorPool", 5, 5, 30, 40, 0, Surface::Concrete, kConcrete);
    ground(geo, s, "MotorPoolW", -20, 5, -5, 40, 0, Surface::Concrete, kConcrete);
    ground(geo, s, "ApronW", -40, 86, -5, 90, 0, Surface::Concrete, kConcrete);
    ground(geo, s, "ApronE", 5, 86, 20, 90, 0, Surface::Concrete, kConcrete);
    // Grass everywhere else, tiled around the roads and pads.
    ground(geo, s, "FieldSW", -160, -60, -5, 5, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldSE", 5, -60, 160, 5, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldW", -160, 5, -20, 80, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldMid", 30, 5, 160, 80, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldWW", -160, 80, -100, 86, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldEE", 100, 80, 160, 86, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldMotorN", -20, 40, -5, 80, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldMotorNE", 5, 40, 30, 80, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldNW", -160, 86, -40, 240, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldN", -40, 90, 20, 240, 0, Surface::Dirt, kGrass);
    ground(geo, s, "FieldNE", 20, 86, 160, 240, 0, Surface::Dirt, kGrass);
    // The top at -0.3 keeps this wide block off the plane of the tiles at 0. It is solid by
    // default, so the country beyond the tiles has a collider as well.
    geo.block(s, "Land", {-700, -1.0f, -700}, {700, -0.3f, 800}, Surface::Dirt, rgb(150, 156, 110));
    Architecture::dashes(geo, s, "RoadLine", {0, -55}, {0, 85}, 0.01f, 3.0f, 3.0f, 0.15f);
    // Mountains behind the base and hills around it.
    // Mountains to the north, rolling hills around.
    const Vec3 peaks[] = {{-300, 0, 700}, {-40, 0, 760}, {240, 0, 720}, {520, 0, 620}, {-560, 0, 560}};
    // The counter runs on from the peaks into the hills, giving Peak0 to Peak4 and Hill5 to
    // Hill10. Its remainders vary the sizes: peak 1 has a radius of 260 + 60 = 320 and a height of
    // 190 + 40 = 230. One more peak would shift the names and heights of the hills.
    int i = 0;
    for (const Vec3& p : peaks) {
        geo.cone(s, "Peak" + std::to_string(i), p, 260.0f + float(i % 2) * 60.0f, 190.0f + float(i % 3) * 40.0f,
                 Surface::Stone, rgb(130, 136, 130));
        ++i;
    }
    const Vec3 hills[] = {{-180, 0, 520}, {120, 0, 540}, {600, 0, 260}, {-620, 0, 200}, {-500, 0, -420}, {480, 0, -450}};
    // Each hill is a flattened sphere centred at y 0, so its lower half is underground: Hill5 is
    // 110 + 2 * 30 = 170 high in full and shows 85. Spheres and cones get no collider by default,
    // so this horizon is scenery.
    for (const Vec3& h : hills) {
        geo.sphere(s, "Hill" + std::to_string(i), h, {560, 110 + float(i % 3) * 30, 380}, Surface::Grass,
                   rgb(120, 132, 96));
        ++i;
    }
    // fmod of the position gives an uneven but repeatable offset, so the tree line comes out the
    // same on each run. At x -150 the north pine stands at z 200 + fmod(255, 12) = 203.
    for (float x = -150.0f; x <= 150.0f; x += 14.0f) {
        props.place(Props::kPine, geo, s, {x, 0, 200.0f + std::fmod(std::abs(x) * 1.7f, 12.0f)});
        // Keeps the south row clear of the main road and the gate. The test looks at x before the
        // shift of 5, so the pine for x -24 is kept and stands at x -19, while those for -10, 4
        // and 18 are dropped.
        if (std::abs(x) > 20.0f) props.place(Props::kPine, geo, s, {x + 5.0f, 0, -45.0f - std::fmod(std::abs(x), 9.0f)});
    }
    for (float z = -10.0f; z <= 190.0f; z += 15.0f) {
        // fmod keeps the sign of its first argument, so the pine at z -10 moves inward, to -120 +
        // 2 = -118. The row still has to stay outside the fence at x -100.
        props.place(Props::kPine, geo, s, {-120.0f - std::fmod(z, 8.0f), 0, z});
        props.place(Props::kPine, geo, s, {118.0f + std::fmod(z, 10.0f), 0, z + 6.0f});
    }
}

// Closes the base with five straight runs round x -100 to 100 and z -20 to 180, with a gap from x
// -6 to 6 for the main road. A Vec2 here holds x and z, so its y component becomes the world z.
// Runs that meet repeat the same corner, and the numbers must agree for the wire to close.
void fence(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "Fence");
    Transform* f = &g.transform();
    const Color wire = rgb(140, 146, 150);
    // Posts with three strands of wire: a fence the eye reads through.
    auto run = [&](const char* name, Vec2 a, Vec2 b) {
        for (float y : {0.9f, 1.9f, 2.9f})
            Architecture::wall(geo, f, name, a, b, y, 0.05f, 0.05f, Surface::Metal, wire);
        const Vec2 d = b - a;
        // The count is cut to a whole number, so posts on these runs stand 16 or more apart: South
        // W is 94 long and gets 5 gaps of 18.8, so 6 posts. The max below keeps a run shorter than
        // 16 from dividing by zero; it would get one post, at a.
        const int posts = int(glm::length(d) / 16.0f);
        for (int i = 0; i <= posts; ++i) {
            const Vec2 p = a + d * (float(i) / float(std::max(posts, 1)));
            geo.cylinder(f, "Post", {p.x, 0, p.y}, 0.07f, 3.1f, Surface::Metal, rgb(90, 94, 96), Solid::No);
        }
    };
    run("South W", {-100, -20}, {-6, -20});
    run("South E", {6, -20}, {100, -20});
    run("West", {-100, -20}, {-100, 180});
    run("East", {100, -20}, {100, 180});
    run("North", {-100, 180}, {100, 180});
    geo.box(f, "GateHouse", {9, 1.6f, -22}, {4, 3.2f, 3}, Surface::Concrete, rgb(210, 206, 196));
    geo.box(f, "Boom", {0, 1.1f, -20}, {11, 0.15f, 0.15f}, Surface::Hazard, rgb(255, 255, 255), 0, Solid::No);
}

// Places what stands on the ground. RadarMast, the watchtowers and WaterTower are groups with a
// position, and their parts are offsets from the foot, so one vector moves the whole structure.
// ControlTower, FuelDepot and NorthBerm stay at the origin and their parts hold full coordinates,
// so moving one means editing each part.
void buildings(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    BuildingStyle b;
    b.facade = Surface::FacadeBrick;
    b.wall = rgb(220, 210, 196);
    b.parapet = 0.6f;
    b.cornice = false;
    Architecture::building(geo, t, "BarracksS", 30, 50, 90, 58, 0, 7, b);
    Architecture::building(geo, t, "BarracksN", 30, 62, 90, 70, 0, 7, b);

    BuildingStyle h;
    h.facade = Surface::Corrugated;
    h.roof = Surface::Corrugated;
    h.wall = rgb(150, 162, 150);
    h.roofTint = rgb(140, 150, 140);
    h.parapet = 0.5f;
    h.cornice = false;
    GameObject& hangar = Architecture::building(geo, t, "Hangar", -40, 90, 20, 130, 0, 14, h);
    // The hangar's dressing uses the same coordinates as its footprint. The doors are 0.2 thick
    // and centred at 89.9, so their backs lie on the wall plane at z 90; the frame and piers reach
    // out to 89.65 and 89.6, which keeps their fronts off the doors' plane.
    geo.box(&hangar.transform(), "DoorL", {-25, 5.5f, 89.9f}, {22, 11, 0.2f}, Surface::Corrugated, rgb(110, 122, 110),
            0, Solid::No);
    geo.box(&hangar.transform(), "DoorR", {5, 5.5f, 89.9f}, {22, 11, 0.2f}, Surface::Corrugated, rgb(110, 122, 110), 0,
            Solid::No);
    geo.box(&hangar.transform(), "Number", {-10, 12.0f, 89.85f}, {6, 1.6f, 0.1f}, Surface::Paint, rgb(240, 230, 200), 0,
            Solid::No);
    geo.box(&hangar.transform(), "DoorFrame", {-10, 11.4f, 89.8f}, {48, 0.8f, 0.3f}, Surface::Hazard, rgb(255, 255, 255), 0,
            Solid::No);
    for (float x : {-34.0f, 14.0f})
        geo.box(&hangar.transform(), "Pier", {x, 5.5f, 89.8f}, {1.0f, 11.0f, 0.4f}, Surface::Concrete, rgb(190, 190, 184), 0,
                Solid::No);
    for (float x = -34.0f; x <= 14.0f; x += 12.0f)
        geo.box(&hangar.transform(), "Vent", {x, 14.5f, 125}, {2.0f, 1.0f, 2.0f}, Surface::Metal, rgb(150, 154, 150));
    geo.box(&hangar.transform(), "WindowBand", {-10, 9.5f, 130.1f}, {56, 2.0f, 0.1f}, Surface::FacadeGlass,
            rgb(200, 210, 220), 0, Solid::No);

    // Control tower: a shaft with a glazed cab, its floor at y 20.
    GameObject& tower = geo.group(t, "ControlTower");
    Transform* ct = &tower.transform();
    // The tower is stacked by height, each part starting where the one below ends: shaft to 19.6,
    // floor to 20, posts to 23.2, roof to 23.6, then the antenna. A change to one height has to be
    // carried upwards.
    geo.block(ct, "Shaft", {-73, 0, 107}, {-67, 19.6f, 113}, Surface::Concrete, rgb(214, 210, 200));
    geo.block(ct, "CabFloor", {-75.5f, 19.6f, 104.5f}, {-64.5f, 20, 115.5f}, Surface::Concrete, rgb(200, 196, 186));
    geo.block(ct, "CabRoof", {-76, 23.2f, 104}, {-64, 23.6f, 116}, Surface::Concrete, rgb(200, 196, 186));
    for (float x : {-75.3f, -64.7f})
        for (float z : {104.7f, 115.3f})
            geo.box(ct, "CabPost", {x, 21.6f, z}, {0.3f, 3.2f, 0.3f}, Surface::Metal, rgb(80, 84, 88), 0, Solid::No);
    // The two sills close the south and north sides to 1 above the floor and are solid by default.
    // East and west have just the corner posts, which carry no collider.
    geo.block(ct, "CabSill", {-75.5f, 20, 104.5f}, {-64.5f, 21, 104.8f}, Surface::Metal, rgb(80, 84, 88));
    geo.block(ct, "CabSillN", {-75.5f, 20, 115.2f}, {-64.5f, 21, 115.5f}, Surface::Metal, rgb(80, 84, 88));
    geo.cylinder(ct, "Antenna", {-70, 23.6f, 110}, 0.1f, 5.0f, Surface::Metal, rgb(200, 200, 200), Solid::No);

    // Fuel depot: three tanks with a catwalk.
    GameObject& depot = geo.group(t, "FuelDepot");
    Transform* dt = &depot.transform();
    for (float x : {40.0f, 55.0f, 70.0f}) {
        // A tank is wider than it is high, 10 against 8, so Geometry::cylinder gives it a box
        // collider, whose corners lie about 7.07 from the axis while the drawn wall is at 5. The
        // band's radius of 5.05 keeps it just outside the tank's skin.
        geo.cylinder(dt, "Tank", {x, 0, 110}, 5.0f, 8.0f, Surface::Metal, rgb(220, 222, 216));
        geo.cylinder(dt, "Band", {x, 3.5f, 110}, 5.05f, 0.6f, Surface::Paint, rgb(190, 60, 40), Solid::No);
        geo.box(dt, "Ladder", {x + 5.05f, 4, 110}, {0.1f, 8, 0.6f}, Surface::Metal, rgb(80, 80, 80), 0, Solid::No);
    }
    // Runs from the east side of the first tank, 40 + 5, to the west side of the last, 70 - 5,
    // with its top level with theirs at y 8.
    geo.block(dt, "Catwalk", {45, 7.8f, 109.4f}, {65, 8.0f, 110.6f}, Surface::Metal, rgb(90, 94, 96));
    geo.block(dt, "Bund", {33, 0, 103}, {77, 0.6f, 103.3f}, Surface::Concrete, kConcrete);
    geo.block(dt, "BundN", {33, 0, 116.7f}, {77, 0.6f, 117}, Surface::Concrete, kConcrete);

    // Radar mast: a lattice of four legs, the platform at y 15, a dish on top.
    GameObject& radar = geo.group(t, "RadarMast", {30, 0, 160});
    Transform* rt = &radar.transform();
    for (float dx : {-1.6f, 1.6f})
        for (float dz : {-1.6f, 1.6f})
            geo.box(rt, "Leg", {dx, 7.4f, dz}, {0.25f, 14.8f, 0.25f}, Surface::Metal, rgb(200, 200, 196));
    for (float y = 2.0f; y < 15.0f; y += 3.0f)
        geo.box(rt, "Brace", {0, y, 0}, {3.4f, 0.12f, 3.4f}, Surface::Metal, rgb(200, 200, 196), 45.0f, Solid::No);
    geo.box(rt, "Platform", {0, 14.85f, 0}, {4.4f, 0.3f, 4.4f}, Surface::Metal, rgb(120, 124, 126));
    geo.cylinder(rt, "DishMount", {0, 15, 1.5f}, 0.2f, 2.0f, Surface::Metal, rgb(200, 200, 196), Solid::No);
    GameObject& dish = geo.sphere(rt, "Dish", {0, 17.6f, 1.5f}, {4.0f, 2.6f, 0.6f}, Surface::Metal, rgb(236, 236, 232));
    // sphere() takes no rotation, so the tilt is set on the returned object and turns the dish
    // about its own centre.
    dish.transform().setLocalRotation(eng::Euler(-20, 0, 0));

    // The north berm: an earth bank with sloped faces, its top at y 12.
    GameObject& berm = geo.group(t, "NorthBerm");
    Transform* bt = &berm.transform();
    geo.block(bt, "Crest", {-40, 0, 169}, {40, 12, 174}, Surface::Dirt, rgb(170, 160, 120));
    for (float side : {-1.0f, 1.0f}) {
        GameObject& face = geo.box(bt, side < 0 ? "FaceS" : "FaceN", {0, 5.6f, 171.5f + side * 5.2f}, {80, 0.6f, 13.2f},
                                   Surface::Dirt, rgb(170, 160, 120));
        face.transform().setLocalRotation(eng::Euler(side * -61.0f, 0, 0));
    }

    // Watchtowers NW and NE, platforms at y 10.
    for (int i = 0; i < 2; ++i) {
        GameObject& tw = geo.group(t, i ? "WatchtowerNE" : "WatchtowerNW", {i ? 90.0f : -90.0f, 0, 170});
        Transform* tt = &tw.transform();
        for (float dx : {-1.8f, 1.8f})
            for (float dz : {-1.8f, 1.8f})
                geo.box(tt, "Leg", {dx, 5.0f, dz}, {0.3f, 10.0f, 0.3f}, Surface::Metal, rgb(110, 116, 100));
        geo.box(tt, "Platform", {0, 9.85f, 0}, {4.2f, 0.3f, 4.2f}, Surface::Wood, rgb(140, 120, 90));
        // A low wall on the south side, towards the base, from y 10 to 11. Without a collider it
        // hides a figure but does not stop a shot.
        geo.box(tt, "Wall", {0, 10.5f, -2.05f}, {4.2f, 1.0f, 0.1f}, Surface::Sandbag, rgb(255, 255, 255), 0, Solid::No);
        geo.box(tt, "Roof", {0, 12.9f, 0}, {4.8f, 0.15f, 4.8f}, Surface::Corrugated, rgb(120, 126, 110), 0, Solid::No);
        for (float dx : {-1.8f, 1.8f})
            for (float dz : {-1.8f, 1.8f})
                geo.box(tt, "Post", {dx, 11.4f, dz}, {0.12f, 3.0f, 0.12f}, Surface::Metal, rgb(110, 116, 100), 0,
                        Solid::No);
    }

    // The water tower of vantage V4, its platform at y 22.
    GameObject& wt = geo.group(t, "WaterTower", {-60, 0, 0});
    Transform* w = &wt.transform();
    for (float dx : {-2.6f, 2.6f})
        for (float dz : {-2.6f, 2.6f})
            geo.box(w, "Leg", {dx, 11.0f, dz}, {0.4f, 22.0f, 0.4f}, Surface::Metal, rgb(130, 136, 120));
    geo.box(w, "Platform", {0, 21.85f, 0}, {7.4f, 0.3f, 7.4f}, Surface::Metal, rgb(110, 116, 104));
    // The tank is set off to the south-west and covers -3.5 to 0.5 on both axes, which leaves the
    // platform's north-east corner free, the one facing the base. The rails below guard the two
    // edges of that corner and have no colliders, so shots pass them.
    geo.cylinder(w, "Tank", {-1.5f, 22, -1.5f}, 2.0f, 4.0f, Surface::Metal, kOlive);
    for (float y : {22.5f, 23.05f}) {
        geo.box(w, "RailN", {0, y, 3.65f}, {7.4f, 0.06f, 0.06f}, Surface::Metal, rgb(90, 96, 86), 0, Solid::No);
        geo.box(w, "RailE", {3.65f, y, 0}, {0.06f, 0.06f, 7.4f}, Surface::Metal, rgb(90, 96, 86), 0, Solid::No);
    }

    // Motor pool: sandbags in front of the parked vehicles, tents behind.
    for (float x = -20.0f; x < 30.0f; x += 6.5f) props.place(Props::kCrate, geo, t, {x + 3.0f, 0, 8.0f}, x * 3.0f);
    GameObject& bags = geo.group(t, "SandbagLine");
    for (float x = -20.0f; x < 30.0f; x += 7.0f)
        Props::sandbags(geo, &bags.transform(), "Bags", 5.5f).transform().setLocalPosition({x + 3.0f, 0, 34.0f});
    for (float x : {-14.0f, 14.0f}) props.place(Props::kJeep, geo, t, {x, 0, 20}, 10);
    Props::truck(geo, t, "TruckA", rgb(96, 106, 72)).transform().setLocalPosition({22, 0, 14});
    Props::truck(geo, t, "TruckB", rgb(96, 106, 72)).transform().setLocalPosition({-10, 0, 12});
    for (float z : {10.0f, 18.0f, 26.0f}) props.place(Props::kTent, geo, t, {-35, 0, z}, 90);
    for (float x : {40.0f, 52.0f, 64.0f, 76.0f}) props.place(Props::kTent, geo, t, {x, 0, 30}, 0);
    // Two rows of three: i % 3 steps along x and the whole-number i / 3 picks the row. For i = 4
    // that is a red barrel at x 79, z 99.
    for (int i = 0; i < 6; ++i) props.place(i % 2 ? Props::kBarrel : Props::kBarrelRed, geo, t, {78.0f + float(i % 3), 0, 98.0f + float(i / 3)});
    for (float x : {-85.0f, -79.0f, -73.0f}) props.place(Props::kContainerGreen, geo, t, {x, 0, 60}, 0);
    // Stacked on the middle container of the row; 2.6 is the height taken for the one below.
    props.place(Props::kContainerGreen, geo, t, {-79.0f, 2.6f, 60}, 0);
    for (float z : {44.0f, 50.0f}) props.place(Props::kJeep, geo, t, {95, 0, z}, 270);
    Props::truck(geo, t, "SupplyTruck", rgb(96, 106, 72)).transform().setPositionAndRotation({-50, 0, 140}, eng::Euler(0, 90, 0));
    geo.cylinder(t, "Helipad", {-60, 0, 150}, 9.0f, 0.05f, Surface::Concrete, rgb(110, 116, 104), Solid::No);
    // The paint is 0.02 thick and centred at 0.06, so it rests on the pad's top at 0.05. The
    // crossbar spans x -62 to -58, the centre lines of the two bars.
    geo.box(t, "HelipadH", {-60, 0.06f, 150}, {4.0f, 0.02f, 0.7f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    for (float x : {-62.0f, -58.0f})
        geo.box(t, "HelipadBar", {x, 0.06f, 150}, {0.7f, 0.02f, 6.0f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    geo.cylinder(t, "Flagpole", {-8, 0, -10}, 0.08f, 12.0f, Surface::Metal, rgb(220, 220, 220), Solid::No);
    geo.box(t, "Flag", {-6.8f, 11.2f, -10}, {2.4f, 1.4f, 0.04f}, Surface::Fabric, rgb(30, 30, 30), 0, Solid::No);
    geo.box(t, "FlagHeron", {-6.8f, 11.2f, -10.03f}, {0.8f, 0.8f, 0.02f}, Surface::Paint, rgb(230, 230, 230), 45.0f,
            Solid::No);
}

} // namespace

namespace Environments {

// Hangs the whole base under one root and returns it, so the caller can treat the environment as a
// single object. The sky must be filled in before addSky reads it; fields not set here, such as
// the ambience, keep their SkyStyle defaults.
GameObject& fortCorran(Geometry& geo, PrefabCatalog& props, Transform* parent)
{
    GameObject& root = geo.group(parent, "FortCorran");
    Transform* t = &root.transform();
    SkyStyle sky;
    sky.sunEuler = {38, 70, 0};
    sky.sunColor = rgb(255, 244, 224);
    sky.zenith = rgb(80, 120, 170);
    sky.horizon = rgb(206, 212, 214);
    sky.fog = rgb(188, 200, 210);
    sky.fogDensity = 0.0016f;
    sky.ambientSky = rgb(140, 150, 166);
    sky.ambientGround = rgb(96, 96, 80);
    addSky(geo, t, sky);
    groundAndRoads(geo, props, t);
    fence(geo, t);
    buildings(geo, props, t);
    return root;
}

}  // namespace Environments
