#include "Clips.h"

#include "JsonFormat.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

Json event(float time, const char* function) { return {{"time", time}, {"function", function}}; }

Json clip(const char* name, float length, const char* wrap, Json tracks, Json events)
{
    Json c = {{"name", name}, {"length", length}, {"wrapMode", wrap}};
    if (!tracks.empty()) c["tracks"] = std::move(tracks);
    if (!events.empty()) c["events"] = std::move(events);
    return c;
}

Json track(const char* path, const char* property, Json keys, const char* interpolation = nullptr)
{
    Json t = {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
    if (interpolation) t["interpolation"] = interpolation;
    return t;
}

Json pose(const char* name, const char* p, float blend = -1.0f, bool final = false)
{
    Json s = {{"name", name}, {"pose", p}};
    if (blend >= 0.0f) s["blend"] = blend;
    if (final) s["final"] = true;
    return s;
}

void save(const std::filesystem::path& root, const std::string& path, const Json& j)
{
    writeContentFile(root / path, formatJson(j));
}

} // namespace

void Clips::writeAll(const std::filesystem::path& root)
{
    // COVERT 1: a 10 s pan over the helipad; the entrance starts at 2.5 s.
    save(root, kReceiverPan,
         clip("ReceiverPan", 10.0f, "clampForever",
              Json::array({track("", "euler", Json::array({{0, 10, 20, 0}, {10, 10, 40, 0}}), "linear")}),
              Json::array({event(kReceiverEntrance, "CharacterOn")})));
    // COVERT 1: the courier's helicopter settles on the pad from 20 m.
    save(root, kHeliApproach,
         clip("HeliApproach", 2.5f, "once",
              Json::array({track("", "position", Json::array({{0, 48, 20, 118}, {1.8f, 48, 2.5f, 118}, {2.5f, 48, 0, 118}}))}),
              Json::array()));
    // COVERT 3: the rotor winds down; the banker steps out at 12 s.
    save(root, kHeliSpinDown,
         clip("HeliSpinDown", 12.0f, "clampForever",
              Json::array({track("Body/Rotor", "euler.y",
                                 Json::array({{0, 0}, {3, 1900}, {6, 3300}, {9, 4100}, {12, 4320}}))}),
              Json::array({event(kBankerArrival, "CharacterOn")})));
    // COVERT 2: the ferry comes in from 65 m out and ties up at 15 s.
    save(root, kFerryDocking,
         clip("FerryDocking", 15.0f, "once",
              Json::array({track("", "position", Json::array({{0, 85, 0, 150}, {11, 85, 0, 90}, {15, 85, 0, 85}}))}),
              Json::array({event(kFerryArrival, "CharacterOn")})));
    // COVERT 1: the courier walks the 5 m back into the helicopter and is gone.
    save(root, kCourierGo,
         clip("CourierGo", 4.0f, "once",
              Json::array({track("", "position", Json::array({{0, 50, 0, 113}, {4, 48.6f, 0, 117.6f}}), "linear"),
                           track("Body/Hips/LegL", "euler.x",
                                 Json::array({{0, 0}, {0.5f, 25}, {1, -25}, {1.5f, 25}, {2, -25}, {2.5f, 25}, {3, -25}, {3.5f, 25}, {4, 0}})),
                           track("Body/Hips/LegR", "euler.x",
                                 Json::array({{0, 0}, {0.5f, -25}, {1, 25}, {1.5f, -25}, {2, 25}, {2.5f, -25}, {3, 25}, {3.5f, -25}, {4, 0}}))}),
              Json::array({event(4.0f, "ImageEffect")})));
    // RESCUE 3: the truck drives off through the east gate; the last frame
    // hides the level's actors. The motion itself is the state's root velocity.
    save(root, kTruckDriveOff,
         clip("TruckDriveOff", 8.0f, "once", Json::array(), Json::array({event(8.0f, "EventCallOffGameobject")})));
    save(root, kTruckStall,
         clip("TruckStall", 1.0f, "loop",
              Json::array({track("Hazard", "scale", Json::array({{0, 1, 1, 1}, {0.5f, 1, 1, 1}, {0.51f, 0.001f, 0.001f, 0.001f}, {1, 0.001f, 0.001f, 0.001f}}),
                                 "constant")}),
              Json::array()));
    // COVERT 4: the speedboat runs 200 m north in 12 s and is gone.
    save(root, kBoatLeave,
         clip("BoatLeave", 12.0f, "once",
              Json::array({track("", "position", Json::array({{0, -49, -0.5f, 102}, {12, -49, -0.5f, 302}})),
                           track("", "euler.x", Json::array({{0, 0}, {1.5f, -6}, {12, -4}}))}),
              Json::array({event(12.0f, "ImageEffect")})));
    save(root, kBeaconBlink,
         clip("BeaconBlink", 1.2f, "loop",
              Json::array({track("Lamp", "scale", Json::array({{0, 0.3f, 0.3f, 0.3f}, {0.6f, 0.3f, 0.3f, 0.3f}, {0.61f, 0.05f, 0.05f, 0.05f}, {1.2f, 0.05f, 0.05f, 0.05f}}),
                                 "constant")}),
              Json::array()));
    // HUD images that hide themselves at the end of their clips.
    save(root, kHeadshotImage, clip("HeadshotImage", 1.0f, "once", Json::array(), Json::array({event(1.0f, "diableThis")})));
    save(root, kBodyShotImage, clip("BodyShotImage", 0.6f, "once", Json::array(), Json::array({event(0.6f, "diableThis")})));
    save(root, kWarningPanel, clip("WarningPanel", 3.0f, "once", Json::array(), Json::array({event(3.0f, "diableThis")})));
    save(root, kEndFlash, clip("EndFlash", 0.5f, "once", Json::array(), Json::array({event(0.5f, "ImageEffect")})));

    // Hostages cower until freed; the flags of the rules pick the rest.
    save(root, kHostageController,
         {{"name", "Hostage"},
          {"defaultState", "Captive"},
          {"states", Json::array({pose("Captive", "terrified"), pose("Terrified", "terrified", 0.2f),
                                  pose("Stand", "stand", 0.5f), pose("Talk", "talk"), pose("Walk", "walk"),
                                  pose("Run", "run"), pose("Dying", "dying", 0.1f, true)})}});
    save(root, kCourierController,
         {{"name", "Courier"},
          {"defaultState", "Idle"},
          {"states", Json::array({pose("Idle", "idle"), {{"name", "Go"}, {"clip", kCourierGo}},
                                  pose("Walk", "walk"), pose("Run", "run"), pose("Dying", "dying", 0.1f, true)})}});
    save(root, kTruckController,
         {{"name", "Truck"},
          {"defaultState", "Parked"},
          {"states", Json::array({{{"name", "Parked"}},
                                  {{"name", "TruckFail"}, {"clip", kTruckDriveOff}, {"rootVelocity", {0, 0, 7.5f}}},
                                  {{"name", "Dying"}, {"clip", kTruckStall}, {"final", true}}})}});
    save(root, kSpeedboatController,
         {{"name", "Speedboat"},
          {"defaultState", "BoatLeave"},
          {"states", Json::array({{{"name", "BoatLeave"}, {"clip", kBoatLeave}}})}});
}
