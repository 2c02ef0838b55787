#pragma once
// Keyframed curves on the local position, rotation and scale of an object and
// of its children (by path relative to it), with events that call methods by
// name at given times. Built in code or read from content/animations/*.json.
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/WrapMode.h"
#include "engine/core/MethodArg.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class PoseMixer;

// Rotation is either Euler angles in degrees (applied z, x, y) or a
// quaternion; a clip uses one form per path.
enum class ClipProperty {
    PositionX, PositionY, PositionZ,
    EulerX, EulerY, EulerZ,
    RotationX, RotationY, RotationZ, RotationW,
    ScaleX, ScaleY, ScaleZ,
};
inline constexpr int kClipPropertyCount = 13;

struct AnimationEvent {
    float time = 0.0f;
    std::string function;  // a method registered on a component of the animated object
    MethodArg argument;    // nothing, an int, a float or a string
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {});

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // An explicit length, or else the time of the last key or event.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }
    float frameRate() const { return frameRate_; }
    void setFrameRate(float fps) { frameRate_ = fps; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Path "" is the animated object itself, "Arm/Hand" a descendant.
    void setCurve(std::string_view path, ClipProperty property, AnimationCurve curve);
    void addEvent(AnimationEvent event);  // kept in time order

    int targetCount() const { return int(targets_.size()); }
    const std::string& targetPath(int target) const { return targets_[size_t(target)].path; }
    const AnimationCurve* curve(int target, ClipProperty property) const;
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Adds the pose at local time t (already wrapped) to the mixer. bindings[i]
    // is the mixer binding of target i, or -1 to skip it.
    void sample(float time, const std::vector<int>& bindings, PoseMixer& mixer, float weight) const;

    // Events passed while the play time moved from `from` to `to` (unbounded
    // play time; either direction), in the order they were passed. The range
    // excludes `from` unless includeFrom is set (a state that just started).
    void collectEvents(float from, float to, WrapMode mode, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;

    // Calls the event's method on the components of target; a name no
    // component has is reported with the clip and time.
    void sendEvent(GameObject& target, const AnimationEvent& event) const;

private:
    struct Target {
        std::string path;
        std::array<int, kClipPropertyCount> curve;  // index into curves_, -1 when absent
    };
    std::string name_;
    float length_ = 0.0f;
    float frameRate_ = 30.0f;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<Target> targets_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

} // namespace eng
