#pragma once
// Scalar, angle and rotation helpers under the names game code expects.
#include "engine/math/MathTypes.h"

#include <string>

namespace eng {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kPi = 3.14159265358979f;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);          // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);            // t wrapped into [0, length)
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference, (-180, 180]
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
bool Approximately(float a, float b);
int RoundHalfEven(float v);                     // ties go to the even neighbour: 2.5 -> 2, 3.5 -> 4
float RoundHalfEvenTo(float v, int decimals);

// Critically damped follower; velocity is the caller's state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = 1e30f);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = 1e30f);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);                 // zero stays zero
float Angle(const Vec3& from, const Vec3& to);  // degrees, 0..180
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

// Rotations. Euler (x, y, z) in degrees: x pitch (positive tilts forward down),
// y yaw (positive turns right), z roll; applied z, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);                    // each angle in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Axes::Up);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
Quat Inverse(const Quat& q);
Quat FromToRotation(const Vec3& from, const Vec3& to);

Color LerpColor(const Color& a, const Color& b, float t);

// The one float-to-text conversion: shortest form that reads back as the same
// float, whole values without a fractional part (500, 0.1, 0.12).
std::string FormatFloat(float v);

} // namespace eng
