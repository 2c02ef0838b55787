#pragma once
// Turns the player's view onto a point through the look controls alone, as a
// player would: the steps are the bot's own look (BotLook), which corrects a
// share of the error each frame net of the turn the smoothed look still has
// in flight, and learns how far a pixel turns the view (so zoom and
// sensitivity are taken into account). Used by the scenario runner's `aim`.
#include "app/BotLook.h"
#include "engine/math/MathTypes.h"

namespace eng {
class Engine;
class GameObject;
}

class AimController {
public:
    // The point to look at on a character: the middle of its head or body
    // collider (true); on anything else the middle of its own collider or the
    // first one below it, else 1.2 m above its root (false).
    static bool aimPoint(const eng::GameObject& target, bool head, eng::Vec3& out);
    // Yaw and pitch errors in degrees from the main camera to the point.
    static bool angleError(eng::Engine& engine, const eng::Vec3& point, float& yawError, float& pitchError);

    // One frame's worth of look input toward the point. True once the view
    // has stayed within the tolerance for a few frames; no motion is injected
    // then, so the view is at rest on the point when the caller acts.
    bool step(eng::Engine& engine, const eng::Vec3& point, float toleranceDegrees = 0.05f);
    void reset();

private:
    BotLook look_;
    int framesWithin_ = 0;
};
