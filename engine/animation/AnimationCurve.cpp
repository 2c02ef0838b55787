/*
 * Evaluates a value over time from keys kept sorted by time. The constructor and reflect sort the
 * whole list and addKey inserts in place, because the binary search in evaluate depends on that
 * order. evaluate first brings the time into the key range, then finds the segment around it and
 * blends its two ends with slopes from outSlope and inSlope.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/math/MathUtil.h"

#include <algorithm>

namespace eng {

void Keyframe::reflect(Reflector& r)
{
    r.field("time", time);
    r.field("value", value);
    r.field("inTangent", inTangent);
    r.field("outTangent", outTangent);
    r.field("interpolation", interpolation);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { sortKeys(); }

AnimationCurve AnimationCurve::Constant(float value)
{
    // With a single key, evaluate returns its value for whatever time is asked.
    return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f, KeyInterpolation::Constant}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Both end slopes equal the segment's own slope, which reduces the cubic to a straight line.
    return AnimationCurve({Keyframe{t0, v0, 0, 0, KeyInterpolation::Linear},
                           Keyframe{t1, v1, 0, 0, KeyInterpolation::Linear}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    // Zero tangents at both ends give 3s² - 2s³: a quarter of the way from 0 to 1 the value is
    // 0.15625.
    return AnimationCurve({Keyframe{t0, v0, 0, 0, KeyInterpolation::Smooth},
                           Keyframe{t1, v1, 0, 0, KeyInterpolation::Smooth}});
}

void AnimationCurve::addKey(const Keyframe& key)
{
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Only an exactly equal time replaces a key. Lists given to the constructor or loaded by
    // reflect can keep several keys at one time, which makes a jump.
    if (it != keys_.end() && it->time == key.time) *it = key;
    else keys_.insert(it, key);
}

void AnimationCurve::addKey(float time, float value, KeyInterpolation interpolation)
{
    addKey(Keyframe{time, value, 0.0f, 0.0f, interpolation});
}

void AnimationCurve::sortKeys()
{
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::segmentSlope(size_t i) const
{
    if (i + 1 >= keys_.size()) return 0.0f;
    float dt = keys_[i + 1].time - keys_[i].time;
    return dt > 0.0f ? (keys_[i + 1].value - keys_[i].value) / dt : 0.0f;
}

float AnimationCurve::autoSlope(size_t i) const
{
    // Central difference inside, flat at the ends so a clip eases in and out.
    if (i == 0 || i + 1 >= keys_.size()) return 0.0f;
    // For keys (0, 0), (1, 2) and (3, 6) the middle slope is 6 / 3 = 2 per second.
    float dt = keys_[i + 1].time - keys_[i - 1].time;
    return dt > 0.0f ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
}

// Each key's own mode sets the slope on its side, so a segment between keys of different modes
// mixes them.
float AnimationCurve::inSlope(size_t i) const
{
    switch (keys_[i].interpolation) {
    case KeyInterpolation::Smooth: return keys_[i].inTangent;
    case KeyInterpolation::Linear: return i > 0 ? segmentSlope(i - 1) : 0.0f;
    case KeyInterpolation::Auto: return autoSlope(i);
    case KeyInterpolation::Constant: return 0.0f;
    }
    return 0.0f;
}

float AnimationCurve::outSlope(size_t i) const
{
    switch (keys_[i].interpolation) {
    case KeyInterpolation::Smooth: return keys_[i].outTangent;
    case KeyInterpolation::Linear: return segmentSlope(i);
    case KeyInterpolation::Auto: return autoSlope(i);
    case KeyInterpolation::Constant: return 0.0f;
    }
    return 0.0f;
}

float AnimationCurve::evaluate(float time) const
{
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;

    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float span = end - start;
    if (time < start || time > end) {
        WrapMode mode = time < start ? preWrap_ : postWrap_;
        // WrapTime counts from zero, so the first key's time is taken off before and added back
        // after. Modes other than Loop and PingPong hold the nearest end value.
        if (mode == WrapMode::Loop || mode == WrapMode::PingPong) time = start + WrapTime(time - start, span, mode);
        else time = Clamp(time, start, end);
    }

    // A time exactly on a key belongs to the segment that key starts; among keys of equal time the
    // last one counts.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    size_t i = size_t(it - keys_.begin()) - 1;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    // Only the left key decides this, so the value holds even when the next key is of another
    // mode.
    if (a.interpolation == KeyInterpolation::Constant) return a.value;

    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (time - a.time) / dt;
    // Cubic Hermite; slopes are per second, so scale them to the segment.
    float m0 = outSlope(i) * dt;
    float m1 = inSlope(i + 1) * dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // At s = 0 these weights leave just a.value and at s = 1 just b.value, so the curve passes
    // through its keys.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

void AnimationCurve::reflect(Reflector& r)
{
    r.field("keys", keys_);
    r.field("preWrapMode", preWrap_);
    r.field("postWrapMode", postWrap_);
    // Loaded keys may come in any order.
    sortKeys();
}

} // namespace eng
