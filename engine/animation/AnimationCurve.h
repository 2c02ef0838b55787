#pragma once
// A value over time from keyframes: smooth (Hermite with tangents), linear or
// constant segments, with wrap modes before the first and after the last key.
// Usable by any component as an authored field.
#include "engine/animation/WrapMode.h"
#include "engine/core/Reflector.h"

#include <vector>

namespace eng {

// How a key shapes the curve around it. Auto derives smooth tangents from the
// neighbouring keys (flat at the ends); Smooth uses the authored tangents;
// Linear uses the slopes of its segments; Constant holds its value until the
// next key.
enum class KeyInterpolation { Auto, Smooth, Linear, Constant };
TM_ENUM_NAMES(KeyInterpolation, "auto", "smooth", "linear", "constant")

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per second)
    float outTangent = 0.0f;  // slope leaving the key
    KeyInterpolation interpolation = KeyInterpolation::Auto;

    void reflect(Reflector& r);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts in time order; a key at an existing time replaces it.
    void addKey(const Keyframe& key);
    void addKey(float time, float value, KeyInterpolation interpolation = KeyInterpolation::Auto);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    WrapMode preWrapMode() const { return preWrap_; }
    WrapMode postWrapMode() const { return postWrap_; }
    void setPreWrapMode(WrapMode m) { preWrap_ = m; }
    void setPostWrapMode(WrapMode m) { postWrap_ = m; }

    float evaluate(float time) const;

    void reflect(Reflector& r);

private:
    float inSlope(size_t i) const;
    float outSlope(size_t i) const;
    float autoSlope(size_t i) const;
    float segmentSlope(size_t i) const;  // from key i to key i + 1
    void sortKeys();

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::ClampForever;
    WrapMode postWrap_ = WrapMode::ClampForever;
};

} // namespace eng
