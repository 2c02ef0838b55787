#pragma once
// Moves an object (a walking character, a vehicle) along a route at a set
// speed, turning it to face where it goes. The mission stops it, re-times it
// and enables it; a character's Animator gets "Walk" or "Run" while it moves
// and "Talk" while it waits at a waypoint. It sets out `startDelay` seconds
// after its first enabled frame and stands still once the mission is over.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

#include <vector>

class WaypointGroup;

namespace eng {
class Animator;
}

class PathMover : public eng::Behaviour {
    TM_COMPONENT(PathMover, eng::Behaviour)
public:
    PathMover();
    ~PathMover() override;

    eng::Ref<WaypointGroup> path;
    float speed = 1.5f;         // metres per second
    float turnSpeed = 6.0f;     // how fast it turns to face its heading
    bool loop = false;          // start over after the last point
    bool keepHeight = false;    // move only horizontally (characters on uneven ground)
    float runSpeedFrom = 3.0f;  // speeds from here on show as running
    float startDelay = 0.0f;    // scaled seconds from the first enabled frame before it sets out
    std::vector<float> wait;    // scaled seconds to stay at each waypoint (missing: 0)

    void Stop();
    void ChangeSpeed(float newSpeed);

    int nextPoint() const { return next_; }
    bool finished() const { return finished_; }
    bool stopped() const { return stopped_; }
    bool waiting() const { return waitLeft_ > 0.0f; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<PathMover>& m);

private:
    enum class Shown { Still, Walking, Running, Talking };
    void show(Shown pose, bool force = false);
    void arrive(int count);

    int next_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
    float delayLeft_ = -1.0f;  // below 0: not counted yet
    float waitLeft_ = 0.0f;
    Shown shown_ = Shown::Still;
    std::vector<eng::Vec3> points_;  // reused every frame
    eng::Ref<eng::Animator> animator_;
};
