/*
 * Holds keyframe curves grouped by target path and a time-ordered event list, and turns them into
 * pose contributions and passed events. setCurve and addEvent fill the tables; each target stores
 * indices into one shared curve list, with -1 for a property it lacks, and sample looks curves up
 * through those slots. sample expects a time already wrapped into the clip, while collectEvents
 * expects unbounded play time. collectEvents hands out pointers into the event list, so the clip
 * must stay alive and its events unchanged until sendEvent has used them.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/PoseMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationClip::AnimationClip(std::string name) : name_(std::move(name)) {}

float AnimationClip::length() const
{
    // Zero or less means no explicit length, so the end is searched for: curves ending at 1.5 s
    // and an event at 2 s give 2, and an empty clip gives 0.
    if (length_ > 0.0f) return length_;
    float end = 0.0f;
    for (const auto& c : curves_) end = std::max(end, c.endTime());
    for (const auto& e : events_) end = std::max(end, e.time);
    return end;
}

void AnimationClip::setCurve(std::string_view path, ClipProperty property, AnimationCurve curve)
{
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.path == path; });
    if (it == targets_.end()) {
        Target t;
        t.path = std::string(path);
        // Zero is a valid curve index, so empty slots need -1.
        t.curve.fill(-1);
        targets_.push_back(std::move(t));
        it = targets_.end() - 1;
    }
    int& slot = it->curve[size_t(property)];
    // A replaced curve keeps its place in the list, so the indices held by other slots and targets
    // stay valid.
    if (slot >= 0) {
        curves_[size_t(slot)] = std::move(curve);
    } else {
        slot = int(curves_.size());
        curves_.push_back(std::move(curve));
    }
}

void AnimationClip::addEvent(AnimationEvent event)
{
    // upper_bound puts an event after those of equal time, so simultaneous events keep the order
    // they were added in.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
}

const AnimationCurve* AnimationClip::curve(int target, ClipProperty property) const
{
    int c = targets_[size_t(target)].curve[size_t(property)];
    return c >= 0 ? &curves_[size_t(c)] : nullptr;
}

void AnimationClip::sample(float time, const std::vector<int>& bindings, PoseMixer& mixer, float weight) const
{
    auto value = [&](const Target& t, ClipProperty p, float fallback) {
        int c = t.curve[size_t(p)];
        return c >= 0 ? curves_[size_t(c)].evaluate(time) : fallback;
    };
    auto has = [](const Target& t, ClipProperty first, int count) {
        for (int i = 0; i < count; ++i)
            if (t.curve[size_t(first) + size_t(i)] >= 0) return true;
        return false;
    };
    for (size_t i = 0; i < targets_.size() && i < bindings.size(); ++i) {
        int b = bindings[i];
        if (b < 0) continue;
        const Target& t = targets_[i];
        // An axis without a curve adds nothing, unlike a rotation, which has to be complete before
        // it can be added.
        for (int a = 0; a < 3; ++a) {
            int pc = t.curve[size_t(ClipProperty::PositionX) + size_t(a)];
            if (pc >= 0) mixer.addPosition(b, a, curves_[size_t(pc)].evaluate(time), weight);
            int sc = t.curve[size_t(ClipProperty::ScaleX) + size_t(a)];
            if (sc >= 0) mixer.addScale(b, a, curves_[size_t(sc)].evaluate(time), weight);
        }
        // Components a clip leaves out come from the rest pose.
        if (has(t, ClipProperty::RotationX, 4)) {
            const Quat& rest = mixer.restRotation(b);
            Quat q(value(t, ClipProperty::RotationW, rest.w), value(t, ClipProperty::RotationX, rest.x),
                   value(t, ClipProperty::RotationY, rest.y), value(t, ClipProperty::RotationZ, rest.z));
            // The four components are interpolated separately, so the result drifts off unit
            // length and is normalized here. A length near zero has no usable direction and is
            // dropped.
            float len = glm::length(q);
            if (len > 1e-8f) mixer.addRotation(b, q / len, weight);
        } else if (has(t, ClipProperty::EulerX, 3)) {
            // Reached only when the target has no quaternion curve, so the quaternion form wins if
            // both are present.
            const Vec3& rest = mixer.restEuler(b);
            Vec3 e(value(t, ClipProperty::EulerX, rest.x), value(t, ClipProperty::EulerY, rest.y),
                   value(t, ClipProperty::EulerZ, rest.z));
            mixer.addRotation(b, Euler(e), weight);
        }
    }
}

// Unrolls the clip into laps along play time and keeps the events that land in the range. With a
// looping clip of length 1 and a move from 0.9 to 1.2, an event at 0.1 is placed at 1.1 by lap 1
// and counts as passed.
void AnimationClip::collectEvents(float from, float to, WrapMode mode, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const
{
    if (events_.empty() || (from == to && !includeFrom)) return;
    const bool forward = to >= from;
    // `from` itself only counts for the lap being started, not the one before
    // it that ends at the same instant.
    auto passed = [&](double at, bool startingLap) {
        if (includeFrom && startingLap && at == double(from)) return true;
        return forward ? (at > from && at <= to) : (at >= to && at < from);
    };

    struct Hit {
        double at;
        double cycle;  // at the seam of two laps, the earlier lap's events come first
        const AnimationEvent* event;
    };
    std::vector<Hit> hits;
    const double len = length();
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    // A long frame over a short looping clip passes each event many times;
    // more than this many repeats in one frame is noise, not animation.
    constexpr double kMaxCycles = 64;

    for (const auto& e : events_) {
        if (mode == WrapMode::Loop || mode == WrapMode::PingPong) {
            if (len <= 0.0) continue;
            const double period = mode == WrapMode::Loop ? len : 2.0 * len;
            // On a seam the starting lap depends on direction: with period 1 and from = 2.0,
            // forward play starts lap 2, while backward play enters lap 1.
            const double startLap = forward ? std::floor(from / period) : std::ceil(from / period) - 1;
            // One lap more on each side catches events lying exactly on a seam, such as one at the
            // clip's end; passed() rejects the surplus.
            double first = std::floor(lo / period) - 1;
            double last = std::min(std::floor(hi / period) + 1, first + kMaxCycles);
            for (double k = first; k <= last; ++k) {
                double base = k * period;
                if (passed(base + e.time, k == startLap)) hits.push_back({base + e.time, k, &e});
                // On the way back a ping-pong passes each event again, except
                // those at the turning points, which it passes once.
                bool turning = e.time <= 0.0f || double(e.time) >= len;
                // The way back mirrors the event: with length 1, an event at 0.3 is met at 0.3 and
                // again at 1.7.
                if (mode == WrapMode::PingPong && !turning && passed(base + 2.0 * len - e.time, k == startLap))
                    hits.push_back({base + 2.0 * len - e.time, k, &e});
            }
        } else if (passed(e.time, true)) {
            hits.push_back({e.time, 0.0, &e});
        }
    }
    // Hits were gathered event by event, so they need sorting into the order of play. Being
    // stable, the sort leaves events of the same instant and lap in list order.
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
        return forward ? a.cycle < b.cycle : a.cycle > b.cycle;
    });
    for (const auto& h : hits) out.push_back(h.event);
}

void AnimationClip::sendEvent(GameObject& target, const AnimationEvent& e) const
{
    if (target.sendMessage(e.function, e.argument, SendOptions::DontRequireReceiver) == 0)
        logError("animation event '" + e.function + "' of clip '" + name_ + "' at " + FormatFloat(e.time) +
                 " s on '" + target.name() + "': no component has that method");
}

} // namespace eng
