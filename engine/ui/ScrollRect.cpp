/*
 * Scrolls by shifting the content's anchoredPosition, comparing the content and view rectangles in
 * canvas units. Dragging, the wheel, reveal and gliding all go through moveContent, which clamps
 * the move and returns what was applied. drag gathers those moves in frameMove_, and lateUpdate
 * turns them into velocity_ once a frame, then uses that velocity to glide after release.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ScrollRect::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("content", content);
    r.field("viewport", viewport);
    r.field("horizontal", horizontal);
    r.field("vertical", vertical);
    r.field("inertia", inertia);
    r.field("decelerationRate", decelerationRate);
    r.field("wheelStep", wheelStep);
}

void ScrollRect::reflectState(Reflector& r)
{
    Base::reflectState(r);
    Vec2 position = normalizedPosition();
    // These are computed copies, and the local horizontal is a position that hides the flag of the
    // same name; velocity and dragging are reflected from the members themselves.
    float horizontal = position.x, verticalPosition = position.y;
    r.field("normalizedPosition", position);
    r.field("horizontalNormalizedPosition", horizontal);
    r.field("verticalNormalizedPosition", verticalPosition);
    r.field("velocity", velocity_);
    r.field("dragging", dragging_);
}

Rect ScrollRect::viewRect() const { return viewport ? viewport->rect() : rect(); }

Vec2 ScrollRect::normalizedPosition() const
{
    if (!content) return Vec2(0, 0);
    Rect c = content->rect(), v = viewRect();
    Vec2 out(0, 0);
    for (int a = 0; a < 2; ++a) {
        float range = c.size[a] - v.size[a];
        // Content no larger than the view has no range and reports 0. With a view from 0 to 100
        // and content 300 wide starting at -50, the result is 50 / 200 = 0.25.
        if (range > 0.0f) out[a] = std::clamp((v.min[a] - c.min[a]) / range, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p)
{
    if (!content) return;
    Rect c = content->rect(), v = viewRect();
    for (int a = 0; a < 2; ++a) {
        float range = c.size[a] - v.size[a];
        if (range <= 0.0f) continue;
        float wantMin = v.min[a] - std::clamp(p[a], 0.0f, 1.0f) * range;
        // The offset is changed by a difference, so the anchors and pivot need not be known here.
        content->anchoredPosition[a] += wantMin - c.min[a];
    }
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition(Vec2(x, normalizedPosition().y)); }

Vec2 ScrollRect::moveContent(Vec2 offset)
{
    if (!content) return Vec2(0, 0);
    Rect c = content->rect(), v = viewRect();
    Vec2 applied(0, 0);
    for (int a = 0; a < 2; ++a) {
        if (!moves(a)) continue;
        // The content's low edge stays between (view low - overhang) and view low.
        float overhang = std::max(0.0f, c.size[a] - v.size[a]);
        // Content smaller than the view has no overhang, so lo equals hi and its low edge is held
        // at the view's. With a view from 0 to 100 and content 300 wide at -50, an offset of -200
        // is cut to -150.
        float lo = v.min[a] - overhang, hi = v.min[a];
        float target = std::clamp(c.min[a] + offset[a], lo, hi);
        applied[a] = target - c.min[a];
        content->anchoredPosition[a] += applied[a];
    }
    return applied;
}

void ScrollRect::wheel(Vec2 notches)
{
    Vec2 n = notches;
    if (horizontal && !vertical && n.x == 0.0f) n.x = -n.y;
    // The content moves against the view: showing what lies right (or above)
    // moves it left (or down).
    velocity_ = Vec2(0, 0);
    moveContent(-n * wheelStep);
}

void ScrollRect::reveal(const Rect& target)
{
    Rect v = viewRect();
    Vec2 offset(0, 0);
    for (int a = 0; a < 2; ++a) {
        if (!moves(a)) continue;
        // A target larger than the view is aligned by its low edge: for a view of 0 to 100 and a
        // target of 50 to 250, the larger of -150 and -50 is taken.
        if (target.min[a] < v.min[a]) offset[a] = v.min[a] - target.min[a];
        else if (target.max()[a] > v.max()[a]) offset[a] = std::max(v.max()[a] - target.max()[a], v.min[a] - target.min[a]);
    }
    velocity_ = Vec2(0, 0);
    moveContent(offset);
}

void ScrollRect::beginDrag(const UIEvent&)
{
    dragging_ = true;
    velocity_ = Vec2(0, 0);
}

void ScrollRect::drag(const UIEvent& e)
{
    if (!dragging_) return;
    // Counts the applied move, not the pointer's, so pushing against an edge builds up no speed.
    frameMove_ += moveContent(e.delta / canvasScale());
}

void ScrollRect::endDrag(const UIEvent&) { dragging_ = false; }

void ScrollRect::lateUpdate()
{
    float dt = engine().time().unscaledDeltaTime();
    // A zero time step would divide by zero below; frameMove_ is kept for the next frame that has
    // one.
    if (dt <= 0.0f) return;
    if (dragging_) {
        // Follow the finger's speed so a flick carries on after release.
        Vec2 now = frameMove_ / dt;
        // Blends towards this frame's speed to smooth out jitter: at dt 0.02 the weight is 0.2, so
        // a first move of 10 units, 500 per second, gives a velocity of 100.
        velocity_ = inertia ? velocity_ + (now - velocity_) * std::min(1.0f, dt * 10.0f) : Vec2(0, 0);
    } else if (inertia && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vec2 applied = moveContent(velocity_ * dt);
        // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 keeps about
        // 0.37 of the speed after half a second.
        velocity_ *= std::pow(decelerationRate, dt);
        // An axis stops once it is slower than one unit a second or an edge let it move no
        // further.
        for (int a = 0; a < 2; ++a)
            if (std::fabs(velocity_[a]) < 1.0f || std::fabs(applied[a]) < 1e-6f) velocity_[a] = 0.0f;
    }
    frameMove_ = Vec2(0, 0);
}

} // namespace eng
