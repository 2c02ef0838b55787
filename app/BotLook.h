#pragma once
// Turns the player's view toward a point with the look pad alone (a finger's
// motion, in pixels), steadily
// enough to put a scope's reticle on a head 150 m away. The game's look
// smooths its input over a few frames, so a controller that corrects the
// whole error every frame overshoots; this one corrects a share of it each
// frame, net of the turn still in flight, and learns from the whole of the
// moves it made, once the view has come to rest, how far a pixel turns the
// view. That gain changes with
// the view's width (the look slows down as the scope narrows it) and with the
// scope's own sensitivity, so it is learned per degree of view width, apart
// for the scoped and the open view. It reads nothing of the look's
// internals, only where the camera points and how wide it sees.
#include "engine/math/MathTypes.h"

#include <array>
#include <cstdint>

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
    // The scope's sway this frame (the rotation it adds on top of the look):
    // the look is steered and its gain learned as if the view were still, for
    // the sway turns the view without the finger.
    void setSway(const eng::Quat& offset) { unsway_ = glm::inverse(offset); }
    // Degrees per pixel for the camera's present view, yaw and pitch (signed).
    float yawGain(const eng::Camera& camera) const { return gain(0, camera); }
    float pitchGain(const eng::Camera& camera) const { return gain(1, camera); }

private:
    static constexpr int kHistory = 30;
    struct Axis {
        // Degrees per pixel per degree of view width, for the open view and
        // the scope (signed: the sign says which way the view turns).
        std::array<float, 2> perWidth{0.12f / 65.0f, 0.12f / 65.0f};
        float moveIn = 0.0f;   // pixels injected since the view was last at rest
        float moveOut = 0.0f;  // degrees it turned since then
        std::array<float, kHistory> errors{};  // the last frames' errors, to see a swing
    };
    static int regimeOf(const eng::Camera& camera);
    float gain(int axis, const eng::Camera& camera) const;
    void measure(const eng::Camera& camera, float injectX, float injectY, const float* errors);
    // Where the view points, the sway taken out.
    eng::Vec3 forward(const eng::Camera& camera) const;

    std::array<Axis, 2> axes_{};
    eng::Quat unsway_{1, 0, 0, 0};
    int errorSlot_ = 0;
    int restFrames_ = 0;        // frames the view has been still
    int moveRegime_ = 0;        // the view the present move started in
    float moveWidth_ = 65.0f;   // and its width
    bool haveView_ = false;
    float lastYaw_ = 0.0f, lastPitch_ = 0.0f;
    float pendingX_ = 0.0f, pendingY_ = 0.0f;      // injected for the coming frame
    float turnedYaw_ = 0.0f, turnedPitch_ = 0.0f;  // the view's motion over the last frame, degrees
    int64_t lastTrackFrame_ = -10;                 // the frame of the last track()
    float lastWantYaw_ = 0.0f, lastWantPitch_ = 0.0f;  // where the point lay then
    float pointYaw_ = 0.0f, pointPitch_ = 0.0f;    // its motion per frame, degrees, smoothed
};
