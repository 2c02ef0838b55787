// "Saltgate Harbour": market, quay, piers and warehouses of COVERT
// (docs/levels.md §5.3) on a morning sea. The water north of the quay is a
// collider tagged "Water" at y -1, so shots into the harbour splash.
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

// The colours here tint the surface given beside them, so the same near-white grey serves the
// south ground and both yards. The quay stone tint is shared by the quay wall and the far
// breakwater, so changing it recolours both.
const Color kConcrete = rgb(214, 212, 204);
const Color kPaving = rgb(226, 216, 200);
const Color kQuayStone = rgb(190, 184, 170);

// Lays the walkable ground as slabs that meet edge to edge at y 0: the south strip ends at z 0,
// the two yards and the market share z 0 to 40 and split at x -40 and x 30, then come the road to
// z 45 and the promenade to z 69.5. Moving one border means moving its neighbour's too, or a gap
// or an overlap opens in the floor.
void groundAndWater(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "Ground");
    Transform* s = &g.transform();
    ground(geo, s, "South", -110, -60, 110, 0, 0, Surface::Concrete, kConcrete);
    ground(geo, s, "WestYard", -110, 0, -40, 40, 0, Surface::Concrete, kConcrete);
    ground(geo, s, "EastYard", 30, 0, 110, 40, 0, Surface::Concrete, kConcrete);
    ground(geo, s, "Market", -40, 0, 30, 40, 0, Surface::Paving, kPaving);
    ground(geo, s, "QuayRoad", -110, 40, 110, 45, 0, Surface::Asphalt, rgb(150, 150, 152));
    ground(geo, s, "Promenade", -110, 45, 110, 69.5f, 0, Surface::Paving, rgb(214, 206, 194));
    // The wall takes the last half metre of the quay, z 69.5 to 70, and goes down to y -3.5. The
    // sea's surface is at y -1, so one metre of stone shows above the water and the rest stands
    // against the sea block.
    geo.block(s, "QuayWall", {-110, -3.5f, 69.5f}, {110, 0, 70}, Surface::Stone, kQuayStone);
    // The land beyond the slabs has its top at y -0.3, lower than the ground at y 0, so the two
    // surfaces never share a plane where they overlap.
    geo.block(s, "Hinterland", {-700, -1.0f, -700}, {700, -0.3f, 45}, Surface::Concrete, rgb(170, 168, 160));
    geo.block(s, "Sea", {-700, -4.0f, 70}, {700, -1.0f, 900}, Surface::Water, rgb(140, 180, 190));
    // The quay's edge: bollards and a painted kerb.
    geo.block(s, "Kerb", {-110, 0, 69.2f}, {110, 0.12f, 69.5f}, Surface::Paint, rgb(220, 190, 60), Solid::No);
    // The line runs at z 42.5, the middle of the road that spans z 40 to 45, and stops 2 m short
    // of both ends.
    Architecture::dashes(geo, s, "RoadLine", {-108, 42.5f}, {108, 42.5f}, 0.01f, 3.0f, 3.0f, 0.15f);
    // Car park bays.
    for (float x = 80.0f; x <= 100.0f; x += 2.8f)
        geo.box(s, "Bay", {x, 0.01f, 48.0f}, {0.12f, 0.02f, 5.0f}, Surface::Paint, rgb(236, 236, 230), 0, Solid::No);
}

// Builds both piers from z 70, where the quay wall ends, with their decks at y 0, level with the
// promenade, so a character walks on without a step. The decks are the solid pieces here; the
// pilings, posts, rails and helipad are marked Solid::No and do not stop anyone.
void piers(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "Piers");
    Transform* p = &g.transform();
    // West pier: planks on pilings.
    geo.block(p, "WestPier", {-62, -0.4f, 70}, {-54, 0, 120}, Surface::Wood, rgb(170, 140, 104));
    // Ten rows from z 73 to 118, one piling 0.4 m inside each long side. They start at y -4 and
    // are 4.6 m tall, so they pass through the deck and end 0.6 m above it.
    for (float z = 73.0f; z <= 118.0f; z += 5.0f)
        for (float x : {-61.6f, -54.4f})
            geo.cylinder(p, "Piling", {x, -4.0f, z}, 0.22f, 4.6f, Surface::Wood, rgb(100, 80, 60), Solid::No);
    for (float z = 80.0f; z <= 115.0f; z += 7.0f) {
        geo.cylinder(p, "Bollard", {-54.4f, 0, z}, 0.18f, 0.5f, Surface::Metal, rgb(40, 40, 40), Solid::No);
    }
    geo.cylinder(p, "MooringPost", {-54, 0, 104}, 0.2f, 0.6f, Surface::Metal, rgb(40, 40, 40), Solid::No);
    // East pier: concrete, the helipad at its end.
    geo.block(p, "EastPier", {40, -3.5f, 70}, {56, 0, 125}, Surface::Concrete, rgb(200, 198, 190));
    // With a radius of 7 m round (48, 116) the pad covers x 41 to 55 and z 109 to 123, inside the
    // pier's 40 to 56 and its end at z 125. It is 5 cm thick, and the paint of the H spans y 0.05
    // to 0.07, resting on its surface.
    geo.cylinder(p, "Helipad", {48, 0, 116}, 7.0f, 0.05f, Surface::Concrete, rgb(80, 96, 84), Solid::No);
    geo.box(p, "HBarL", {46.3f, 0.06f, 116}, {0.6f, 0.02f, 4.6f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    geo.box(p, "HBarR", {49.7f, 0.06f, 116}, {0.6f, 0.02f, 4.6f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    // The crossbar is 2.8 m wide because that is the gap between the uprights: their inner edges
    // are at x 46.6 and 49.4. Moving an upright means resizing this bar.
    geo.box(p, "HBar", {48, 0.06f, 116}, {2.8f, 0.02f, 0.6f}, Surface::Paint, rgb(240, 240, 230), 0, Solid::No);
    for (float z = 75.0f; z <= 124.0f; z += 7.0f)
        for (float x : {40.3f, 55.7f})
            geo.box(p, "Rail", {x, 0.5f, z}, {0.08f, 1.0f, 0.08f}, Surface::Metal, rgb(220, 220, 210), 0, Solid::No);
    geo.box(p, "Windsock", {54.5f, 4.0f, 123}, {0.08f, 8.0f, 0.08f}, Surface::Metal, rgb(200, 200, 200), 0, Solid::No);
    geo.cone(p, "Sock", {55.3f, 7.6f, 123}, 0.35f, 1.4f, Surface::Fabric, rgb(240, 120, 30));
    // Geometry::cone takes no rotation, so the sock is tipped on its side afterwards, through the
    // last child of the pier group. No other piece may be added between the cone and this line, or
    // that piece would be turned instead.
    p->child(p->childCount() - 1)->setLocalRotation(eng::Euler(0, 0, -90));
}

// One BuildingStyle serves all three buildings and its wall colour is changed between them, so the
// order counts: the first warehouse is built with the blue-grey wall, the second and its hall with
// the tan one.
void warehouses(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    BuildingStyle w;
    w.facade = Surface::Corrugated;
    w.roof = Surface::Roof;
    w.parapet = 0.6f;
    w.cornice = false;
    w.plinth = true;
    w.wall = rgb(170, 190, 196);
    w.roofTint = rgb(150, 156, 160);
    w.trim = rgb(130, 140, 146);
    GameObject& w1 = Architecture::building(geo, t, "WarehouseW1", -90, -10, -50, 40, 0, 10, w);
    // The door is a thin panel laid on the east wall at x -50: 0.1 m thick round x -49.95, it
    // shows from outside without an opening in the building. It has no collider; the building
    // behind it is what stops a character.
    geo.box(&w1.transform(), "Door", {-49.95f, 2.6f, 20}, {0.1f, 5.2f, 6.0f}, Surface::Rust, rgb(255, 255, 255), 0,
            Solid::No);
    geo.box(&w1.transform(), "Skylight", {-70, 10.2f, 20}, {6.0f, 0.4f, 14.0f}, Surface::Glass, rgb(90, 110, 120), 0,
            Solid::No);
    // W2: its office block at the south end carries the y 10 roof of vantage V3b;
    // the hall behind it is lower, so the piers show over it.
    w.wall = rgb(196, 176, 150);
    GameObject& w2 = Architecture::building(geo, t, "WarehouseW2", 45, -10, 85, 6, 0, 10, w);
    GameObject& hall = Architecture::building(geo, t, "WarehouseW2Hall", 45, 6, 85, 40, 0, 5.5f, w);
    geo.box(&hall.transform(), "Door", {65, 2.4f, 40.05f}, {6.0f, 4.6f, 0.1f}, Surface::Rust, rgb(255, 255, 255), 0,
            Solid::No);
    // The skylight is 0.4 m high round y 5.7, so its underside rests on the hall's roof at y 5.5.
    // A change of the hall's height has to be carried over to this number.
    geo.box(&hall.transform(), "Skylight", {65, 5.7f, 24}, {6.0f, 0.4f, 20.0f}, Surface::Glass, rgb(90, 110, 120), 0,
            Solid::No);
    (void)w2;
    // Containers on the west quay, well clear of every route.
    const char* boxes[] = {Props::kContainerRed, Props::kContainerBlue, Props::kContainerGreen};
    int n = 0;
    // Ten columns from x -106 to -81.7; the next step, -79, is past the limit. Columns with an
    // even n get a second container at y 2.6. The offsets 0, 1 and 2 keep the colours within a
    // column different: for n 4 the front one is blue, the one on top green and the back one red.
    for (float x = -106.0f; x <= -80.0f; x += 2.7f) {
        props.place(boxes[n % 3], geo, t, {x, 0, 52}, 0);
        if (n % 2 == 0) props.place(boxes[(n + 1) % 3], geo, t, {x, 2.6f, 52}, 0);
        props.place(boxes[(n + 2) % 3], geo, t, {x, 0, 61}, 0);
        ++n;
    }
    // i % 3 picks the column and the integer division i / 3 the row, so it must stay inside the
    // cast. For i 4 that is column 1 and row 1, a small crate turned 68 degrees.
    for (int i = 0; i < 6; ++i)
        props.place(i % 2 ? Props::kCrateBig : Props::kCrate, geo, t, {-48.0f - float(i % 3) * 1.8f, 0, 2.0f + float(i / 3) * 1.8f}, float(i) * 17.0f);
    for (int i = 0; i < 5; ++i) props.place(Props::kBarrel, geo, t, {88.0f + float(i) * 0.7f, 0, 2.0f + float(i % 2) * 0.7f});
}

// Places the customs house and the ferry terminal on the promenade. The terminal is a group of
// loose blocks rather than a building, which is what leaves it open to walk through.
void customsAndTerminal(Geometry& geo, Transform* t)
{
    BuildingStyle c;
    c.facade = Surface::FacadePlaster;
    c.wall = rgb(236, 226, 204);
    c.trim = rgb(220, 210, 190);
    c.parapet = 0.7f;
    GameObject& customs = Architecture::building(geo, t, "CustomsHouse", -20, 50, 10, 62, 0, 8, c);
    Architecture::door(geo, &customs.transform(), "Door", {-5, 0, 49.95f}, 180, 2.2f, 3.0f, rgb(60, 80, 100));
    // The pole stands on the roof at y 8 and ends at y 14. The flag's centre is half its width,
    // 0.9 m, east of the pole, so its edge starts at the pole's axis.
    geo.cylinder(&customs.transform(), "Flagpole", {8, 8, 60}, 0.06f, 6.0f, Surface::Metal, rgb(210, 210, 210),
                 Solid::No);
    geo.box(&customs.transform(), "Flag", {8.9f, 13.2f, 60}, {1.8f, 1.1f, 0.04f}, Surface::Fabric, rgb(30, 100, 70), 0,
            Solid::No);

    // Ferry terminal: an open hall on pillars, walk-through, a flat roof at y 6.
    GameObject& term = geo.group(t, "FerryTerminal");
    Transform* tt = &term.transform();
    // The heights stack: pillars from 0 to 4.8, the fascia from 4.8 to 5.6, the roof from 5.6 to
    // 6. Roof and pillars are solid; the fascia is not. It reaches 0.2 m past the roof on each
    // side so that its faces do not coincide with the roof's.
    geo.block(tt, "Roof", {70, 5.6f, 55}, {100, 6, 70}, Surface::Concrete, rgb(220, 220, 214));
    geo.block(tt, "Fascia", {69.8f, 4.8f, 54.8f}, {100.2f, 5.6f, 70.2f}, Surface::Paint, rgb(30, 90, 150), Solid::No);
    for (float x = 71.0f; x <= 99.0f; x += 7.0f)
        for (float z : {56.0f, 69.0f})
            geo.cylinder(tt, "Pillar", {x, 0, z}, 0.3f, 4.8f, Surface::Concrete, rgb(226, 226, 220));
    geo.block(tt, "Ticketing", {92, 0, 58}, {98, 2.6f, 62}, Surface::FacadeGlass, rgb(220, 230, 236));
    geo.block(tt, "Gangway", {80, -0.2f, 70}, {84, 0.05f, 76}, Surface::Metal, rgb(150, 150, 150));
    for (float x : {80.0f, 84.0f})
        geo.block(tt, "GangwayRail", {x - 0.05f, 0, 70}, {x + 0.05f, 1.0f, 76}, Surface::Metal, rgb(220, 220, 220),
                  Solid::No);
}

// Sets out the stalls in three rows and then the lamps, bollards and benches of the quay. Stalls
// and umbrella are built at the group's origin and moved afterwards, while the props take their
// position in place().
void market(Geometry& geo, PrefabCatalog& props, Transform* t)
{
    GameObject& m = geo.group(t, "MarketStalls");
    Transform* mt = &m.transform();
    const Color canopies[] = {rgb(200, 60, 50), rgb(240, 200, 60), rgb(60, 130, 180), rgb(240, 240, 230),
                              rgb(80, 150, 90)};
    int n = 0;
    for (float z : {10.0f, 20.0f, 30.0f})
        for (float x = -33.0f; x <= 24.0f; x += 4.2f) {
            // Aisles at x -20 and x 0, where the drug lord and the crowd cross the rows.
            if (std::abs(x + 20.0f) < 2.2f || std::abs(x) < 2.2f) continue;
            // The counter rises only when a stall is built, so skipped places leave no hole in the
            // names. Each row tries 14 places and drops x -20.4 and x 0.6 for the aisles: 12
            // stalls a row, 36 in all. As 12 is no multiple of 5, the next row starts on another
            // canopy colour.
            Props::stall(geo, mt, "Stall" + std::to_string(n), canopies[n % 5]).transform().setLocalPosition({x, 0, z - 0.6f});
            ++n;
        }
    for (float x : {-38.0f, 28.0f})
        for (float z : {4.0f, 36.0f}) props.place(Props::kStreetLamp, geo, mt, {x, 0, z}, x < 0 ? 90.0f : 270.0f);
    Props::umbrella(geo, mt, "CafeA", rgb(200, 60, 50)).transform().setLocalPosition({-34, 0, 42.5f});
    // Quay furniture.
    for (float x = -100.0f; x <= 100.0f; x += 12.0f) {
        // The two gaps keep bollards off the mouths of the piers, at x -62 to -54 and 40 to 56.
        // With steps of 12 from -100 they drop x -52, 44 and 56; the bollard at -64 stays because
        // the comparison is strict.
        if (x > -64.0f && x < -50.0f) continue;
        if (x > 38.0f && x < 58.0f) continue;
        props.place(Props::kBollard, geo, mt, {x, 0, 68.6f});
    }
    for (float x = -90.0f; x <= 100.0f; x += 30.0f) props.place(Props::kStreetLamp, geo, mt, {x, 0, 46.0f}, 0);
    for (float x : {-30.0f, 0.0f, 25.0f}) props.place(Props::kBench, geo, mt, {x, 0, 67.0f}, 180);
}

// Puts the vessels on the water and closes the view out to sea. The boats sit at y -1, the height
// of the sea's surface, so a change of the water level has to be made here as well.
void sea(Geometry& geo, Transform* t)
{
    GameObject& s = geo.group(t, "Boats");
    Transform* st = &s.transform();
    const Color hulls[] = {rgb(40, 80, 140), rgb(170, 40, 36), rgb(40, 110, 80), rgb(220, 220, 210)};
    for (int i = 0; i < 4; ++i) {
        GameObject& b = Props::fishingBoat(geo, st, "FishingBoat" + std::to_string(i), hulls[i]);
        b.transform().setLocalPosition({-36.0f + float(i) * 9.0f, -1.0f, 76.5f});
        b.transform().setLocalRotation(eng::Euler(0, 90, 0));
    }
    // A freighter at anchor and the far breakwater close the horizon.
    GameObject& ship = geo.group(st, "Freighter", {-160, -1, 360});
    // In the ship's own space the hull spans y -0.5 to 8.5, and the group is at y -1, so half a
    // metre is under water. The container stacks begin at 8.5, right on the deck, and are 10 m
    // long at a spacing of 12.
    geo.box(&ship.transform(), "Hull", {0, 4, 0}, {110, 9, 18}, Surface::Paint, rgb(60, 66, 76), 0, Solid::No);
    geo.box(&ship.transform(), "Bridge", {-40, 12, 0}, {12, 9, 14}, Surface::FacadeOffice, rgb(236, 236, 230), 0,
            Solid::No);
    for (int i = 0; i < 6; ++i)
        geo.box(&ship.transform(), "Stack" + std::to_string(i), {-20.0f + float(i) * 12.0f, 10.5f, 0}, {10, 4, 14},
                Surface::Corrugated, hulls[i % 4], 0, Solid::No);
    geo.block(st, "Breakwater", {-400, -2, 250}, {60, 2, 262}, Surface::Stone, kQuayStone, Solid::No);
    geo.cylinder(st, "Lighthouse", {64, 2, 256}, 3.0f, 18.0f, Surface::Paint, rgb(236, 236, 230), Solid::No);
    // The band's radius is 5 cm larger than the tower's, so the red paint lies outside the white
    // wall instead of sharing its surface.
    geo.cylinder(st, "LighthouseBand", {64, 10, 256}, 3.05f, 3.0f, Surface::Paint, rgb(190, 40, 36), Solid::No);
}

// Tower and cap together reach y 24, the roof a character can stand on; the railing's heights are
// counted from there, 0.45 and 1.0 m above it. The neighbouring silos stop at y 22, lower than
// that roof.
void silo(Geometry& geo, Transform* t)
{
    GameObject& g = geo.group(t, "GrainSilo");
    Transform* s = &g.transform();
    geo.cylinder(s, "Tower", {0, 0, -50}, 6.0f, 23.7f, Surface::Concrete, rgb(220, 216, 206));
    geo.cylinder(s, "Cap", {0, 23.7f, -50}, 6.3f, 0.3f, Surface::Concrete, rgb(200, 196, 186));
    // A see-through railing: a top rail and a knee rail round the roof's edge.
    for (int i = 0; i < 16; ++i) {
        // Sixteen straight bars make the ring. Position and yaw come from the same angle, so a bar
        // lies along the edge: at i 4 the angle is 90 degrees, the bar is at x 5.9 and its length
        // runs along z. At radius 5.9 a side of a 16-sided ring needs about 2.35 m, the length
        // used, so the ends just meet.
        const float a = float(i) * 22.5f * eng::kDeg2Rad;
        for (float y : {24.45f, 25.0f})
            geo.box(s, "Rail", {std::sin(a) * 5.9f, y, -50 + std::cos(a) * 5.9f}, {2.35f, 0.06f, 0.06f}, Surface::Metal,
                    rgb(200, 60, 40), float(i) * 22.5f, Solid::No);
    }
    // Its neighbours give the skyline south of the harbour.
    geo.cylinder(s, "SiloB", {-15, 0, -52}, 6.0f, 22.0f, Surface::Concrete, rgb(214, 210, 200));
    geo.cylinder(s, "SiloC", {15, 0, -52}, 6.0f, 22.0f, Surface::Concrete, rgb(214, 210, 200));
    geo.block(s, "Elevator", {-4, 0, -62}, {4, 30, -56}, Surface::Corrugated, rgb(190, 190, 184));
}

// The pieces are placed relative to the crane's foot at (104, 60). The four solid legs end at y
// 24, where the boom's underside begins, and the boom runs from z 47 to 97 in the harbour's space,
// 27 m out over the water.
void crane(Geometry& geo, Transform* t)
{
    GameObject& c = geo.group(t, "Crane", {104, 0, 60});
    Transform* ct = &c.transform();
    const Color yellow = rgb(230, 180, 40);
    for (float dz : {-4.0f, 4.0f}) {
        geo.box(ct, "LegW", {-3, 12, dz}, {0.8f, 24, 0.8f}, Surface::Metal, yellow);
        geo.box(ct, "LegE", {3, 12, dz}, {0.8f, 24, 0.8f}, Surface::Metal, yellow);
    }
    geo.box(ct, "Boom", {0, 25, 12}, {2.0f, 2.0f, 50}, Surface::Metal, yellow, 0, Solid::No);
    geo.box(ct, "Cab", {0, 22.5f, 3}, {3, 2.5f, 3}, Surface::Metal, rgb(220, 220, 214), 0, Solid::No);
}

} // namespace

namespace Environments {

// Builds the whole environment under one root and returns that root. The builders use coordinates
// local to it, so they can be called in any order and the harbour moves with its parent. Fields of
// the sky that are not set here, such as the sun's intensity, keep the defaults of SkyStyle.
GameObject& harbour(Geometry& geo, PrefabCatalog& props, Transform* parent)
{
    GameObject& root = geo.group(parent, "Harbour");
    Transform* t = &root.transform();
    SkyStyle sky;
    sky.sunEuler = {32, -58, 0};
    sky.sunColor = rgb(255, 238, 214);
    sky.zenith = rgb(60, 112, 180);
    sky.horizon = rgb(200, 214, 226);
    sky.fog = rgb(196, 208, 218);
    sky.fogDensity = 0.0022f;
    sky.ambience = "audio/ambient_harbour.ogg";
    sky.ambientSky = rgb(140, 156, 180);
    sky.ambientGround = rgb(90, 90, 84);
    addSky(geo, t, sky);
    groundAndWater(geo, t);
    piers(geo, t);
    warehouses(geo, props, t);
    customsAndTerminal(geo, t);
    market(geo, props, t);
    sea(geo, t);
    silo(geo, t);
    crane(geo, t);
    // Parked cars, leaving the bay at the car door of COVERT 1 and 3 free.
    for (float x : {80.8f, 94.8f, 97.6f}) props.place(x > 90 ? Props::kCarWhite : Props::kCarBlue, geo, t, {x, 0, 51.5f}, 180);
    Architecture::skyline(geo, t, -110, -60, 110, 45, 40, 70, 10, 34, 11, Surface::FacadePlaster, rgb(230, 220, 200),
                          false);
    return root;
}

}  // namespace Environments
