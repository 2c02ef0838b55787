/*
 * Scalar, angle, vector and quaternion helpers, plus float formatting for display. Angles are in
 * degrees at the interface and turned into radians only around trigonometric and GLM calls. The
 * functions keep no state; the SmoothDamp family carries its velocity in the caller's variable,
 * which must be passed back on the next call. Angle functions build on Repeat and DeltaAngle, and
 * the rotation functions share the axis order set by Euler.
 */
#include "engine/math/MathUtil.h"

#include "engine/math/FloatChars.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace eng {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v)
{
    // Avoids dividing by zero. A reversed range works: a = 10, b = 0, v = 5 gives 0.5.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Landing exactly on the target avoids stepping past it and back. A negative maxDelta moves
    // away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length)
{
    if (length == 0.0f) return 0.0f;
    // floor rounds down, so negatives wrap upwards: -90 with length 360 gives 270. Rounding can
    // make the result equal to length, which the clamp permits and wrap360 deals with.
    float r = t - std::floor(t / length) * length;
    return Clamp(r, 0.0f, length);
}

float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    // Folds the second half back: t = 4 with length 3 gives 3 - |4 - 3| = 2.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target)
{
    // The result lies above -180 and up to 180, the short way round: from 350 to 10, -340 wraps to
    // 20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta)
{
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at the target's equivalent on the short side, so the result may leave 0..360: from 350
    // to 10 by 15 gives 365.
    return MoveTowards(current, current + d, maxDelta);
}

bool Approximately(float a, float b)
{
    // The tolerance grows with the larger value, and the 1e-7 floor keeps it from vanishing near
    // zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}

// nearbyint follows the current rounding mode, which by default sends ties to even: 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

float RoundHalfEvenTo(float v, int decimals)
{
    double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * scale) / scale);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed)
{
    // Critically damped spring, approximated by a rational exponential.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved to match, while `original`
    // keeps the real goal for the test below.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    // Needs the old velocity, so it must come before the update on the next line.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((original - current > 0.0f) == (out > original)) {
        // Reached when a rising value has passed the goal, or a value that is not rising is at or
        // below it. As out now equals the goal, the velocity becomes 0.
        out = original;
        velocity = deltaTime > 0.0f ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed)
{
    // Turns the target into its nearest equivalent so the spring takes the short way; the result
    // may leave 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed)
{
    // Each component is damped alone, so maxSpeed limits each axis and not the length of the
    // movement.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta)
{
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test matters for a negative maxDelta, where the division below would otherwise be
    // by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(b - a); }
float Magnitude(const Vec3& v) { return glm::length(v); }

Vec3 Normalized(const Vec3& v)
{
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}

float Angle(const Vec3& from, const Vec3& to)
{
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal)
{
    float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - normal * (glm::dot(v, normal) / sq);
}

Quat AngleAxis(float degrees, const Vec3& axis)
{
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quat Euler(float x, float y, float z)
{
    // The rightmost factor acts first: z, then x, then y. ToEuler takes the matrix apart in this
    // order, so change both together.
    return AngleAxis(y, Axes::Up) * AngleAxis(x, Axes::Right) * AngleAxis(z, Axes::Forward);
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

static float wrap360(float deg)
{
    float r = Repeat(deg, 360.0f);
    // A tiny negative angle such as -1e-6 rounds to exactly 360 in Repeat and must read as 0.
    return r >= 360.0f ? 0.0f : r;
}

Vec3 ToEuler(const Quat& q)
{
    // Rows of R = Ry * Rx * Rz: R[1][2] = -sin(x), R[1][0] / R[1][1] give z, R[0][2] / R[2][2] give y.
    Mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM indexes by column first, so this swaps the arguments to match the row notation above.
    auto r = [&](int row, int col) { return m[col][row]; };
    float sx = Clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so the whole turn goes
        // to y. Euler(90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.0f;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    Vec3 f = Normalized(forward);
    if (glm::dot(f, f) < 1e-12f) return kIdentity;
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Axes::Forward, f);  // looking straight up or down
    // Still zero when forward and up both lie along the Z axis.
    if (glm::dot(r, r) < 1e-12f) r = Axes::Right;
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    Mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b)
{
    // q and -q are the same rotation, hence the absolute value. Angles below roughly 0.16 degrees
    // are returned as 0.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees)
{
    float angle = Angle(from, to);
    // Finishes the turn and keeps the division below from being by zero.
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

Quat FromToRotation(const Vec3& from, const Vec3& to)
{
    // glm::rotation expects unit vectors.
    return glm::rotation(Normalized(from), Normalized(to));
}

Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

std::string FormatFloat(float v)
{
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = toChars(buf, buf + sizeof buf, v, std::chars_format::general);
    std::string s(buf, res.ptr);
    // to_chars may choose exponent form for very large or small values; keep it
    // plain for the ranges a HUD shows.
    if (s.find('e') != std::string::npos && std::fabs(v) < 1e15f && std::fabs(v) >= 1e-5f) {
        // 1234567 first prints as "1.234567e+06" and becomes "1234567" here. The limit of 1e15
        // also keeps the text well within buf.
        auto fixed = toChars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        s.assign(buf, fixed.ptr);
    }
    if (s == "-0") s = "0";
    return s;
}

} // namespace eng
