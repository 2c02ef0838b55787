#include "game/kit/PathMover.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathUtil.h"
#include "game/kit/WaypointGroup.h"

PathMover::PathMover() = default;
PathMover::~PathMover() = default;

void PathMover::Stop()
{
    stopped_ = true;
    showMoving(false);
}

void PathMover::ChangeSpeed(float newSpeed) { speed = newSpeed; }

void PathMover::onEnable()
{
    // Enabling a stopped mover sets it going again from where it stands.
    stopped_ = false;
}

void PathMover::onDisable() { showMoving(false); }

void PathMover::showMoving(bool moving)
{
    auto* animator = gameObject().getComponentInChildren<eng::Animator>(true);
    if (!animator) return;
    const bool running = moving && speed >= runSpeedFrom;
    animator->setBool("Run", running);
    animator->setBool("Walk", moving && !running);
}

void PathMover::update()
{
    if (stopped_ || finished_ || !path) return;
    const std::vector<eng::Vec3> points = path->points();
    if (points.empty()) return;
    if (next_ >= static_cast<int>(points.size())) next_ = 0;

    const float dt = engine().time().deltaTime();
    eng::Vec3 pos = transform().position();
    eng::Vec3 goal = points[static_cast<size_t>(next_)];
    if (keepHeight) goal.y = pos.y;
    eng::Vec3 to = goal - pos;
    const float dist = glm::length(to);
    const float step = speed * dt;
    if (dist <= step) {
        transform().setPosition(goal);
        ++next_;
        if (next_ >= static_cast<int>(points.size())) {
            if (loop) {
                next_ = 0;
            } else {
                finished_ = true;
                showMoving(false);
                return;
            }
        }
    } else {
        transform().setPosition(pos + to / dist * step);
    }
    showMoving(step > 0.0f);

    eng::Vec3 flat{to.x, 0.0f, to.z};
    if (glm::length(flat) > 0.001f) {
        const eng::Quat want = eng::LookRotation(glm::normalize(flat));
        transform().setRotation(eng::Slerp(transform().rotation(), want, eng::Clamp01(turnSpeed * dt)));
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
}

void PathMover::registerMethods(eng::MethodTable<PathMover>& m)
{
    m.add("Stop", &PathMover::Stop);
    m.add("ChangeSpeed", &PathMover::ChangeSpeed);
}
