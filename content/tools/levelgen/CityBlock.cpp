// "Tessmoor Old Town": the city block of AWP and every event level
// (docs/levels.md §5.1). Streets and blocks tile the ground without overlap;
// every landmark sits on the extents and points of the table.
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
using Architecture::building;
using Architecture::ground;

namespace {

// Shared by the street tiles and the kerbs, quays and bridge rails, so a change of tint here
// recolours pieces in several functions below at once.
const Color kAsphalt = rgb(150, 150, 155);
const Color kPavement = rgb(235, 230, 220);
const Color kPaving = rgb(230, 222, 208);
const Color kStoneTrim = rgb(214, 206, 190);

// Lays the ground from x -130 to 130 and z -90 to 170 as tiles whose edges share exact
// coordinates. CrossStreetW ends at x -10, where MainAvenue begins, and BlockW starts at z -12,
// where that street stops. Moving one edge means moving its neighbour's too, or a gap opens or two
// tops at height 0 overlap and flicker.
void streets(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "Streets");
    Transform* s = &g.transform();
    ground(geo, s, "MainAvenue", -10, -62, 10, 60, 0, Surface::Asphalt, kAsphalt);
    ground(geo, s, "CrossStreetW", -130, -30, -10, -12, 0, Surface::Asphalt, kAsphalt);
    ground(geo, s, "CrossStreetE", 10, -30, 130, -12, 0, Surface::Asphalt, kAsphalt);
    ground(geo, s, "CanalStreetW", -130, 40, -10, 56, 0, Surface::Asphalt, kAsphalt);
    ground(geo, s, "CanalStreetE", 10, 40, 130, 56, 0, Surface::Asphalt, kAsphalt);
    // Blocks and squares between the streets.
    ground(geo, s, "TowerSquare", -30, -90, 30, -62, 0, Surface::Paving, kPaving);
    ground(geo, s, "LotSW", -130, -90, -30, -30, 0, Surface::Pavement, kPavement);
    ground(geo, s, "LotSE", 30, -90, 130, -30, 0, Surface::Pavement, kPavement);
    // The walks fill the 20 m between the lots, which stop at x -30 and 30, and the avenue's edges
    // at x -10 and 10. Tower Square closes them off to the south at z -62.
    ground(geo, s, "WalkSW", -30, -62, -10, -30, 0, Surface::Pavement, kPavement);
    ground(geo, s, "WalkSE", 10, -62, 30, -30, 0, Surface::Pavement, kPavement);
    ground(geo, s, "BlockW", -130, -12, -10, 40, 0, Surface::Pavement, kPavement);
    ground(geo, s, "BlockE", 10, -12, 130, 40, 0, Surface::Pavement, kPavement);
    ground(geo, s, "Plaza", -30, 60, 30, 120, 0, Surface::Paving, kPaving);
    // Same surface as the plaza; the factor 0.96 on the tint is what tells the two apart along
    // their shared edge at z 120.
    ground(geo, s, "MuseumCourt", -30, 120, 30, 170, 0, Surface::Paving, kPaving * 0.96f);
    ground(geo, s, "NorthW", -130, 60, -30, 170, 0, Surface::Pavement, kPavement);
    ground(geo, s, "NorthE", 30, 60, 130, 170, 0, Surface::Pavement, kPavement);
    // Past the playing area the ground goes on a little lower, under the skyline.
    geo.block(s, "Outskirts", {-700, -1.2f, -700}, {700, -0.3f, 800}, Surface::Asphalt, rgb(120, 120, 118));

    // The canal north of Canal Street, under the avenue's bridge.
    for (int side = 0; side < 2; ++side) {
        // Both halves stop at x -10 and 10, the edges of the bridge. A wider bridge needs these
        // two numbers changed with it.
        const float x0 = side ? 10.0f : -130.0f, x1 = side ? 130.0f : -10.0f;
        const std::string n = side ? "E" : "W";
        geo.block(s, "QuayS" + n, {x0, -2.0f, 56}, {x1, 0, 57}, Surface::Stone, kStoneTrim);
        geo.block(s, "QuayN" + n, {x0, -2.0f, 59.5f}, {x1, 0, 60}, Surface::Stone, kStoneTrim);
        geo.block(s, "Canal" + n, {x0, -2.2f, 57}, {x1, -1.2f, 59.5f}, Surface::Water, rgb(150, 190, 200));
        // The rails stand on the quays' outer strips, away from the water: z 56.05 to 56.15 on the
        // quay from 56 to 57, and 59.85 to 59.95 on the one from 59.5 to 60.
        geo.block(s, "RailS" + n, {x0, 0, 56.05f}, {x1, 0.9f, 56.15f}, Surface::Metal, rgb(40, 44, 48), Solid::No);
        geo.block(s, "RailN" + n, {x0, 0, 59.85f}, {x1, 0.9f, 59.95f}, Surface::Metal, rgb(40, 44, 48), Solid::No);
    }
    geo.block(s, "Bridge", {-10, -1.2f, 56}, {10, 0, 60}, Surface::Asphalt, kAsphalt);
    // Each x is a rail's west side and the block adds 0.2 to it, so the rails cover -10 to -9.8
    // and 9.8 to 10, both inside the bridge's width.
    for (float x : {-10.0f, 9.8f})
        geo.block(s, x < 0 ? "BridgeRailW" : "BridgeRailE", {x, 0, 56}, {x + 0.2f, 1.0f, 60}, Surface::Stone, kStoneTrim);

    // Markings.
    Architecture::dashes(geo, s, "AvenueLine", {0, -60}, {0, 38}, 0.01f, 3.0f, 3.0f, 0.15f);
    // The lines run down the middle of their streets: z 48 is halfway between 40 and 56, and -21
    // halfway between -30 and -12. They end 2 m short of the avenue and of the outer edge, and the
    // height of 0.01 keeps them out of the asphalt's plane.
    Architecture::dashes(geo, s, "CanalLineW", {-128, 48}, {-12, 48}, 0.01f, 3.0f, 3.0f, 0.15f);
    Architecture::dashes(geo, s, "CanalLineE", {12, 48}, {128, 48}, 0.01f, 3.0f, 3.0f, 0.15f);
    Architecture::dashes(geo, s, "CrossLineW", {-128, -21}, {-12, -21}, 0.01f, 3.0f, 3.0f, 0.15f);
    Architecture::dashes(geo, s, "CrossLineE", {12, -21}, {128, -21}, 0.01f, 3.0f, 3.0f, 0.15f);
    // Six bars, 3 m apart, are centred at x -7.5, -4.5, -1.5, 1.5, 4.5 and 7.5. At 1.4 m wide the
    // middle two cover -2.2 to -0.8 and 0.8 to 2.2, so the avenue's centre line at x 0 passes
    // between them. The crossings lie just south of the two side streets, at z -36 to -32 and 35
    // to 39.
    for (int i = 0; i < 6; ++i) {
        const float x = -7.5f + float(i) * 3.0f;
        geo.box(s, "ZebraS" + std::to_string(i), {x, 0.01f, -34}, {1.4f, 0.02f, 4.0f}, Surface::Paint,
                rgb(236, 232, 210), 0, Solid::No);
        geo.box(s, "ZebraN" + std::to_string(i), {x, 0.01f, 37}, {1.4f, 0.02f, 4.0f}, Surface::Paint,
                rgb(236, 232, 210), 0, Solid::No);
    }
}

// Like the other landmark builders, this makes the shell with building() and hangs the details
// under its transform, yet gives them in town coordinates. That works because the parents carry no
// offset of their own; shifting a shell's transform moves its details along with it.
void sentinelTower(Geometry& geo, Transform* t)
{
    BuildingStyle s;
    s.facade = Surface::FacadeOffice;
    s.wall = rgb(206, 204, 196);
    s.trim = rgb(170, 168, 160);
    s.lowSides = 1;  // the sniper shoots north over a low lip
    GameObject& tower = building(geo, t, "SentinelTower", -8, -78, 8, -62, 0, 40, s);
    Transform* tt = &tower.transform();
    // A band half a metre proud of all four walls, 3 m below the roof, so it stays under the line
    // of fire over the north lip.
    geo.block(tt, "Crown", {-8.5f, 36, -78.5f}, {8.5f, 37, -61.5f}, Surface::Stone, rgb(160, 158, 150), Solid::No);
    geo.block(tt, "Stairs", {-6, 40, -77}, {-2, 42.6f, -73}, Surface::Concrete, rgb(190, 188, 182));
    geo.cylinder(tt, "Antenna", {5, 40, -75}, 0.12f, 9.0f, Surface::Metal, rgb(70, 70, 74), Solid::No);
    // The antenna starts on the roof at 40 and is 9 m tall, so its tip is at 49 and the beacon
    // sits just over it. Change the antenna's height and this height together.
    geo.sphere(tt, "Beacon", {5, 49.1f, -75}, Vec3(0.35f), Surface::Lamp, rgb(255, 60, 40));
    Architecture::door(geo, tt, "Entrance", {0, 0, -61.9f}, 0, 2.4f, 3.0f, rgb(60, 50, 40));
}

// Everything on the roof is placed at height 24, the shell's top. A change of that number has to
// reach the hatch house, its door, the air conditioners and the tank, as none of them reads it
// from the shell.
void grandHotel(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    BuildingStyle s;
    s.facade = Surface::FacadePlaster;
    s.wall = rgb(238, 214, 178);
    s.trim = rgb(226, 216, 196);
    // Flags combine with |: 4 | 1 is 5, so the east and north sides get the 0.3 m lip and the
    // south and west keep the default parapet of 1 m.
    s.lowSides = 4 | 1;  // vantage V1b, on the north-east corner, looks east and north over them
    GameObject& hotel = building(geo, t, "GrandHotel", -70, -10, -25, 35, 0, 24, s);
    Transform* h = &hotel.transform();
    // The stair house whose door opens onto the hatch point (-30, 24, 30).
    geo.block(h, "HatchHouse", {-34, 24, 28}, {-31, 26.6f, 32}, Surface::Concrete, rgb(200, 196, 186));
    geo.block(h, "HatchDoor", {-31, 24, 29.2f}, {-30.9f, 26, 30.8f}, Surface::Metal, rgb(80, 84, 90), Solid::No);
    // Set 5 cm out from the north wall at z 35, so that the panel does not share the wall's plane.
    // The side door does the same on the east wall at x -25, turned by yaw 90.
    Architecture::door(geo, h, "MainDoor", {-48, 0, 35.05f}, 0, 3.0f, 3.6f, rgb(90, 56, 36));
    Architecture::door(geo, h, "SideDoor", {-24.95f, 0, 12}, 90, 1.6f, 2.6f, rgb(90, 56, 36));
    geo.block(h, "Canopy", {-53, 4.0f, 35}, {-43, 4.3f, 39}, Surface::Fabric, rgb(150, 30, 40), Solid::No);
    // The posts stand 4.6 m either side of the main door's x -48, inside the canopy's 5 m, and
    // their height of 4 reaches its underside.
    for (float x : {-52.6f, -43.4f})
        geo.cylinder(h, "CanopyPost", {x, 0, 38.7f}, 0.08f, 4.0f, Surface::Metal, rgb(200, 170, 90), Solid::No);
    geo.block(h, "SignBand", {-60, 20.5f, 35.05f}, {-36, 22.5f, 35.3f}, Surface::Paint, rgb(140, 24, 32), Solid::No);
    for (int i = 0; i < 3; ++i) props.place(Props::kAcUnit, geo, h, {-62.0f + float(i) * 8.0f, 24, 32.5f});
    // The tank is built first and moved after, in the hotel's local space. The numbers match the
    // town's coordinates only while the hotel's transform stays at the origin.
    GameObject& tank = Props::waterTank(geo, h, "WaterTank");
    tank.transform().setLocalPosition({-66, 24, -6});
}

void shops(Geometry& geo, Transform* t)
{
    BuildingStyle s;
    s.facade = Surface::FacadeBrick;
    s.wall = rgb(236, 226, 218);
    s.trim = rgb(200, 190, 176);
    GameObject& row = building(geo, t, "ShopsRow", -120, -10, -75, 35, 0, 8, s);
    Transform* r = &row.transform();
    // One colour for each pass of the loop below, picked by i. A fifth shop needs a fifth colour,
    // or the index runs past the end of the array.
    const Color awnings[] = {rgb(40, 110, 70), rgb(170, 60, 40), rgb(40, 80, 150), rgb(200, 160, 40)};
    for (int i = 0; i < 4; ++i) {
        // Shops repeat every 11 m with awnings 9.5 m wide, leaving 1.5 m between them. The last
        // one starts at -86 and ends at -76.5, still short of the row's corner at -75.
        const float x0 = -119.0f + float(i) * 11.0f;
        geo.block(r, "Awning" + std::to_string(i), {x0, 3.0f, 35}, {x0 + 9.5f, 3.25f, 37.2f}, Surface::Fabric,
                  awnings[i], Solid::No);
        geo.block(r, "Shopfront" + std::to_string(i), {x0 + 0.5f, 0.4f, 35.02f}, {x0 + 9.0f, 2.8f, 35.1f},
                  Surface::Glass, rgb(60, 80, 96), Solid::No);
    }
    // Stands further out than the doors elsewhere because the last shopfront, x -85.5 to -77, lies
    // behind it. That glass fills z 35.02 to 35.1, so a door at 35.05 would be inside the pane.
    Architecture::door(geo, r, "Door", {-78, 0, 35.12f}, 0, 1.4f, 2.5f, rgb(60, 40, 30));
}

void bank(Geometry& geo, Transform* t)
{
    BuildingStyle s;
    s.facade = Surface::FacadePlaster;
    s.wall = rgb(236, 236, 232);
    s.trim = rgb(214, 210, 200);
    s.lowSides = 1 | 8;  // vantage V1c looks north-west over them
    GameObject& b = building(geo, t, "TessmoorBank", 25, -10, 65, 30, 0, 14, s);
    Transform* bt = &b.transform();
    // The portico over the entrance steps on the west face.
    // Columns either side of the door, the entrance between them left open.
    int column = 0;
    // The columns are mirrored about the door at z 10, at distances of 6.2 and 10 m. With a radius
    // of 0.42 the inner pair leaves 11.56 m open, from z 4.22 to 15.78. Their height of 7 meets
    // the underside of the entablature.
    for (float z : {0.0f, 3.8f, 16.2f, 20.0f})
        geo.cylinder(bt, "Column" + std::to_string(column++), {22.4f, 0, z}, 0.42f, 7.0f, Surface::Stone,
                     rgb(232, 228, 218));
    geo.block(bt, "Entablature", {21.8f, 7.0f, -0.5f}, {25, 8.4f, 20.5f}, Surface::Stone, rgb(226, 222, 212));
    // The bottom is sunk 0.1 below the ground, and the top at 0.12 is the floor height the door is
    // given.
    geo.block(bt, "Step", {22, -0.1f, -0.5f}, {25, 0.12f, 20.5f}, Surface::Stone, rgb(200, 196, 186));
    Architecture::door(geo, bt, "Door", {24.95f, 0.12f, 10}, 270, 2.4f, 3.6f, rgb(70, 50, 36));
    geo.block(bt, "Name", {24.9f, 8.6f, 4}, {25.0f, 9.6f, 16}, Surface::Metal, rgb(200, 170, 80), Solid::No);
    geo.cylinder(bt, "Flagpole", {62, 14, -7}, 0.06f, 7.0f, Surface::Metal, rgb(200, 200, 200), Solid::No);
    // The box is placed by its centre: x 62.9 less half of 1.8 puts the flag's near edge on the
    // pole at 62, and its top at 20.75 stays under the pole's tip at 21.
    geo.box(bt, "Flag", {62.9f, 20.2f, -7}, {1.8f, 1.1f, 0.04f}, Surface::Fabric, rgb(30, 70, 150), 0, Solid::No);
}

void offices(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    BuildingStyle s;
    s.facade = Surface::FacadeOffice;
    s.wall = rgb(210, 214, 218);
    s.trim = rgb(180, 184, 188);
    GameObject& o = building(geo, t, "Offices", 70, -10, 120, 35, 0, 20, s);
    Transform* ot = &o.transform();
    Architecture::door(geo, ot, "Door", {80, 0, 35.05f}, 0, 3.0f, 3.0f, rgb(50, 60, 70));
    for (int i = 0; i < 4; ++i) props.place(Props::kAcUnit, geo, ot, {80.0f + float(i) * 9.0f, 20, 28});
}

// Made by hand from slabs and pillars rather than with building(), since the ground floor is open
// and cars stand in it. The deck's top is at 10, and the walls and upper cars start from that
// height.
void parkingDeck(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    GameObject& d = geo.group(t, "ParkingDeck");
    Transform* dt = &d.transform();
    const Color concrete = rgb(196, 194, 188);
    geo.block(dt, "Deck", {-85, 9.6f, 70}, {-45, 10, 115}, Surface::Concrete, concrete);
    // Steps of 9 and 10 m give x -83, -74, -65, -56, -47 and z 72, 82, 92, 102, 112: 25 pillars,
    // each ending at the deck's underside, 9.6.
    for (float x = -83.0f; x <= -46.0f; x += 9.0f)
        for (float z = 72.0f; z <= 114.0f; z += 10.0f)
            geo.block(dt, "Pillar", {x - 0.3f, 0, z - 0.3f}, {x + 0.3f, 9.6f, z + 0.3f}, Surface::Concrete, concrete);
    const float p = 11.1f;
    geo.block(dt, "WallS", {-85, 10, 70}, {-45, p, 70.3f}, Surface::Concrete, concrete);
    geo.block(dt, "WallN", {-85, 10, 114.7f}, {-45, p, 115}, Surface::Concrete, concrete);
    geo.block(dt, "WallW", {-85, 10, 70.3f}, {-84.7f, p, 114.7f}, Surface::Concrete, concrete);
    // Stops at z 108 instead of running on to the north wall at 114.7. The 6.7 m left open is
    // where the ramp comes onto the deck.
    geo.block(dt, "WallE", {-45.3f, 10, 70.3f}, {-45, p, 108}, Surface::Concrete, concrete);
    geo.block(dt, "Stripe", {-85.05f, 9.7f, 70}, {-44.95f, 10.3f, 115}, Surface::Paint, rgb(220, 170, 40), Solid::No);
    // The ramp climbs along the east face from its foot at (-42, 0, 72) to the deck's north-east corner.
    GameObject& ramp = geo.box(dt, "Ramp", {-42.5f, 4.85f, 91.0f}, {5.0f, 0.3f, 41.3f}, Surface::Concrete, concrete);
    // Turned about its centre, the 41.3 m slab rises 41.3 x sin 14, about 10 m, over a run of
    // about 40 m. Adding half its thickness to the centre height of 4.85 puts the upper face near
    // 0 at z 71 and near 10 at z 111. Length, angle and centre height have to change together to
    // keep both ends flush.
    ramp.transform().setLocalRotation(eng::Euler(-14.0f, 0, 0));
    // Shares the ramp's centre z, length and angle, which keeps it parallel to the slab along the
    // outer edge at x -40.
    GameObject& rail = geo.box(dt, "RampRail", {-39.9f, 5.6f, 91.0f}, {0.2f, 1.0f, 41.3f}, Surface::Concrete, concrete);
    rail.transform().setLocalRotation(eng::Euler(-14.0f, 0, 0));
    const char* cars[] = {Props::kCarRed, Props::kCarWhite, Props::kCarBlue, Props::kCarBlack, Props::kCarWhite};
    for (int i = 0; i < 5; ++i) props.place(cars[i], geo, dt, {-80.0f + float(i) * 6.0f, 10, 112.6f}, 180);
    // The offset starts this row elsewhere in the same list and % 5 wraps it, giving blue, black,
    // white, red. The ground-floor row below starts at white.
    for (int i = 0; i < 4; ++i) props.place(cars[(i + 2) % 5], geo, dt, {-82.6f, 10, 76.0f + float(i) * 8.0f}, 90);
    for (int i = 0; i < 3; ++i) props.place(cars[(i + 1) % 5], geo, dt, {-78.0f + float(i) * 12.0f, 0, 92}, 0);
}

void meridianTower(Geometry& geo, Transform* t)
{
    BuildingStyle s;
    s.facade = Surface::FacadeGlass;
    s.wall = rgb(200, 216, 232);
    s.trim = rgb(150, 160, 170);
    // The taller sides stand at 0.6 m here, so the low south and west sides differ from them by
    // only 0.3 m.
    s.parapet = 0.6f;
    s.lowSides = 2 | 8;  // vantage V1e looks south-west over them
    GameObject& m = building(geo, t, "MeridianTower", 45, 70, 85, 110, 0, 36, s);
    Transform* mt = &m.transform();
    geo.cylinder(mt, "Helipad", {65, 36, 90}, 8.0f, 0.08f, Surface::Concrete, rgb(90, 96, 92));
    // The pad's top is at 36.08, and bars 0.02 thick centred at 36.09 rest right on it. The
    // crossbar covers x 63.5 to 66.5, exactly the space between the uprights, so no two painted
    // tops overlap and flicker.
    geo.box(mt, "HBarL", {63.2f, 36.09f, 90}, {0.6f, 0.02f, 5.0f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    geo.box(mt, "HBarR", {66.8f, 36.09f, 90}, {0.6f, 0.02f, 5.0f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    geo.box(mt, "HBar", {65, 36.09f, 90}, {3.0f, 0.02f, 0.6f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    geo.block(mt, "RoofHouse", {46, 36, 105.5f}, {49.5f, 39, 109.5f}, Surface::Concrete, rgb(190, 196, 200));
    geo.block(mt, "RoofDoor", {49.5f, 36, 107.2f}, {49.6f, 38.2f, 108.8f}, Surface::Metal, rgb(70, 76, 84), Solid::No);
    Architecture::door(geo, mt, "Entrance", {45, 0, 80}, 270, 3.0f, 3.4f, rgb(40, 50, 60));
    geo.block(mt, "Lobby", {44.8f, 0.2f, 72}, {45.0f, 5, 88}, Surface::Glass, rgb(70, 100, 120), Solid::No);
}

void museum(Geometry& geo, Transform* t)
{
    BuildingStyle s;
    s.facade = Surface::FacadePlaster;
    s.wall = rgb(224, 218, 204);
    s.trim = rgb(214, 208, 194);
    GameObject& m = building(geo, t, "Museum", -30, 125, 30, 155, 0, 12, s);
    Transform* mt = &m.transform();
    // An even count centred on x 0 leaves the door's axis free: columns run from -18 to 18 in
    // steps of 4, and the middle pair stands at -2 and 2.
    for (int i = 0; i < 10; ++i)
        geo.cylinder(mt, "Column" + std::to_string(i), {-18.0f + float(i) * 4.0f, 0, 121.5f}, 0.55f, 10.0f,
                     Surface::Stone, rgb(232, 228, 218));
    geo.block(mt, "Entablature", {-21, 10, 120}, {21, 11.4f, 125}, Surface::Stone, rgb(226, 222, 212));
    geo.block(mt, "StepLow", {-22, -0.1f, 117.5f}, {22, 0.12f, 119}, Surface::Stone, rgb(210, 206, 196));
    Architecture::door(geo, mt, "Door", {0, 0, 124.95f}, 180, 3.0f, 5.0f, rgb(70, 50, 36));
    geo.sphere(mt, "Dome", {0, 12, 141}, {13, 9, 13}, Surface::Metal, rgb(110, 150, 130), Solid::Yes);
    geo.cylinder(mt, "Lantern", {0, 16.3f, 141}, 0.8f, 2.0f, Surface::Stone, rgb(226, 222, 212), Solid::No);
}

void plaza(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    GameObject& p = geo.group(t, "Plaza");
    Transform* pt = &p.transform();
    // A low pool: the paved ring is the fountain's r 5, patrols may wade the basin.
    geo.cylinder(pt, "FountainRing", {0, -0.05f, 90}, 5.0f, 0.08f, Surface::Stone, rgb(200, 194, 180), Solid::No);
    geo.cylinder(pt, "FountainRim", {0, 0, 90}, 3.2f, 0.45f, Surface::Stone, rgb(214, 208, 194), Solid::No);
    geo.cylinder(pt, "FountainWater", {0, 0.05f, 90}, 3.0f, 0.3f, Surface::Water, rgb(170, 210, 220), Solid::No);
    // The kiosks mirror each other through the fountain at (0, 90), one 20 m west and south of it,
    // the other 20 m east and north.
    Props::kiosk(geo, pt, "KioskW").transform().setLocalPosition({-20, 0, 70});
    Props::kiosk(geo, pt, "KioskE").transform().setLocalPosition({20, 0, 110});
    for (int i = 0; i < 6; ++i) {
        const float z = 64.0f + float(i) * 10.0f;
        // The two sides take opposite kinds for the same i, so a small tree always faces a large
        // one across the plaza.
        props.place(i % 2 ? Props::kTree : Props::kTreeSmall, geo, pt, {-27.5f, 0, z});
        props.place(i % 2 ? Props::kTreeSmall : Props::kTree, geo, pt, {27.5f, 0, z});
    }
    for (int i = 0; i < 4; ++i) {
        // Lamps stand at z 70, 82, 94 and 106, and each bench 4 m north of its lamp and 1.5 m
        // further out, so the two do not meet.
        const float z = 70.0f + float(i) * 12.0f;
        props.place(Props::kBench, geo, pt, {-25.5f, 0, z + 4}, 90);
        props.place(Props::kBench, geo, pt, {25.5f, 0, z + 4}, 270);
        props.place(Props::kStreetLamp, geo, pt, {-24.0f, 0, z}, 90);
        props.place(Props::kStreetLamp, geo, pt, {24.0f, 0, z}, 270);
    }
}

void streetFurniture(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    GameObject& f = geo.group(t, "StreetFurniture");
    Transform* ft = &f.transform();
    for (float z = -50.0f; z <= 30.0f; z += 20.0f) {
        props.place(Props::kStreetLamp, geo, ft, {-11.2f, 0, z}, 90);
        props.place(Props::kStreetLamp, geo, ft, {11.2f, 0, z}, 270);
    }
    for (float x = -120.0f; x <= 120.0f; x += 24.0f) {
        // With x going from -120 in steps of 24, this drops just x 0, where the lamp would stand
        // in the avenue. The tree of that pass, at x 12, goes with it.
        if (std::abs(x) < 14.0f) continue;
        props.place(Props::kStreetLamp, geo, ft, {x, 0, 39.0f}, 0);
        props.place(Props::kTreeSmall, geo, ft, {x + 12.0f, 0, -36.0f});
    }
    // Plane trees along the hotel's side of the avenue, clear of the alley at z 0.
    for (float z : {-7.0f, 6.0f, 18.0f, 28.0f}) props.place(Props::kTreeSmall, geo, ft, {-21.5f, 0, z});
    for (float z : {-56.0f, -44.0f}) {
        props.place(Props::kTree, geo, ft, {-22.0f, 0, z});
        props.place(Props::kTree, geo, ft, {22.0f, 0, z});
    }
    // Four lights, each 1.5 m outside the avenue's edge and 1.5 m south of a side street: z -31.5
    // for the cross street at -30, 38.5 for Canal Street at 40.
    for (float x : {-11.5f, 11.5f})
        for (float z : {-31.5f, 38.5f}) props.place(Props::kTrafficLight, geo, ft, {x, 0, z}, x < 0 ? 90.0f : 270.0f);
    // Parked cars clear of every patrol route.
    const char* cars[] = {Props::kCarRed, Props::kCarBlue, Props::kCarWhite, Props::kCarBlack, Props::kCarYellow};
    // Counts on through all six rows, so the colours do not restart: the first row takes red,
    // blue, white, black and the second begins with yellow. A car added to one row recolours every
    // car after it.
    int n = 0;
    // All rows park 1.6 m in from a kerb: 41.6 and 54.4 on Canal Street, which spans z 40 to 56,
    // and -13.6 and -28.4 on the cross street, which spans -30 to -12.
    for (float x : {-110.0f, -103.0f, -86.0f, -70.0f}) props.place(cars[n++ % 5], geo, ft, {x, 0, 41.6f}, 90);
    for (float x : {66.0f, 73.0f, 95.0f, 110.0f}) props.place(cars[n++ % 5], geo, ft, {x, 0, 41.6f}, 270);
    for (float x : {-100.0f, -93.0f, -74.0f}) props.place(cars[n++ % 5], geo, ft, {x, 0, 54.4f}, 270);
    for (float x : {42.0f, 49.5f, 71.0f, 98.0f}) props.place(cars[n++ % 5], geo, ft, {x, 0, 54.4f}, 90);
    for (float x : {-118.0f, -96.0f, -87.0f, -55.0f}) props.place(cars[n++ % 5], geo, ft, {x, 0, -13.6f}, 90);
    for (float x : {44.0f, 62.0f, 71.0f, 104.0f}) props.place(cars[n++ % 5], geo, ft, {x, 0, -28.4f}, 270);
    // The police cordon at the foot of Sentinel Tower.
    for (float x : {-5.5f, 5.5f}) {
        // Built in place because it gets children of its own. The light bar and stripe are given
        // relative to the car, so they follow its position and its turn toward the avenue's
        // middle.
        GameObject& police = Props::car(geo, ft, "PoliceCar", rgb(236, 236, 236));
        police.transform().setLocalPosition({x, 0, -56});
        police.transform().setLocalRotation(eng::Euler(0, x < 0 ? 60.0f : -60.0f, 0));
        geo.box(&police.transform(), "LightBar", {0, 1.6f, -0.2f}, {1.0f, 0.12f, 0.25f}, Surface::Lamp,
                rgb(60, 110, 255), 0, Solid::No);
        geo.box(&police.transform(), "Stripe", {0, 0.75f, 0}, {1.82f, 0.16f, 4.2f}, Surface::Paint, rgb(30, 50, 130),
                0, Solid::No);
    }
    for (int i = 0; i < 5; ++i)
        geo.box(ft, "Barrier" + std::to_string(i), {-6.0f + float(i) * 3.0f, 0.5f, -50}, {2.4f, 1.0f, 0.3f},
                Surface::Hazard, rgb(255, 255, 255));
    // The steps give nine places from -28 to 28, and the test drops -7, 0 and 7. The six left
    // close off the square's edge on both sides and keep the avenue's width open.
    for (float x = -28.0f; x <= 28.0f; x += 7.0f)
        if (std::abs(x) > 10.0f) props.place(Props::kBollard, geo, ft, {x, 0, -63.0f});
}

// Blocks that are not part of any level's action but make the town whole:
// flats and shops on the lots around the landmarks, clear of every route.
void fillers(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    GameObject& g = geo.group(t, "Town");
    Transform* f = &g.transform();
    // The rows below are filled in by position, so the field order here matters: the first corner,
    // the opposite corner, then the roof height.
    struct Lot {
        float x0, z0, x1, z1, top;
        Surface facade;
        Color wall;
    };
    const Lot lots[] = {
        // South of the cross street, both sides of the tower square.
        {-125, -85, -95, -40, 18, Surface::FacadeBrick, rgb(230, 220, 210)},
        {-88, -85, -60, -55, 12, Surface::FacadePlaster, rgb(250, 236, 226)},
        {-88, -50, -60, -38, 9, Surface::FacadeBrick, rgb(214, 196, 186)},
        {-54, -85, -34, -40, 22, Surface::FacadeOffice, rgb(214, 216, 212)},
        {34, -85, 60, -40, 16, Surface::FacadePlaster, rgb(236, 244, 250)},
        {66, -85, 96, -58, 26, Surface::FacadeGlass, rgb(210, 228, 236)},
        {66, -52, 96, -38, 10, Surface::FacadeBrick, rgb(240, 230, 220)},
        {102, -85, 126, -40, 14, Surface::FacadePlaster, rgb(250, 230, 210)},
        // North-west, round the parking deck.
        {-125, 64, -95, 100, 16, Surface::FacadePlaster, rgb(240, 226, 236)},
        {-125, 106, -95, 160, 22, Surface::FacadeBrick, rgb(226, 216, 206)},
        {-88, 122, -60, 160, 12, Surface::FacadePlaster, rgb(236, 240, 226)},
        {-54, 128, -36, 160, 18, Surface::FacadeOffice, rgb(220, 222, 226)},
        // North-east, behind Meridian Tower.
        {92, 64, 126, 96, 20, Surface::FacadeOffice, rgb(214, 218, 222)},
        {92, 102, 126, 160, 28, Surface::FacadeGlass, rgb(200, 220, 226)},
        {40, 118, 84, 160, 15, Surface::FacadeBrick, rgb(236, 224, 214)},
    };
    // The index names the block and decides its roof pieces, so inserting or reordering lots
    // changes the names and props of those after it.
    int i = 0;
    for (const Lot& l : lots) {
        BuildingStyle s;
        s.facade = l.facade;
        s.wall = l.wall;
        s.parapet = 0.8f;
        GameObject& b = Architecture::building(geo, f, "Block" + std::to_string(i), l.x0, l.z0, l.x1, l.z1, 0, l.top, s);
        // Blocks 0, 3, 6, 9 and 12 get an air conditioner, and 1, 5, 9 and 13 a water tank, so
        // block 9 carries both. The pieces keep to different corners, measured from the lot's
        // edges. A lot needs to be well over 13 m wide, or the air conditioner at x0 + 4 runs into
        // the stair house at x1 - 9; the narrowest here is 18.
        if (i % 3 == 0) props.place(Props::kAcUnit, geo, &b.transform(), {l.x0 + 4, l.top, l.z0 + 4});
        geo.block(&b.transform(), "StairHouse", {l.x1 - 9, l.top, l.z0 + 3}, {l.x1 - 5, l.top + 2.8f, l.z0 + 7},
                  Surface::Concrete, rgb(196, 192, 184));
        if (i % 4 == 1) Props::waterTank(geo, &b.transform(), "WaterTank").transform().setLocalPosition({l.x1 - 4, l.top, l.z1 - 4});
        ++i;
    }
}

} // namespace

namespace Environments {

// Builds the whole town under one group and returns it. The builders pass nothing to each other
// and agree only through coordinates, so moving a landmark means checking the street furniture,
// the filler lots and the ground tiles by hand.
GameObject& cityBlock(Geometry& geo, PrefabCatalog& props, Transform* parent)
{
    GameObject& root = geo.group(parent, "CityBlock");
    Transform* t = &root.transform();
    SkyStyle sky;
    sky.sunEuler = {40, 290, 0};
    sky.fogDensity = 0.0024f;
    sky.ambience = "audio/ambient_city.ogg";
    addSky(geo, t, sky);
    streets(geo, t);
    sentinelTower(geo, t);
    grandHotel(geo, props, t);
    shops(geo, t);
    bank(geo, t);
    offices(geo, props, t);
    parkingDeck(geo, props, t);
    meridianTower(geo, t);
    museum(geo, t);
    plaza(geo, props, t);
    streetFurniture(geo, props, t);
    fillers(geo, props, t);
    // The first four numbers repeat the outer edge of the ground tiles from streets(). Enlarge the
    // tiles and these have to grow too, or the far blocks end up closer to the playing area. The
    // fixed seed 7 keeps the skyline the same from run to run.
    Architecture::skyline(geo, t, -130, -90, 130, 170, 70, 80, 18, 70, 7, Surface::FacadeOffice, rgb(200, 204, 210));
    return root;
}

}  // namespace Environments
