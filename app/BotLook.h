#pragma once
// Turns the player's view toward a point with mouse motion alone, steadily
// enough to put a scope's reticle on a head 150 m away. The game's look
// smooths its input over a few frames, so a controller that corrects the
// whole error every frame overshoots; this one corrects a share of it each
// frame and learns, from the motion of the last half second, how far a pixel
// turns the view (that changes with the zoom and the player's sensitivity).
// It reads nothing of the look's internals, only where the camera points.
#include "engine/math/MathTypes.h"

#include <array>

namespace eng {
class Camera;
class Engine;
}

class BotLook {
public:
    // Yaw and pitch from the camera's view to the point, in degrees (pitch up positive).
    static bool errorTo(const eng::Camera& camera, const eng::Vec3& point, float& yaw, float& pitch);

    // One frame: measures how far the last frames turned the camera, then
    // injects the motion for this one. Returns the angle in degrees between
    // the view and the point before this frame's motion.
    float track(eng::Engine& engine, const eng::Camera& camera, const eng::Vec3& point);
    // A frame without motion of its own (the view is left to settle); still measures.
    void idle(const eng::Camera& camera);
    // The view moves for reasons of its own (recoil, a weapon switch): skip learning for a while.
    void disturbed(int frames) { quiet_ = frames; }
    // Degrees per pixel last learned, yaw and pitch (signed).
    float yawGain() const { return axes_[0].gain; }
    float pitchGain() const { return axes_[1].gain; }

private:
    struct Axis {
        float gain;                       // degrees per pixel, signed
        std::array<float, 30> injected{};  // pixels per frame
        std::array<float, 30> turned{};    // degrees per frame
    };
    void measure(const eng::Camera& camera, float injectX, float injectY);

    std::array<Axis, 2> axes_{Axis{0.12f}, Axis{0.12f}};
    int slot_ = 0;
    bool haveView_ = false;
    float lastYaw_ = 0.0f, lastPitch_ = 0.0f;
    float pendingX_ = 0.0f, pendingY_ = 0.0f;  // injected for the coming frame
    float turnedYaw_ = 0.0f, turnedPitch_ = 0.0f;  // the view's motion over the last frame, degrees
    int quiet_ = 0;
};
