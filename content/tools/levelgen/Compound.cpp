// "Redhill Compound": the walled hostage compound of RESCUE (docs/levels.md
// §5.2) on dry hill country, seen from the ridge to the south. The hostage
// house has real window openings and a lit interior, because two levels are
// played through its west window.
#include "Architecture.h"
#include "Environments.h"
#include "PrefabCatalog.h"
#include "Props.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "engine/math/MathUtil.h"

#include <cmath>

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vec2;
using eng::Vec3;

namespace {

const Color kEarth = rgb(214, 190, 150);
const Color kYard = rgb(226, 206, 170);
const Color kMud = rgb(236, 220, 196);
const Color kMudDark = rgb(206, 186, 156);

void terrain(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    GameObject& g = geo.group(t, "Terrain");
    Transform* s = &g.transform();
    // Yard inside the wall, land around it, the road east; tiles meet edge to edge.
    Architecture::ground(geo, s, "Yard", -60, 0, 60, 100, 0, Surface::Dirt, kYard);
    Architecture::ground(geo, s, "LandW", -160, -10, -60, 200, 0, Surface::Dirt, kEarth);
    Architecture::ground(geo, s, "LandE", 60, 34, 200, 200, 0, Surface::Dirt, kEarth);
    Architecture::ground(geo, s, "LandSE", 60, -10, 200, 26, 0, Surface::Dirt, kEarth);
    Architecture::ground(geo, s, "EastRoad", 60, 26, 200, 34, 0, Surface::Gravel, rgb(190, 180, 164));
    Architecture::ground(geo, s, "LandS", -60, -10, 60, 0, 0, Surface::Dirt, kEarth);
    Architecture::ground(geo, s, "LandN", -60, 100, 60, 200, 0, Surface::Dirt, kEarth);
    Architecture::ground(geo, s, "TruckPark", 35, 22, 58, 38, 0.02f, Surface::Gravel, rgb(200, 190, 176));
    // The south ridge: y 0 at z -10 rising to y 18 at z -60, then a crest.
    const float rise = 18.0f, run = 50.0f;
    const float length = std::sqrt(rise * rise + run * run);
    const float angle = std::atan2(rise, run) * eng::kRad2Deg;
    GameObject& slope = geo.box(s, "RidgeSlope", {20, rise * 0.5f - 0.28f, -35}, {360, 0.6f, length + 0.4f},
                                Surface::Dirt, rgb(220, 214, 160));
    slope.transform().setLocalRotation(eng::Euler(angle, 0, 0));
    Architecture::ground(geo, s, "RidgeCrest", -160, -140, 200, -59.8f, rise, Surface::Dirt, rgb(216, 208, 156));
    geo.block(s, "RidgeBody", {-160, -1, -140}, {200, rise - 0.5f, -59.8f}, Surface::Dirt, kEarth, Solid::No);
    // Rocks and scrub on the crest around the firing position, pines along it.
    const Vec3 rocks[] = {{-4, rise, -58.5f}, {3.5f, rise, -59}, {-12, rise, -62}, {14, rise, -63}, {-25, rise, -61}};
    int i = 0;
    for (const Vec3& r : rocks)
        geo.sphere(s, "Rock" + std::to_string(i++), r, {2.2f, 1.1f, 1.6f}, Surface::Stone, rgb(170, 160, 146),
                   Solid::Yes);
    for (float x = -150.0f; x <= 190.0f; x += 17.0f)
        if (std::abs(x) > 14.0f) props.place(Props::kPine, geo, s, {x, rise, -70.0f - std::fmod(std::abs(x), 9.0f)});
    for (float z = 10.0f; z <= 190.0f; z += 19.0f) {
        props.place(Props::kPine, geo, s, {-95.0f - std::fmod(z, 11.0f), 0, z});
        props.place(Props::kPine, geo, s, {120.0f + std::fmod(z, 13.0f), 0, z + 40.0f});
    }
    for (float x = -50.0f; x <= 50.0f; x += 20.0f) props.place(Props::kTree, geo, s, {x, 0, 130.0f + std::fmod(x + 60, 7)});
    // Far hills close the view.
    const Vec3 hills[] = {{-300, 0, 480}, {-60, 0, 560}, {200, 0, 520}, {520, 0, 260}, {-520, 0, 160}, {560, 0, -120}};
    i = 0;
    for (const Vec3& h : hills)
        geo.sphere(s, "Hill" + std::to_string(i++), h, {460, 110, 300}, Surface::Dirt, rgb(190, 176, 130));
}

void compoundWall(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "Wall");
    Transform* w = &g.transform();
    const Color wall = rgb(222, 206, 180);
    const float h = 3.0f, th = 0.5f;
    Architecture::wall(geo, w, "South W", {-60, 0}, {-4, 0}, 0, h, th, Surface::Plaster, wall);
    Architecture::wall(geo, w, "South E", {4, 0}, {60, 0}, 0, h, th, Surface::Plaster, wall);
    Architecture::wall(geo, w, "West", {-60, 0}, {-60, 100}, 0, h, th, Surface::Plaster, wall);
    Architecture::wall(geo, w, "North", {-60, 100}, {60, 100}, 0, h, th, Surface::Plaster, wall);
    // South of the east gate the wall was never finished: chest high, so men
    // who take cover behind it from the water tower still show their heads.
    Architecture::wall(geo, w, "East S", {60, 0}, {60, 26}, 0, 1.3f, th, Surface::Plaster, wall);
    Architecture::wall(geo, w, "East N", {60, 34}, {60, 100}, 0, h, th, Surface::Plaster, wall);
    for (float x : {-4.4f, 4.4f})
        geo.box(w, x < 0 ? "SouthPostW" : "SouthPostE", {x, 1.9f, 0}, {0.9f, 3.8f, 0.9f}, Surface::Stone,
                rgb(190, 176, 150));
    for (float z : {25.6f, 34.4f})
        geo.box(w, z < 30 ? "EastPostS" : "EastPostN", {60, 1.9f, z}, {0.9f, 3.8f, 0.9f}, Surface::Stone,
                rgb(190, 176, 150));
    // Open gate leaves folded back against the wall.
    geo.box(w, "SouthLeafW", {-7.5f, 1.2f, 0.6f}, {6.0f, 2.4f, 0.12f}, Surface::Corrugated, rgb(90, 110, 120));
    geo.box(w, "SouthLeafE", {7.5f, 1.2f, 0.6f}, {6.0f, 2.4f, 0.12f}, Surface::Corrugated, rgb(90, 110, 120));
    geo.box(w, "EastLeaf", {59.4f, 1.2f, 20.5f}, {0.12f, 2.4f, 8.0f}, Surface::Corrugated, rgb(90, 110, 120));
    // Coils of wire along the wall top.
    for (float x = -56.0f; x <= 56.0f; x += 8.0f)
        geo.rod(w, "Wire", {x, 3.2f, 100}, 0.25f, 7.6f, {0, 0, 90}, Surface::Metal, rgb(120, 120, 120));
}

// The hostage house: walls assembled around the door and the two south
// windows; the west room holds the hostages.
void hostageHouse(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "HostageHouse");
    Transform* h = &g.transform();
    const Color outside = rgb(232, 216, 190), inside = rgb(220, 212, 196);
    const float top = 4.0f, th = 0.3f, z0 = 55.0f, z1 = 75.0f, x0 = -20.0f, x1 = 10.0f;
    auto wallBox = [&](const char* name, Vec3 a, Vec3 b) { geo.block(h, name, a, b, Surface::Plaster, outside); };
    // South face: from west to east, piers between the window x -16..-8, the door x -6..-4 and window x 0..6.
    wallBox("SouthPier0", {x0, 0, z0}, {-16, top, z0 + th});
    wallBox("SouthSill0", {-16, 0, z0}, {-8, 0.8f, z0 + th});
    wallBox("SouthHead0", {-16, 3.4f, z0}, {-8, top, z0 + th});
    wallBox("SouthPier1", {-8, 0, z0}, {-6, top, z0 + th});
    wallBox("SouthHead1", {-6, 2.4f, z0}, {-4, top, z0 + th});
    wallBox("SouthPier2", {-4, 0, z0}, {0, top, z0 + th});
    wallBox("SouthSill2", {0, 0, z0}, {6, 0.8f, z0 + th});
    wallBox("SouthHead2", {0, 3.4f, z0}, {6, top, z0 + th});
    wallBox("SouthPier3", {6, 0, z0}, {x1, top, z0 + th});
    wallBox("North", {x0, 0, z1 - th}, {x1, top, z1});
    wallBox("West", {x0, 0, z0 + th}, {x0 + th, top, z1 - th});
    wallBox("East", {x1 - th, 0, z0 + th}, {x1, top, z1 - th});
    // Inside: the hall between the rooms, plastered, with doorways to each room.
    geo.block(h, "HallW", {-6.6f, 0, 58}, {-6.3f, top, z1 - th}, Surface::Plaster, inside);
    geo.block(h, "HallE", {-3.7f, 0, 58}, {-3.4f, top, z1 - th}, Surface::Plaster, inside);
    geo.block(h, "Floor", {x0, -0.2f, z0}, {x1, 0.02f, z1}, Surface::Wood, rgb(150, 120, 90));
    geo.block(h, "Ceiling", {x0, top - 0.15f, z0}, {x1, top, z1}, Surface::Plaster, inside, Solid::No);
    // A flat roof with a low parapet, as the country builds them.
    geo.block(h, "Roof", {x0 - 0.3f, top, z0 - 0.3f}, {x1 + 0.3f, top + 0.3f, z1 + 0.3f}, Surface::Roof,
              rgb(200, 190, 170));
    geo.block(h, "ParapetS", {x0 - 0.3f, top + 0.3f, z0 - 0.3f}, {x1 + 0.3f, top + 0.9f, z0}, Surface::Plaster, outside);
    geo.block(h, "ParapetN", {x0 - 0.3f, top + 0.3f, z1}, {x1 + 0.3f, top + 0.9f, z1 + 0.3f}, Surface::Plaster, outside);
    geo.block(h, "ParapetW", {x0 - 0.3f, top + 0.3f, z0}, {x0, top + 0.9f, z1}, Surface::Plaster, outside);
    geo.block(h, "ParapetE", {x1, top + 0.3f, z0}, {x1 + 0.3f, top + 0.9f, z1}, Surface::Plaster, outside);
    Props::waterTank(geo, h, "RoofTank").transform().setLocalPosition({6, top + 0.3f, 71});
    // Window frames and opened shutters.
    for (float cx : {-12.0f, 3.0f}) {
        const float w = cx < 0 ? 8.0f : 6.0f;
        geo.box(h, "Frame", {cx, 0.75f, z0 - 0.05f}, {w + 0.3f, 0.12f, 0.25f}, Surface::Wood, rgb(110, 80, 56), 0,
                Solid::No);
        geo.box(h, "Lintel", {cx, 3.45f, z0 - 0.05f}, {w + 0.3f, 0.16f, 0.25f}, Surface::Wood, rgb(110, 80, 56), 0,
                Solid::No);
        for (float side : {-1.0f, 1.0f})
            geo.box(h, "Shutter", {cx + side * (w * 0.5f + 0.9f), 2.1f, z0 - 0.08f}, {1.6f, 2.6f, 0.06f},
                    Surface::Wood, rgb(70, 110, 90), 0, Solid::No);
    }
    // The door stands open: only its frame shows.
    for (float x : {-6.1f, -3.9f})
        geo.box(h, "DoorJamb", {x, 1.2f, z0 - 0.05f}, {0.2f, 2.4f, 0.25f}, Surface::Wood, rgb(90, 64, 44), 0, Solid::No);
    geo.box(h, "DoorLintel", {-5, 2.45f, z0 - 0.05f}, {2.4f, 0.15f, 0.25f}, Surface::Wood, rgb(90, 64, 44), 0, Solid::No);
    // Porch: boards at ground level, a roof on posts.
    // It covers the door and stops short of the west window, so the ridge
    // sees into the west room over the yard.
    geo.block(h, "PorchBoards", {-8, -0.2f, 50}, {2, 0.02f, 55}, Surface::Wood, rgb(160, 126, 90));
    geo.block(h, "PorchRoof", {-7.3f, 3.0f, 49.7f}, {2.3f, 3.2f, 55}, Surface::Wood, rgb(130, 96, 66));
    for (float x : {-6.8f, -2.5f, 1.8f})
        geo.cylinder(h, "PorchPost", {x, 0, 50.2f}, 0.1f, 3.0f, Surface::Wood, rgb(120, 90, 60), Solid::No);
    // West room furniture and its lamp, so the room reads through the window.
    Props::table(geo, h, "Table").transform().setLocalPosition({-17.5f, 0, 70});
    Props::chair(geo, h, "Chair").transform().setLocalPosition({-12.5f, 0, 60.2f});
    geo.block(h, "Mattress", {-19.6f, 0.02f, 72}, {-16.5f, 0.3f, 74.6f}, Surface::Fabric, rgb(140, 130, 110), Solid::No);
    GameObject& lamp = geo.group(h, "RoomLamp", {-12, 3.4f, 63});
    geo.sphere(&lamp.transform(), "Bulb", Vec3(0), Vec3(0.2f), Surface::Lamp, rgb(255, 230, 180));
    auto& light = lamp.addComponent<eng::Light>();
    light.type = eng::LightType::Point;
    light.color = rgb(255, 214, 160);
    light.intensity = 1.6f;
    light.range = 10.0f;
    light.shadows = false;
}

void outbuildings(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    BuildingStyle barracks;
    barracks.facade = Surface::Plaster;
    barracks.wall = rgb(206, 196, 170);
    barracks.parapet = 0.5f;
    barracks.cornice = false;
    GameObject& b = Architecture::building(geo, t, "Barracks", 25, 60, 52, 90, 0, 5, barracks);
    Architecture::door(geo, &b.transform(), "Door", {38, 0, 59.95f}, 180, 1.6f, 2.3f, rgb(80, 70, 60));
    for (float x = 28.0f; x <= 50.0f; x += 5.5f)
        geo.box(&b.transform(), "Window", {x, 2.4f, 59.95f}, {1.4f, 1.0f, 0.08f}, Surface::Glass, rgb(50, 60, 70), 0,
                Solid::No);

    BuildingStyle garage;
    garage.facade = Surface::Corrugated;
    garage.wall = rgb(170, 176, 170);
    garage.parapet = 0.4f;
    garage.cornice = false;
    GameObject& gar = Architecture::building(geo, t, "Garage", -55, 8, -35, 30, 0, 6, garage);
    geo.box(&gar.transform(), "Door", {-34.95f, 2.2f, 19}, {0.08f, 4.2f, 7.0f}, Surface::Rust, rgb(255, 255, 255), 0,
            Solid::No);

    BuildingStyle shed;
    shed.facade = Surface::Wood;
    shed.wall = rgb(180, 150, 120);
    shed.parapet = 0;
    shed.cornice = false;
    GameObject& sh = Architecture::building(geo, t, "Shed", 30, 5, 45, 20, 0, 3.5f, shed);
    Architecture::door(geo, &sh.transform(), "Door", {37, 0, 20.05f}, 0, 1.4f, 2.2f, rgb(90, 66, 46));

    // Watchtowers: a platform at y 8 on four legs, a railing and a tin roof.
    for (int i = 0; i < 2; ++i) {
        const float x = i ? 55.0f : -55.0f;
        GameObject& tw = geo.group(t, i ? "WatchtowerT2" : "WatchtowerT1", {x, 0, 95});
        Transform* tt = &tw.transform();
        for (float dx : {-1.8f, 1.8f})
            for (float dz : {-1.8f, 1.8f})
                geo.box(tt, "Leg", {dx, 4.0f, dz}, {0.25f, 8.0f, 0.25f}, Surface::Wood, rgb(120, 90, 60));
        geo.box(tt, "Platform", {0, 7.85f, 0}, {4.0f, 0.3f, 4.0f}, Surface::Wood, rgb(150, 116, 80));
        for (int side = 0; side < 4; ++side) {
            GameObject& rail = geo.box(tt, "Rail", {0, 8.55f, 1.95f}, {4.0f, 1.0f, 0.08f}, Surface::Wood,
                                       rgb(140, 104, 70), 0, Solid::No);
            rail.transform().setLocalRotation(eng::Euler(0, float(side) * 90.0f, 0));
            rail.transform().setLocalPosition(eng::Euler(0, float(side) * 90.0f, 0) * Vec3(0, 8.55f, 1.95f));
        }
        for (float dx : {-1.8f, 1.8f})
            for (float dz : {-1.8f, 1.8f})
                geo.box(tt, "Post", {dx, 9.3f, dz}, {0.12f, 2.6f, 0.12f}, Surface::Wood, rgb(120, 90, 60), 0, Solid::No);
        geo.box(tt, "Roof", {0, 10.65f, 0}, {4.8f, 0.12f, 4.8f}, Surface::Corrugated, rgb(150, 120, 96), 0, Solid::No);
    }

    // The well.
    geo.cylinder(t, "Well", {-15, 0, 30}, 1.5f, 1.0f, Surface::Stone, rgb(170, 160, 146));
    geo.cylinder(t, "WellWater", {-15, 0.5f, 30}, 1.2f, 0.55f, Surface::Water, rgb(90, 110, 110), Solid::No);
    for (float dx : {-1.3f, 1.3f})
        geo.box(t, "WellPost", {-15 + dx, 1.8f, 30}, {0.15f, 1.6f, 0.15f}, Surface::Wood, rgb(110, 80, 56), 0, Solid::No);
    geo.box(t, "WellBeam", {-15, 2.6f, 30}, {2.9f, 0.15f, 0.15f}, Surface::Wood, rgb(110, 80, 56), 0, Solid::No);

    // Yard clutter clear of the patrols: parked vehicles, fuel drums, crates.
    GameObject& parked = Props::truck(geo, t, "ParkedTruck", rgb(110, 116, 84));
    parked.transform().setLocalPosition({54, 0, 50});
    parked.transform().setLocalRotation(eng::Euler(0, 180, 0));
    props.place(Props::kJeep, geo, t, {-44, 0, 42}, 200);
    props.place(Props::kBarrelRed, geo, t, {-36, 0, 4}, 0);
    props.place(Props::kBarrel, geo, t, {-35.2f, 0, 4.7f}, 0);
    props.place(Props::kBarrel, geo, t, {-36.4f, 0, 5.5f}, 0);
    props.place(Props::kCrateBig, geo, t, {24, 0, 93}, 15);
    props.place(Props::kCrate, geo, t, {26.2f, 0, 93.4f}, 40);
    props.place(Props::kCrate, geo, t, {25.1f, 1.6f, 93.2f}, 5);
    props.place(Props::kTent, geo, t, {-30, 0, 85}, 90);
    props.place(Props::kTent, geo, t, {-40, 0, 85}, 90);
    geo.box(t, "ClothesLine", {-22, 1.8f, 45}, {10.0f, 0.03f, 0.03f}, Surface::Metal, rgb(80, 80, 80), 0, Solid::No);
    const Color cloths[] = {rgb(200, 60, 50), rgb(230, 230, 220), rgb(60, 90, 160)};
    for (int i = 0; i < 3; ++i)
        geo.box(t, "Cloth" + std::to_string(i), {-25.0f + float(i) * 2.6f, 1.4f, 45}, {1.2f, 0.8f, 0.03f},
                Surface::Fabric, cloths[i], 0, Solid::No);
}

// The water tower east of the compound: the platform of vantage V2b is at y 16.
void waterTower(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "WaterTower", {100, 0, -10});
    Transform* w = &g.transform();
    for (float dx : {-2.5f, 2.5f})
        for (float dz : {-2.5f, 2.5f})
            geo.box(w, "Leg", {dx, 8.0f, dz}, {0.35f, 16.0f, 0.35f}, Surface::Metal, rgb(120, 110, 100));
    geo.box(w, "Platform", {0, 15.85f, 0}, {7.0f, 0.3f, 7.0f}, Surface::Metal, rgb(110, 104, 96));
    geo.cylinder(w, "Tank", {0, 16, 2.0f}, 2.2f, 4.5f, Surface::Rust, rgb(255, 255, 255));
    geo.cone(w, "Lid", {0, 20.5f, 2.0f}, 2.4f, 1.0f, Surface::Metal, rgb(120, 110, 100));
    geo.box(w, "Ladder", {3.2f, 8.0f, 0}, {0.5f, 16.0f, 0.08f}, Surface::Metal, rgb(90, 90, 90), 0, Solid::No);
}

} // namespace

namespace Environments {

GameObject& compound(Geometry& geo, PrefabCatalog& props, Transform* parent)
{
    GameObject& root = geo.group(parent, "Compound");
    Transform* t = &root.transform();
    SkyStyle sky;
    sky.sunEuler = {34, 25, 0};
    sky.sunColor = rgb(255, 228, 190);
    sky.sunIntensity = 1.15f;
    sky.zenith = rgb(70, 116, 170);
    sky.horizon = rgb(230, 206, 170);
    sky.fog = rgb(214, 196, 170);
    sky.fogDensity = 0.0019f;
    sky.ambientSky = rgb(150, 150, 160);
    sky.ambientGround = rgb(110, 92, 70);
    addSky(geo, t, sky);
    terrain(geo, props, t);
    compoundWall(geo, t);
    hostageHouse(geo, t);
    outbuildings(geo, props, t);
    waterTower(geo, t);
    return root;
}

}  // namespace Environments
