#include "game/weapons/Ballistics.h"

#include "game/weapons/RifleCatalogue.h"

#include <algorithm>
#include <cmath>

namespace {

// Magazine grades come with better cartridges: a little faster, and bullets
// that keep their speed better (match grade from the 20-round box up).
constexpr float kLoadVelocity[4] = {1.00f, 1.02f, 1.04f, 1.06f};
constexpr float kLoadDrag[4] = {1.00f, 0.95f, 0.90f, 0.85f};
// The suppressor slows the bullet a little; a compensator or a brake does not.
constexpr float kMuzzleVelocity[4] = {1.00f, 0.97f, 1.00f, 1.00f};

int grade(int g) { return std::clamp(g, 0, 3); }

eng::Vec3 acceleration(const eng::Vec3& velocity, const eng::Vec3& wind, float drag)
{
    const eng::Vec3 air = velocity - wind;
    return eng::Vec3(0.0f, -Ballistics::kGravity, 0.0f) - air * (drag * glm::length(air));
}

} // namespace

BallisticProfile Ballistics::profile(const RifleSpec& rifle, int magazineGrade, int muzzleGrade)
{
    BallisticProfile p;
    p.muzzleVelocity = rifle.muzzleVelocity * kLoadVelocity[grade(magazineGrade)] * kMuzzleVelocity[grade(muzzleGrade)];
    p.drag = rifle.drag * kLoadDrag[grade(magazineGrade)];
    p.zeroRange = rifle.zeroRange;
    return p;
}

BulletState Ballistics::step(const BulletState& s, const BallisticProfile& p, const eng::Vec3& wind, float dt)
{
    // Fourth-order Runge-Kutta: one evaluation per quarter of the step is
    // plenty for a path this smooth at the physics step's length.
    const float k = p.drag;
    const eng::Vec3 a1 = acceleration(s.velocity, wind, k);
    const eng::Vec3 v2 = s.velocity + a1 * (dt * 0.5f);
    const eng::Vec3 a2 = acceleration(v2, wind, k);
    const eng::Vec3 v3 = s.velocity + a2 * (dt * 0.5f);
    const eng::Vec3 a3 = acceleration(v3, wind, k);
    const eng::Vec3 v4 = s.velocity + a3 * dt;
    const eng::Vec3 a4 = acceleration(v4, wind, k);

    BulletState next;
    const eng::Vec3 move = (s.velocity + (v2 + v3) * 2.0f + v4) * (dt / 6.0f);
    next.position = s.position + move;
    next.velocity = s.velocity + (a1 + (a2 + a3) * 2.0f + a4) * (dt / 6.0f);
    next.time = s.time + dt;
    next.travelled = s.travelled + glm::length(move);
    return next;
}

BulletState Ballistics::launch(const eng::Vec3& from, const eng::Vec3& aim, const BallisticProfile& p)
{
    BulletState s;
    s.position = from;
    const float len = glm::length(aim);
    const eng::Vec3 dir = len > 1e-6f ? aim / len : eng::Axes::Forward;
    eng::Vec3 flat(dir.x, 0.0f, dir.z);
    const float flatLen = glm::length(flat);
    if (flatLen < 1e-6f) {
        s.velocity = dir * p.muzzleVelocity;  // straight up or down: no sight line to raise from
        return s;
    }
    flat /= flatLen;
    const float pitch = std::atan2(dir.y, flatLen) + float(zeroAngle(p));
    s.velocity = (flat * std::cos(pitch) + eng::Axes::Up * std::sin(pitch)) * p.muzzleVelocity;
    return s;
}

double Ballistics::flightTime(const BallisticProfile& p, double range)
{
    const double k = p.drag, v0 = p.muzzleVelocity;
    if (k <= 0.0) return range / v0;
    return std::expm1(k * range) / (k * v0);
}

double Ballistics::velocityAt(const BallisticProfile& p, double range)
{
    return p.muzzleVelocity * std::exp(-double(p.drag) * range);
}

double Ballistics::boreDrop(const BallisticProfile& p, double range)
{
    // Along the line of fire the slope of the path falls by g / v(x)^2 per
    // metre, and v(x) = v0 e^(-kx); integrated twice.
    const double k = p.drag, v0 = p.muzzleVelocity, g = kGravity;
    if (k <= 0.0) return g * range * range / (2.0 * v0 * v0);
    return g / (2.0 * k * v0 * v0) * (std::expm1(2.0 * k * range) / (2.0 * k) - range);
}

double Ballistics::zeroAngle(const BallisticProfile& p)
{
    if (p.zeroRange <= 0.0f) return 0.0;
    return std::atan(boreDrop(p, p.zeroRange) / p.zeroRange);
}

double Ballistics::drop(const BallisticProfile& p, double range)
{
    return boreDrop(p, range) - range * std::tan(zeroAngle(p));
}

double Ballistics::drift(const BallisticProfile& p, double range, double crosswind)
{
    // The bullet is carried by the wind only for the time it loses to drag.
    return crosswind * (flightTime(p, range) - range / p.muzzleVelocity);
}

double Ballistics::holdMils(const BallisticProfile& p, double range)
{
    if (range <= 0.0) return 0.0;
    return std::atan(drop(p, range) / range) * 1000.0;
}
