/*
 * Holds the hand-written data of the campaign's four missions and of the event levels, and hands
 * it out as two read-only lists. One function per mission, and one for the events, fills in texts,
 * target number, viewpoints and spawn points; campaign() and events() then add the wind from
 * separate tables by position and keep the finished list for the rest of the run. Level order
 * therefore ties the two sets of tables together: moving a level without its wind entry gives it
 * another level's weather. Ground routes and wind share the same axes, x to the east and z to the
 * north.
 */
#include "LevelTable.h"

#include <cmath>

// Transcribed from docs/levels.md §6 to §10; the content test checks the
// built scene against the same document. Spawn points on a facade stand 0.7 m
// in front of it (a reinforcement steps out of the door, not out of the wall),
// and the one on the Sentinel Tower stands inside its parapet.

namespace {

using V2 = eng::Vec2;
using V3 = eng::Vec3;

// A route holds ground coordinates only, x then z, with no height. The lookout at (-45, 24, 20)
// with route (-60, 20) to (-32, 20) walks along z = 20, and his height of 24 appears in the spawn
// position alone. The spawn need not be a route point; here it lies between the two.
SpawnPoint at(V3 p, float yaw, std::vector<V2> route, const char* role) { return {p, yaw, std::move(route), role}; }
// The form for someone who holds his position: the route is left empty. The number of arguments
// picks between the two overloads.
SpawnPoint at(V3 p, float yaw, const char* role) { return {p, yaw, {}, role}; }

// Vantages of the four environments.
// V1 stands at the tower's north edge (docs/levels.md puts it 4 m back, from
// where the roof's own edge hides the avenue below).
const Pose kV1{{0, 40, -62.8f}, 0, 0};
// The lettered city vantages serve the event levels, one each from the second to the fifth; the
// first event and the whole AWP mission use kV1.
const Pose kV1b{{-25.9f, 24, 34.1f}, 60, 0};
const Pose kV1c{{28, 14, 28}, 315, 0};
const Pose kV1d{{-45.9f, 10, 70.9f}, 200, 0};
const Pose kV1e{{45.9f, 36, 70.9f}, 225, 0};
// Used by every RESCUE level except Convoy, which is watched from kV2b on the other side.
const Pose kV2{{0, 18, -60}, 0, 0};
const Pose kV2b{{100, 16, -10}, 300, 0};
// Market Day and Ferry Crossing are played from here, The Receiver and The Banker from kV3b, and
// Last Boat from kV3c.
const Pose kV3{{0, 24, -44.6f}, 0, 0};
const Pose kV3b{{70, 10, 5.1f}, 350, 0};
const Pose kV3c{{-50.9f, 10, 39.1f}, 0, 0};
// All five TACTICAL levels share this one position.
const Pose kV4{{-60, 22, 0}, 40, 0};

MissionInfo awp()
{
    MissionInfo m{"AWP", {}};
    // In this mission the number after the briefing text equals the length of the spawn list in
    // every level, here 3 and 3. The objective text repeats the number in words for the player, so
    // a change to one has to reach the text, the number and the list.
    m.levels.push_back({"Rooftop Watch",
                        "Eliminate 3 hostile lookouts on the hotel roof and Main Avenue.",
                        "Three lookouts are watching Main Avenue; take them out before they spot our convoy.",
                        3, kV1, {{-15, 30, -15}, 300, 8},
                        {at({-45, 24, 20}, 180, {{-60, 20}, {-32, 20}}, "hotel roof"),
                         at({6, 0, 42}, 270, "crossing"),
                         at({40, 14, 5}, 200, {{30, -5}, {60, -5}, {60, 25}, {30, 25}}, "bank roof")}});
    // Three of the four stand at street level with y = 0; the fourth is on the bank roof at y =
    // 14. Roof heights repeat wherever the same building is used, in the event levels too, so a
    // changed building height means changing each of those entries.
    m.levels.push_back({"Bank Job",
                        "Neutralize 4 armed robbers at the Tessmoor Bank.",
                        "Four armed robbers are hitting the Tessmoor Bank; neutralize them all.",
                        4, kV1, {{0, 6, -15}, 20, 3},
                        {at({22, 0, 8}, 270, "steps"),
                         at({24, 0, 14}, 250, {{24, 2}, {24, 16}}, "entrance"),
                         at({12, 0, 0}, 90, "van driver"),
                         at({50, 14, 20}, 180, {{35, 25}, {60, 25}}, "bank roof")}});
    // The two plaza patrols start at opposite ends, west at z = 72 and east at z = 108, each on
    // the first point of its own rectangle.
    m.levels.push_back({"Fountain Meeting",
                        "Eliminate all 6 Black Heron gunmen in the plaza.",
                        "A Black Heron lieutenant is meeting his contact at the fountain; eliminate all six hostiles.",
                        6, kV1, {{0, 8, 60}, 340, 10},
                        {at({-3, 0, 88}, 90, "lieutenant"),
                         at({4, 0, 92}, 270, "contact"),
                         at({-20, 0, 72}, 0, {{-20, 72}, {-20, 110}, {-10, 110}, {-10, 72}}, "plaza west"),
                         at({20, 0, 108}, 180, {{20, 108}, {20, 70}, {10, 70}, {10, 108}}, "plaza east"),
                         at({-15, 0, 117}, 90, {{-25, 117}, {25, 117}}, "museum steps"),
                         at({70, 36, 90}, 270, {{50, 75}, {80, 75}, {80, 105}, {50, 105}}, "Meridian roof")}});
    // Four of the eight are on the Meridian roof at y = 36. The man on the bank roof starts at
    // (45, 20), inside the rectangle he patrols and not on one of its corners.
    m.levels.push_back({"Helipad",
                        "Eliminate 8 hostiles guarding the helipad on Meridian Tower.",
                        "Weapons are changing hands at the Meridian helipad; eliminate all eight hostiles.",
                        8, kV1, {{40, 45, 70}, 40, 15},
                        {at({60, 36, 86}, 90, "helicopter door"),
                         at({70, 36, 94}, 270, "pilot"),
                         at({50, 36, 75}, 90, {{50, 75}, {80, 75}}, "roof south"),
                         at({80, 36, 105}, 270, {{80, 105}, {50, 105}}, "roof north"),
                         at({28, 0, 64}, 180, "tower entrance"),
                         at({15, 0, 48}, 270, {{15, 48}, {-15, 48}}, "Canal Street"),
                         at({-45, 24, 25}, 90, "hotel roof spotter"),
                         at({45, 14, 20}, 180, {{30, -5}, {60, -5}, {60, 25}, {30, 25}}, "bank roof")}});
    // Six of the ten are on the ground and four on roofs of different heights: 36, 24, 14 and 12.
    m.levels.push_back({"Last Flight",
                        "Eliminate all 10 hostiles around the extraction helicopter.",
                        "The Black Heron commander is boarding his helicopter in the plaza; eliminate him and his nine escorts.",
                        10, kV1, {{0, 10, 70}, 340, 8},
                        {at({-4, 0, 100}, 180, "commander"),
                         at({4, 0, 100}, 180, "bodyguard"),
                         at({-15, 0, 85}, 90, {{-15, 85}, {15, 85}}, "plaza"),
                         at({0, 0, 65}, 270, {{-25, 65}, {25, 65}}, "plaza south"),
                         at({-25, 0, 95}, 0, {{-25, 75}, {-25, 115}}, "plaza west"),
                         at({65, 36, 80}, 90, {{50, 75}, {80, 75}, {80, 105}, {50, 105}}, "Meridian roof"),
                         at({-40, 24, 5}, 90, {{-60, 5}, {-30, 5}}, "hotel roof"),
                         at({50, 14, 10}, 180, "bank roof"),
                         at({-8, 0, 30}, 180, {{-8, -40}, {-8, 30}}, "avenue sidewalk"),
                         at({0, 12, 130}, 180, "museum roof")}});
    return m;
}

MissionInfo rescue()
{
    MissionInfo m{"RESCUE", {}};
    // The house guard's route carries the idea of the level: it starts at his spawn at z = 70 and
    // leads to z = 40, towards the player's side, which is what the text tells the player to wait
    // for.
    m.levels.push_back({"Two Doors",
                        "Rescue the hostage. Wait for the second guard, then eliminate all 3 guards.",
                        "Wait until the second guard leaves the house, then eliminate all three guards to free the hostage.",
                        3, kV2, {{-4, 2.5f, 27}, 303, 8},
                        {at({-5, 0, 70}, 180, {{-5, 70}, {-5, 56}, {-5, 46}, {-9, 40}}, "house guard"),
                         at({-13, 0, 37}, 150, "hostage guard"),
                         at({-20, 0, 20}, 90, {{-25, 20}, {5, 20}, {5, 42}, {-25, 42}}, "yard patrol")}});
    // The executioner is part of the target number: three guards and he make 4, and all four have
    // a spawn point here.
    m.levels.push_back({"Silent Room",
                        "Eliminate 3 guards and the executioner inside. Do not hit the hostage.",
                        "An executioner waits behind the hostage; eliminate him and the three guards without hitting the hostage.",
                        4, kV2, {{-12, 1.7f, 56.5f}, 340, 5},
                        {at({-5, 0, 52}, 180, "porch"),
                         at({20, 0, 15}, 0, {{20, 15}, {20, 45}, {-25, 45}, {-25, 15}}, "yard"),
                         at({-55, 8, 95}, 150, "watchtower T1"),
                         at({-11, 0, 62.5f}, 180, "executioner")}});
    // The target number is 4 but the list has three spawn points, the guards. The interrogator
    // counts as the fourth target without an entry in this table, so the number must not be
    // derived from the list length.
    m.levels.push_back({"The Interrogator",
                        "Let the interrogator sit with the hostage, then eliminate him and his 3 guards.",
                        "When the interrogator sits down with the hostage, eliminate him and his three guards before he leaves.",
                        4, kV2, {{-15, 4, 35}, 10, 10},
                        {at({40, 5, 80}, 180, {{40, 80}, {30, 64}}, "barracks roof"),
                         at({-25, 0, 18}, 0, {{-25, 18}, {-25, 44}}, "yard"),
                         at({55, 8, 95}, 200, "watchtower T2")}});
    // As with the interrogator, the driver is counted but not listed: three escorts plus the
    // driver make 4.
    m.levels.push_back({"Convoy",
                        "Stop the truck: eliminate the driver and 3 escorts before it leaves.",
                        "The hostages are being loaded onto a truck; kill the driver and his three escorts before it reaches the gate.",
                        4, kV2b, {{55, 3, 18}, 280, 5},
                        {at({38, 0, 60}, 180, {{38, 60}, {40, 36}}, "barracks door"),
                         at({20, 0, 40}, 90, {{20, 40}, {38, 31}}, "yard"),
                         at({37, 0, 19}, 0, {{37, 19}, {49, 24}}, "shed")}});
    // Here the list is complete again, with nine entries for nine targets, the two executioners
    // last. Watchtower positions match those of the earlier levels, while the facing may differ:
    // T1 looks along 160 here and 150 in Silent Room.
    m.levels.push_back({"Two Lives",
                        "Eliminate all 9 hostiles, including 2 executioners inside. Save both hostages.",
                        "Two hostages are held at gunpoint; eliminate all nine hostiles, and move fast once the shooting starts.",
                        9, kV2, {{-18.5f, 1.7f, 56}, 32, 5},
                        {at({-3, 0, 4}, 180, "south gate"),
                         at({-55, 8, 95}, 160, "watchtower T1"),
                         at({55, 8, 95}, 200, "watchtower T2"),
                         at({30, 5, 64}, 90, {{30, 64}, {48, 64}, {48, 86}, {30, 86}}, "barracks roof"),
                         at({-25, 0, 15}, 90, {{-25, 15}, {25, 15}, {25, 45}, {-25, 45}}, "yard"),
                         at({-45, 6, 20}, 150, "garage roof"),
                         at({0, 0, 52}, 180, "porch"),
                         at({-15, 0, 64}, 180, "executioner A"),
                         at({-9, 0, 64}, 180, "executioner B")}});
    return m;
}

MissionInfo covert()
{
    MissionInfo m{"COVERT", {}};
    // Throughout this mission the principal targets are counted but have no spawn point in the
    // table. Here the list holds three bodyguards, and the drug lord brings the number to 4.
    m.levels.push_back({"Market Day",
                        "Eliminate the drug lord and his 3 bodyguards. Spare the civilians.",
                        "The drug lord is shopping in the market; eliminate him and his three bodyguards, and spare the civilians.",
                        4, kV3, {{5, 3, 5}, 280, 5},
                        {at({-14, 0, 12}, 90, {{-14, 12}, {4, 12}}, "stalls"),
                         at({-5, 8, 56}, 180, "customs roof"),
                         at({-60, 10, 30}, 90, {{-85, 30}, {-55, 30}}, "W1 roof")}});
    // Two listed bodyguards plus the receiver make 3.
    m.levels.push_back({"The Receiver",
                        "Eliminate the receiver and his 2 bodyguards before he reaches his car.",
                        "A courier is delivering a package by helicopter; eliminate the receiver and his two bodyguards before he reaches his car.",
                        3, kV3b, {{28, 8, 95}, 20, 10},
                        {at({44, 0, 98}, 0, "pier"),
                         at({52, 0, 80}, 0, {{52, 78}, {52, 105}}, "pier patrol")}});
    // Two listed dock guards plus the two smugglers from the ferry make 4.
    m.levels.push_back({"Ferry Crossing",
                        "Eliminate 2 smugglers from the ferry and 2 dock guards. Spare the crowd.",
                        "Two smugglers are arriving on the ferry; eliminate them and the two dock guards, and spare the crowd.",
                        4, kV3, {{70, 8, 60}, 0, 5},
                        {at({85, 6, 62}, 180, "terminal roof"),
                         at({30, 0, 58}, 90, {{30, 58}, {65, 58}}, "quay")}});
    // Three listed guards plus the banker make 4. The pier patrol is the same entry as in The
    // Receiver and the terminal roof the same as in Ferry Crossing; a change to the pier or the
    // terminal concerns both levels.
    m.levels.push_back({"The Banker",
                        "Eliminate the banker and 3 guards before he reaches his car.",
                        "A banker is flying in with the cartel's money; eliminate him and his three guards before he reaches his car.",
                        4, kV3b, {{30, 8, 100}, 25, 10},
                        {at({44, 0, 108}, 180, "helipad"),
                         at({52, 0, 80}, 0, {{52, 78}, {52, 105}}, "pier patrol"),
                         at({85, 6, 62}, 180, "terminal roof")}});
    // Three listed crew plus the two bosses make 5.
    m.levels.push_back({"Last Boat",
                        "Eliminate 2 cartel bosses and 3 crew before the boat leaves.",
                        "Two cartel bosses are heading for their speedboat; eliminate them and their three crew before the boat leaves.",
                        5, kV3c, {{-35, 6, 85}, 280, 8},
                        {at({-58, 0, 110}, 180, "pier end"),
                         at({-45, 0, 66}, 90, {{-50, 66}, {-25, 66}}, "quay"),
                         at({-5, 8, 56}, 180, "customs roof")}});
    return m;
}

MissionInfo tactical()
{
    MissionInfo m{"TACTICAL", {}};
    // In this mission the list is longer than the target number, which counts snipers alone. The
    // first four entries are the snipers; the last two, the ones with routes, are extra opponents.
    // All five levels keep this order, stationary snipers first and two walking men at the end.
    m.levels.push_back({"Overwatch",
                        "Cover your team. Eliminate 4 enemy snipers, including the helicopter gunner.",
                        "Our team is pinned down in the motor pool; eliminate four enemy snipers, including the gunner in the helicopter.",
                        4, kV4, {{0, 6, 20}, 355, -10},
                        {at({-10, 14, 108}, 180, "hangar roof"),
                         at({29.4f, 24.6f, 149}, 120, "helicopter gunner"),
                         at({55, 7, 58}, 200, "barracks roof"),
                         at({-70, 20, 110}, 150, "control tower cab"),
                         at({45, 0, 100}, 90, {{40, 100}, {75, 100}}, "fuel depot"),
                         at({35, 0, 75}, 90, {{35, 75}, {85, 75}}, "barracks north")}});
    // Seven entries for five targets: the two riflemen at the end do not belong to the number the
    // objective names.
    m.levels.push_back({"Hangar Push",
                        "Cover the team's push. Eliminate 5 snipers. Watch for flankers.",
                        "The team is pushing to the hangar; eliminate five snipers and watch for flankers coming for you.",
                        5, kV4, {{0, 4, 45}, 340, -3},
                        {at({-20, 0, 88}, 180, "hunter"),
                         at({10, 0, 88}, 180, "hunter"),
                         at({0, 14, 110}, 180, "hangar roof"),
                         at({-90, 10, 170}, 160, "NW watchtower"),
                         at({55, 8, 112}, 200, "fuel tank"),
                         at({60, 0, 78}, 90, {{40, 78}, {85, 78}}, "rifleman"),
                         at({-30, 0, 70}, 90, {{-45, 70}, {-15, 70}}, "rifleman")}});
    // Again five snipers and two riflemen. The first hunter is at (40, 95), only about 11 m from
    // the second viewpoint at (45, 85).
    m.levels.push_back({"Fuel Depot",
                        "Eliminate 5 snipers at the fuel depot. Do not hit the mechanics.",
                        "Snipers hold the fuel depot; eliminate five of them and do not hit the captured mechanics.",
                        5, kV4, {{45, 4, 85}, 0, 0},
                        {at({40, 0, 95}, 180, "hunter"),
                         at({70, 8, 112}, 200, "fuel tank"),
                         at({30, 15, 160}, 190, "radar platform"),
                         at({88, 0, 104}, 230, "hunter"),
                         at({90, 10, 170}, 200, "NE watchtower"),
                         at({55, 0, 125}, 90, {{35, 125}, {75, 125}}, "rifleman"),
                         at({25, 0, 80}, 0, {{25, 80}, {25, 100}}, "rifleman")}});
    // Six snipers and two riflemen. The marksman's position is in mid-air, at the height of the
    // gunship and not of any roof, so it has to move together with the helicopter.
    m.levels.push_back({"Gunship",
                        "Eliminate 6 snipers, including the gunship's marksman. Keep the team alive.",
                        "A gunship is supporting the enemy; eliminate six snipers, including its marksman, and keep the team alive.",
                        6, kV4, {{-10, 6, 40}, 320, -12},
                        {at({-10, 14, 105}, 180, "hangar roof"),
                         at({-30.2f, 29.6f, 153.8f}, 100, "gunship marksman"),
                         at({-60, 0, 95}, 150, "hunter"),
                         at({15, 0, 84}, 200, "hunter"),
                         at({-90, 10, 170}, 160, "NW watchtower"),
                         at({-70, 20, 110}, 150, "control tower cab"),
                         at({45, 0, 100}, 90, {{40, 100}, {75, 100}}, "rifleman"),
                         at({60, 0, 78}, 90, {{40, 78}, {85, 78}}, "rifleman")}});
    // Eight snipers and two riflemen, the largest list in the mission. Both watchtowers, the
    // hangar roof, the control tower, the radar platform and the fuel tank are manned at once, at
    // the same heights as in the earlier levels.
    m.levels.push_back({"Fort Corran",
                        "Take Fort Corran: eliminate 8 snipers. Keep the team alive.",
                        "This is the final push on Fort Corran; eliminate eight snipers and keep the team alive.",
                        8, kV4, {{50, 4, 85}, 330, -5},
                        {at({-5, 0, 84}, 200, "hunter"),
                         at({-10, 14, 112}, 180, "hangar roof"),
                         at({-70, 20, 110}, 150, "control tower cab"),
                         at({90, 10, 170}, 200, "NE watchtower"),
                         at({-90, 10, 170}, 160, "NW watchtower"),
                         at({30, 15, 160}, 190, "radar platform"),
                         at({70, 8, 112}, 200, "fuel tank"),
                         at({0, 12, 172}, 180, "north berm"),
                         at({55, 0, 125}, 90, {{35, 125}, {75, 125}}, "rifleman"),
                         at({-25, 0, 140}, 90, {{-35, 140}, {-5, 140}}, "rifleman")}});
    return m;
}

// The events all take place in the city environment. In each one the target number equals the
// number of spawn points, so the two have to be changed together.
std::vector<LevelInfo> eventLevels()
{
    std::vector<LevelInfo> e;
    // The side door shows the facade rule at work: x = -24.3 is 0.7 m in front of a wall at x =
    // -25, and a yaw of 90 faces away from that wall.
    e.push_back({"Street Sweep", "Clear Main Avenue: eliminate 6 hostiles.",
                 "Hostiles are moving on Main Avenue; clear the street, and expect reinforcements with every shot.",
                 6, kV1, {{0, 12, 0}, 340, 5},
                 {at({-40, 24, 10}, 90, {{-60, 10}, {-30, 10}}, "hotel roof"),
                  at({8, 0, 20}, 0, {{8, -40}, {8, 35}}, "avenue"),
                  at({45, 14, 0}, 270, {{30, 0}, {60, 0}}, "bank roof"),
                  at({-20, 0, 48}, 90, {{-40, 48}, {20, 48}}, "Canal Street"),
                  at({0, 0, 80}, 90, {{-20, 80}, {20, 80}}, "plaza"),
                  at({-24.3f, 0, 12}, 90, "hotel side door")}});
    // The bank door mirrors the hotel's side door across the avenue: x = 24.3 with a yaw of 270,
    // stepping out towards the west.
    e.push_back({"Canal Street", "Clear Canal Street: eliminate 7 hostiles.",
                 "Canal Street is overrun; eliminate all seven hostiles.",
                 7, kV1b, {{0, 8, 30}, 70, 5},
                 {at({40, 14, 0}, 270, {{30, 0}, {60, 0}}, "bank roof"),
                  at({30, 0, 48}, 90, {{10, 48}, {60, 48}}, "Canal Street"),
                  at({80, 20, 10}, 270, {{75, 10}, {115, 10}}, "offices roof"),
                  at({60, 36, 80}, 270, {{50, 75}, {80, 75}}, "Meridian roof"),
                  at({15, 0, 20}, 0, {{15, -20}, {15, 35}}, "avenue east side"),
                  at({24.3f, 0, 10}, 270, "bank door"),
                  at({80, 0, 38}, 180, "offices door")}});
    // The roof hatch, the ramp foot and the museum door return with the same coordinates in
    // Citywide, and the museum door in Hotel Siege too.
    e.push_back({"Rooftops", "Clear the rooftops: eliminate 8 hostiles.",
                 "Gunmen hold the rooftops around the bank; eliminate all eight.",
                 8, kV1c, {{10, 10, 40}, 295, 5},
                 {at({-29, 24, 10}, 0, {{-29, 2}, {-29, 24}}, "hotel roof, east edge"),
                  at({-65, 10, 95}, 90, {{-80, 95}, {-50, 95}}, "parking deck"),
                  at({0, 0, 100}, 90, {{-20, 100}, {20, 100}}, "plaza"),
                  at({-5, 0, 50}, 90, {{-30, 50}, {20, 50}}, "Canal Street"),
                  at({0, 12, 132}, 90, {{-20, 132}, {20, 132}}, "museum roof"),
                  at({-30, 24, 30}, 90, "hotel roof hatch"),
                  at({-42, 0, 72}, 90, "deck ramp foot"),
                  at({0, 0, 119.6f}, 180, "museum door")}});
    // Four of the nine are at doors or the kiosk and have no route; the other five patrol.
    e.push_back({"Hotel Siege", "Break the hotel siege: eliminate 9 hostiles.",
                 "The Grand Hotel is under siege; eliminate all nine attackers.",
                 9, kV1d, {{-20, 10, 60}, 180, 8},
                 {at({-45, 0, 44}, 90, {{-65, 44}, {-30, 44}}, "Canal Street west"),
                  at({-95, 8, 25}, 90, {{-115, 25}, {-80, 25}}, "shops roof"),
                  at({-20, 0, 38}, 270, {{-60, 38}, {-15, 38}}, "hotel front"),
                  at({-5, 0, 40}, 0, {{-5, 25}, {-5, 55}}, "avenue"),
                  at({-90, 8, 5}, 90, {{-110, 5}, {-80, 5}}, "shops roof south"),
                  at({-48, 0, 37}, 0, "hotel main door"),
                  at({-78, 0, 37}, 0, "shops door"),
                  at({-20, 0, 68.3f}, 180, "plaza kiosk"),
                  at({0, 0, 119.6f}, 180, "museum door")}});
    // The man on Sentinel Tower stands at y = 40, the same height as kV1 and about 7 m behind it,
    // while the player watches from kV1e on the far side of the city.
    e.push_back({"Citywide", "Hold the city: eliminate 10 hostiles.",
                 "The whole city is under attack; eliminate all ten hostiles, including the sniper on Sentinel Tower.",
                 10, kV1e, {{10, 20, 40}, 220, 8},
                 {at({0, 0, 90}, 90, {{-20, 90}, {20, 90}}, "plaza"),
                  at({-40, 24, 10}, 90, {{-60, 10}, {-30, 10}}, "hotel roof"),
                  at({45, 14, 5}, 270, {{30, 5}, {60, 5}}, "bank roof"),
                  at({-65, 10, 100}, 90, {{-80, 100}, {-50, 100}}, "parking deck"),
                  at({0, 0, 20}, 0, {{0, -40}, {0, 35}}, "avenue"),
                  at({0, 0, 119.6f}, 180, "museum door"),
                  at({-30, 24, 30}, 90, "hotel roof hatch"),
                  at({80, 0, 35.7f}, 0, "offices door"),
                  at({-42, 0, 72}, 90, "deck ramp foot"),
                  at({-7, 40, -70}, 0, "Sentinel Tower roof")}});
    return e;
}

// The winds of docs/levels.md §14: speed in m/s and the bearing it blows from
// (0 north, 90 east). Rooftops of the old town and the open fort breeze up as
// the campaign goes on; the harbour has its sea breeze from the south.
struct Wind {
    // In m/s; it becomes the length of the wind vector.
    float speed;
    // In degrees, the side the wind comes from, as in weather reports, so blowing() has to turn it
    // round.
    float from;
};
// Indexed by mission, then level, in the order campaign() lists them. The size is fixed at 4 by 5:
// a sixth level in a mission would read past its row unless the table grows with it.
constexpr Wind kCampaignWinds[4][5] = {
    {{2, 270}, {3, 225}, {4, 270}, {6, 315}, {7, 270}},   // AWP
    {{3, 90}, {4, 45}, {2, 90}, {5, 0}, {6, 90}},         // RESCUE
    {{5, 180}, {6, 135}, {4, 180}, {7, 225}, {8, 180}},   // COVERT
    {{4, 315}, {5, 270}, {6, 315}, {7, 0}, {8, 270}},     // TACTICAL
};
// One entry per event, in the order of eventLevels().
constexpr Wind kEventWinds[5] = {{3, 270}, {4, 315}, {5, 225}, {2, 180}, {6, 270}};

// Turns speed and bearing into a vector with x to the east and z to the north. A wind of 2 from
// 270 (west) heads for 450 degrees, the same as 90, and gives x = 2, z = 0. One of 6 from 315
// heads for 135 and gives x = 4.243, z = -4.243. Angles above 360 need no wrapping, since sine and
// cosine repeat.
V3 blowing(const Wind& w)
{
    // Towards the bearing opposite the one it comes from.
    const float to = (w.from + 180.0f) * 0.017453292519943295f;
    // Rounds to a thousandth of a metre per second. In floating point the cosine of 90 degrees is
    // a tiny number and not exactly zero, and it would otherwise end up in the output.
    auto mm = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };  // no -4e-08 in the scene file
    return V3(mm(std::sin(to) * w.speed), 0.0f, mm(std::cos(to) * w.speed));
}

} // namespace

// The returned reference stays valid until the program ends, so callers may keep pointers into the
// list.
const std::vector<MissionInfo>& LevelTable::campaign()
{
    // The list is built once, on the first call, and later calls return the same object. The wind
    // is set inside the lambda because the list is const afterwards.
    static const std::vector<MissionInfo> missions = [] {
        std::vector<MissionInfo> list = {awp(), rescue(), covert(), tactical()};
        // The missions' positions in the list above select the row in kCampaignWinds, so the order
        // awp, rescue, covert, tactical must match the rows.
        for (size_t m = 0; m < list.size(); ++m)
            for (size_t l = 0; l < list[m].levels.size(); ++l) list[m].levels[l].wind = blowing(kCampaignWinds[m][l]);
        return list;
    }();
    return missions;
}

// Works like campaign(), as a flat list without missions around the levels.
const std::vector<LevelInfo>& LevelTable::events()
{
    static const std::vector<LevelInfo> list = [] {
        std::vector<LevelInfo> levels = eventLevels();
        // kEventWinds has five entries, so a sixth event needs a sixth wind before this loop may
        // reach it.
        for (size_t e = 0; e < levels.size(); ++e) levels[e].wind = blowing(kEventWinds[e]);
        return levels;
    }();
    return list;
}

// The numbers go into the path as given, without a range check: mission 2, level 3 gives
// "audio/vo/m2_l3.ogg". Whether such a clip exists is not tested here.
std::string LevelTable::voiceOverClip(int mission, int level)
{
    return "audio/vo/m" + std::to_string(mission) + "_l" + std::to_string(level) + ".ogg";
}

// Event 4 gives "audio/vo/event_4.ogg"; the number is used unchanged here too.
std::string LevelTable::eventVoiceOverClip(int event) { return "audio/vo/event_" + std::to_string(event) + ".ogg"; }
