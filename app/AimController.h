#pragma once
// Turns the player's view onto a point through the look controls alone, as a
// player would: every frame it injects mouse motion in proportion to the
// remaining angle and learns how far a pixel of motion turns the view. Used by
// the scenario runner's `aim` and by the autoplay bot.
#include "engine/math/MathTypes.h"

namespace eng {
class Engine;
class GameObject;
}

class AimController {
public:
    // The point to look at on a character: its head or body collider, else its root.
    static bool aimPoint(const eng::GameObject& target, bool head, eng::Vec3& out);
    // Yaw and pitch errors in degrees from the main camera to the point.
    static bool angleError(eng::Engine& engine, const eng::Vec3& point, float& yawError, float& pitchError);

    // One frame's worth of look input toward the point; true once within tolerance.
    bool step(eng::Engine& engine, const eng::Vec3& point, float toleranceDegrees = 0.05f);
    void reset();

private:
    float degreesPerPixelX_ = 0.1f;
    float degreesPerPixelY_ = -0.1f;  // mouse up (positive y) pitches up (negative pitch)
    float lastYaw_ = 0, lastPitch_ = 0;
    float lastDx_ = 0, lastDy_ = 0;
    bool haveLast_ = false;
};
