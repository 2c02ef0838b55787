/*
 * Walks an object in straight lines from waypoint to waypoint. Each update passes a row of gates
 * (stopped or finished, mission over, start delay, waypoint wait) before it moves; arrive then
 * advances next_ and may start a wait. The pose goes to the Animator through show, which remembers
 * the last one in shown_.
 */
#include "game/kit/PathMover.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathUtil.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/WaypointGroup.h"

PathMover::PathMover() = default;
PathMover::~PathMover() = default;

void PathMover::awake() { animator_ = gameObject().getComponentInChildren<eng::Animator>(true); }

void PathMover::Stop()
{
    stopped_ = true;
    waitLeft_ = 0.0f;
    // Forced, so the Animator's flags are written again even if shown_ already says Still.
    show(Shown::Still, true);
}

void PathMover::ChangeSpeed(float newSpeed) { speed = newSpeed; }

// next_, finished_ and delayLeft_ are kept: it heads for the same waypoint, does not repeat a
// start delay already served, and stays put if it had finished its route.
void PathMover::onEnable()
{
    // Enabling a stopped mover sets it going again from where it stands.
    stopped_ = false;
    if (!animator_) animator_ = gameObject().getComponentInChildren<eng::Animator>(true);
}

void PathMover::onDisable() { show(Shown::Still, true); }

void PathMover::show(Shown pose, bool force)
{
    if (pose == shown_ && !force) return;
    const bool wasTalking = shown_ == Shown::Talking;
    shown_ = pose;
    eng::Animator* animator = animator_.get();
    if (!animator) return;
    animator->setBool("Run", pose == Shown::Running);
    animator->setBool("Walk", pose == Shown::Walking);
    // Only a "Talk" this mover raised is its to clear; the mission sets its own.
    if (pose == Shown::Talking) animator->setBool("Talk", true);
    else if (wasTalking) animator->setBool("Talk", false);
}

void PathMover::arrive(int count)
{
    // Kept because next_ may wrap before the wait is looked up: on a loop of 3 points, arriving at
    // index 2 sets next_ to 0 but uses wait[2]. Without loop, the last point's wait is not used.
    const int reached = next_;
    ++next_;
    if (next_ >= count) {
        if (!loop) {
            finished_ = true;
            show(Shown::Still);
            return;
        }
        next_ = 0;
    }
    if (reached < static_cast<int>(wait.size()) && wait[static_cast<size_t>(reached)] > 0.0f) {
        waitLeft_ = wait[static_cast<size_t>(reached)];
        show(Shown::Talking);
    }
}

void PathMover::update()
{
    if (stopped_ || finished_) return;
    // Once the mission has ended nothing walks on into an escape trigger.
    if (KitGameplay::isgameover) {
        if (shown_ != Shown::Talking) show(Shown::Still);
        return;
    }
    const float dt = engine().time().deltaTime();
    if (delayLeft_ < 0.0f) delayLeft_ = startDelay;  // the first enabled frame
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        delayLeft_ = 0.0f;
    }
    if (waitLeft_ > 0.0f) {
        waitLeft_ -= dt;
        if (waitLeft_ > 0.0f) return;
        waitLeft_ = 0.0f;
    }
    if (!path) return;

    path->points(points_);
    const int count = static_cast<int>(points_.size());
    if (count == 0) return;
    // The points are fetched anew each frame, so the route may have become shorter than next_.
    if (next_ >= count) next_ = 0;

    eng::Vec3 pos = transform().position();
    eng::Vec3 goal = points_[static_cast<size_t>(next_)];
    // Levelling the goal makes the distance purely horizontal, so a height difference cannot
    // prevent arrival.
    if (keepHeight) goal.y = pos.y;
    const eng::Vec3 to = goal - pos;
    const float dist = glm::length(to);
    const float step = speed * dt;
    // Snaps to the point instead of overshooting: at 1.5 m/s and a 0.02 s frame, anything within
    // 0.03 m counts as reached. At speeds of zero or more this also catches a distance of 0, which
    // the division below could not take.
    if (dist <= step) {
        transform().setPosition(goal);
        arrive(count);
        if (finished_ || waitLeft_ > 0.0f) return;
    } else {
        transform().setPosition(pos + to / dist * step);
    }
    if (speed <= 0.0f) show(Shown::Still);
    else if (step > 0.0f) show(speed >= runSpeedFrom ? Shown::Running : Shown::Walking);

    const eng::Vec3 flat{to.x, 0.0f, to.z};
    // A vertical or tiny move has no usable heading, and normalising a zero vector would give an
    // invalid rotation.
    if (glm::length(flat) > 0.001f) {
        const eng::Quat want = eng::LookRotation(glm::normalize(flat));
        const eng::Quat have = transform().rotation();
        // Turns by a share of the remaining angle, 0.12 at the default turnSpeed and a 0.02 s
        // frame; the clamp stops a long frame from turning past the heading.
        if (eng::Angle(have, want) > 0.1f) transform().setRotation(eng::Slerp(have, want, eng::Clamp01(turnSpeed * dt)));
    }
}

void PathMover::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("path", path);
    r.field("speed", speed);
    r.field("turnSpeed", turnSpeed);
    r.field("loop", loop);
    r.field("keepHeight", keepHeight);
    r.field("runSpeedFrom", runSpeedFrom);
    r.field("startDelay", startDelay);
    r.field("wait", wait);
}

void PathMover::registerMethods(eng::MethodTable<PathMover>& m)
{
    m.add("Stop", &PathMover::Stop);
    m.add("ChangeSpeed", &PathMover::ChangeSpeed);
}
