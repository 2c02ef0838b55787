/*
 * Keeps one clock, elapsed_, that fire() resets and update() advances; fade and streak position
 * are both worked out from it on demand, so reading them changes nothing.
 */
#include "engine/graphics/LineTracer.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"

#include <algorithm>

namespace eng {

void LineTracer::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("start", start);
    r.field("end", end);
    r.field("width", width);
    r.field("color", color);
    r.field("duration", duration);
    r.field("segmentLength", segmentLength);
    r.field("destroyOnFinish", destroyOnFinish);
}

void LineTracer::fire(const Vec3& from, const Vec3& to)
{
    start = from;
    end = to;
    elapsed_ = 0.0f;
}

void LineTracer::update()
{
    // Returning here once the time is up means the destroy request below is made at most once per
    // shot.
    if (finished()) return;
    elapsed_ += engine().time().deltaTime();
    if (finished() && destroyOnFinish) engine().destroy(gameObject());
}

Color LineTracer::currentColor() const
{
    Color c = color;
    float t = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    c.a *= 1.0f - t;
    return c;
}

void LineTracer::currentSegment(Vec3& a, Vec3& b) const
{
    a = start;
    b = end;
    float len = Distance(start, end);
    if (segmentLength <= 0.0f || len <= segmentLength || duration <= 0.0f) return;
    float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    Vec3 dir = (end - start) / len;
    // The head starts one segment in, so the tail starts at start. With len 10, segmentLength 2
    // and t 0.5, head is 6 and the streak covers 4 to 6.
    float head = segmentLength + (len - segmentLength) * t;
    b = start + dir * head;
    a = b - dir * segmentLength;
}

} // namespace eng
