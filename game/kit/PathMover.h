#pragma once
// Moves an object (a walking character, a vehicle) along a route at a set
// speed, turning it to face where it goes. The mission stops it, re-times it
// and enables it; a character's Animator gets "Walk" or "Run" while it moves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

class WaypointGroup;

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

    void Stop();
    void ChangeSpeed(float newSpeed);

    int nextPoint() const { return next_; }
    bool finished() const { return finished_; }
    bool stopped() const { return stopped_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<PathMover>& m);

private:
    void showMoving(bool moving);

    int next_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
};
