#pragma once
// The mission scene's animation clips and animator controllers
// (docs/animation-format.md), written under content/animations/mission/ and
// content/animators/mission/: the intro pan of COVERT 1, the helicopter's
// approach and spin-down, the ferry's docking, the courier's exit, the
// truck's drive-off and stall, the speedboat's departure, the hostages'
// poses and the self-hiding HUD images.
#include <filesystem>
#include <string>

namespace Clips {

inline constexpr const char* kReceiverPan = "animations/mission/ReceiverPan.json";
inline constexpr const char* kHeliApproach = "animations/mission/HeliApproach.json";
inline constexpr const char* kHeliSpinDown = "animations/mission/HeliSpinDown.json";
inline constexpr const char* kFerryDocking = "animations/mission/FerryDocking.json";
inline constexpr const char* kCourierGo = "animations/mission/CourierGo.json";
inline constexpr const char* kTruckDriveOff = "animations/mission/TruckDriveOff.json";
inline constexpr const char* kTruckStall = "animations/mission/TruckStall.json";
inline constexpr const char* kBoatLeave = "animations/mission/BoatLeave.json";
inline constexpr const char* kBeaconBlink = "animations/mission/BeaconBlink.json";
inline constexpr const char* kHeadshotImage = "animations/mission/HeadshotImage.json";
inline constexpr const char* kBodyShotImage = "animations/mission/BodyShotImage.json";
inline constexpr const char* kWarningPanel = "animations/mission/WarningPanel.json";
inline constexpr const char* kEndFlash = "animations/mission/EndFlash.json";

inline constexpr const char* kHostageController = "animators/mission/Hostage.json";
inline constexpr const char* kCourierController = "animators/mission/Courier.json";
inline constexpr const char* kTruckController = "animators/mission/Truck.json";
inline constexpr const char* kSpeedboatController = "animators/mission/Speedboat.json";

// Seconds the clips raise their events at; the level build and the checks use the same.
inline constexpr float kReceiverEntrance = 2.5f;
inline constexpr float kFerryArrival = 15.0f;
inline constexpr float kBankerArrival = 12.0f;

void writeAll(const std::filesystem::path& contentRoot);

}  // namespace Clips
