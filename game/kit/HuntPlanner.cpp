/*
 * Picks a standing spot with a clear line to a target by testing 60 candidates on five rings
 * around the place where the search began. search() keeps its position between calls and spends a
 * budget on the costly physics tests, so one search can span many frames. Distance tests come
 * first, then sight, ground and the walk. Along the way it remembers the best spot for an advance,
 * used when no spot sees the target. approachStep() is separate and stateless, and applies the
 * same checks to one direct step.
 */
#include "game/kit/HuntPlanner.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// Rings of spots around where the search began, nearest first; on each ring
// the directions nearest the target's come first.
constexpr float kRadii[] = {3.0f, 6.0f, 10.0f, 16.0f, 24.0f};
constexpr int kRings = sizeof(kRadii) / sizeof(kRadii[0]);
constexpr int kDirections = 12;
constexpr int kSpots = kRings * kDirections;
constexpr float kKneeHeight = 0.6f;    // lower things (kerbs, roof lips) are stepped over
constexpr float kGroundSpacing = 4.0f; // ground is checked this often along a walk

// Climbs the parents, so a collider on a child node counts as its owner; a null hit belongs to
// nobody.
bool isPartOf(const eng::GameObject* hit, const eng::GameObject& root)
{
    for (const eng::GameObject* o = hit; o; o = o->parentObject())
        if (o == &root) return true;
    return false;
}

// Whether the first thing hit (past the seeker's own body) is the target;
// with no target, whether nothing is hit.
bool firstHitIs(eng::PhysicsWorld& physics, const eng::Vec3& from, const eng::Vec3& to, eng::LayerMask mask,
                const eng::GameObject& self, const eng::GameObject* target)
{
    auto hit = physics.linecast(from, to, mask, eng::HitTriggers::Ignore);
    if (!hit) return true;
    if (target && isPartOf(hit->gameObject(), *target)) return true;
    if (!isPartOf(hit->gameObject(), self)) return false;
    const eng::Vec3 d = to - from;
    // The single linecast stopped on the seeker's own collider, which hides what lies beyond. The
    // full list is walked instead, and the first foreign hit decides, which relies on hits coming
    // nearest first.
    for (const eng::RaycastHit& h : physics.raycastAll(from, d, glm::length(d), mask, eng::HitTriggers::Ignore)) {
        if (isPartOf(h.gameObject(), self)) continue;
        return target && isPartOf(h.gameObject(), *target);
    }
    return true;
}

float flatDistance(const eng::Vec3& a, const eng::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace

bool HuntPlanner::lineClear(eng::PhysicsWorld& physics, const eng::Vec3& from, const eng::Vec3& to,
                            eng::LayerMask mask, const eng::GameObject& self, const eng::GameObject* target)
{
    return firstHitIs(physics, from, to, mask, self, target);
}

float HuntPlanner::standoff(const eng::Vec3& feet, float eyeHeight, const eng::Vec3& targetPoint)
{
    // Horizontal distance at least equal to the height above the eyes keeps the line at 45 degrees
    // or less. With feet at 0, eyes at 1.6 and a target at 10, that is 8.4 metres; a target below
    // the eyes gives the 2 metre minimum.
    return std::max(kMinStandoff, targetPoint.y - (feet.y + eyeHeight));
}

std::optional<float> HuntPlanner::groundAt(eng::PhysicsWorld& physics, const eng::Vec3& at, float feetY,
                                           eng::LayerMask mask)
{
    // Starting one step above the feet and reaching two steps down finds ground from 0.6 above to
    // 0.6 below.
    const eng::Vec3 top(at.x, feetY + kStepHeight, at.z);
    auto hit = physics.raycast(top, eng::Vec3(0, -1, 0), 2.0f * kStepHeight, mask, eng::HitTriggers::Ignore);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

bool HuntPlanner::walkable(eng::PhysicsWorld& physics, const eng::Vec3& from, const eng::Vec3& to,
                           eng::LayerMask mask, const eng::GameObject& self)
{
    const eng::Vec3 knee(0, kKneeHeight, 0);
    if (!firstHitIs(physics, from + knee, to + knee, mask, self, nullptr)) return false;
    // No gap between roofs or stairwell on the way.
    const float length = flatDistance(from, to);
    // A 10 metre walk gets 2 checks, at one and two thirds of the way; under 4 metres there are
    // none. The end point is not among them, so callers test the ground there themselves.
    const int checks = static_cast<int>(length / kGroundSpacing);
    for (int i = 1; i <= checks; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(checks + 1);
        // The expected height is interpolated between the ends, so a steady slope is not taken for
        // a gap.
        const eng::Vec3 at = from + (to - from) * t;
        if (!groundAt(physics, at, at.y, mask)) return false;
    }
    return true;
}

std::optional<eng::Vec3> HuntPlanner::approachStep(eng::PhysicsWorld& physics, const Seeker& seeker,
                                                   const Target& target, float length)
{
    const eng::Vec3 feet = seeker.feet;
    eng::Vec3 flat(target.point.x - feet.x, 0, target.point.z - feet.z);
    const float horizontal = glm::length(flat);
    const float room = horizontal - standoff(feet, seeker.eyeHeight, target.point);
    const float step = std::min(length, room);
    // Room is negative when the seeker already stands inside the standoff, which also ends here.
    // The second test keeps the division below from dividing by almost zero.
    if (step < 0.2f || horizontal < 0.001f) return std::nullopt;
    eng::Vec3 to = feet + flat * (step / horizontal);
    const auto ground = groundAt(physics, to, feet.y, seeker.mask);
    if (!ground) return std::nullopt;
    to.y = *ground;
    if (!walkable(physics, feet, to, seeker.mask, *seeker.self)) return std::nullopt;
    const eng::Vec3 eye = to + eng::Vec3(0, seeker.eyeHeight, 0);
    if (!lineClear(physics, eye, target.point, seeker.mask, *seeker.self, target.root)) return std::nullopt;
    return to;
}

eng::Vec3 HuntPlanner::spot(int index) const
{
    const int ring = index / kDirections;
    // For k = 0 to 4 this gives 0, 1, -1, 2, -2, in steps of 30 degrees; k = 11 gives 6, directly
    // away from the target.
    const int k = index % kDirections;
    // 0, +1, -1, +2, -2, ... steps of the circle from the target's direction.
    const int offset = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
    // The heading comes from atan2(x, z), so sine belongs to x and cosine to z.
    const float angle = heading_ + static_cast<float>(offset) * (2.0f * eng::kPi / kDirections);
    const float r = kRadii[ring];
    return origin_ + eng::Vec3(std::sin(angle) * r, 0, std::cos(angle) * r);
}

HuntPlanner::Result HuntPlanner::search(eng::PhysicsWorld& physics, const Seeker& seeker, const Target& target,
                                        int budget)
{
    // Origin and heading are frozen for the whole search, so an index means the same spot in later
    // calls. The target point is still read fresh from the caller.
    if (!started_) {
        started_ = true;
        next_ = 0;
        origin_ = seeker.feet;
        heading_ = std::atan2(target.point.x - origin_.x, target.point.z - origin_.z);
        hasAdvance_ = false;
        advanceDistance_ = flatDistance(origin_, target.point);
    }
    for (; next_ < kSpots && budget > 0; ++next_) {
        eng::Vec3 at = spot(next_);
        const float horizontal = flatDistance(at, target.point);
        if (horizontal < standoff(at, seeker.eyeHeight, target.point)) continue;  // under the target
        const eng::Vec3 eye = at + eng::Vec3(0, seeker.eyeHeight, 0);
        const bool inReach = eng::Distance(eye, target.point) <= seeker.reach;
        // A spot that brings it nearer counts for an advance; only the
        // directions toward the target are worth the walk checks.
        const int k = next_ % kDirections;
        // Directions 0 to 2 lie within 30 degrees of the target. A spot must beat the best
        // distance so far by over a metre, so later, farther rings replace an advance only for a
        // real gain.
        const bool towards = k <= 2 && horizontal < advanceDistance_ - 1.0f;
        // Boxed in (nothing nearer and nothing that sees): any far spot will do
        // to look again from, the way toward the target first.
        const bool elsewhere = !hasAdvance_ && next_ / kDirections == kRings - 1;
        if (!inReach && !towards && !elsewhere) continue;
        // Spots rejected by distance alone cost no budget; from here on physics queries may run.
        --budget;
        const bool sees = inReach && lineClear(physics, eye, target.point, seeker.mask, *seeker.self, target.root);
        if (!sees && !towards && !elsewhere) continue;
        const auto ground = groundAt(physics, at, origin_.y, seeker.mask);
        if (!ground) continue;
        at.y = *ground;
        if (!walkable(physics, origin_, at, seeker.mask, *seeker.self)) continue;
        if (sees) {
            goal_ = at;
            started_ = false;
            return Result::Found;
        }
        hasAdvance_ = true;
        advance_ = at;
        // A spot taken when boxed in may be farther from the target than the start; the minimum
        // keeps it from loosening the test for later spots.
        advanceDistance_ = std::min(advanceDistance_, horizontal);
    }
    // The budget ran out first: started_ stays set and next_ marks where the next call resumes.
    if (next_ < kSpots) return Result::Searching;
    started_ = false;
    if (!hasAdvance_) return Result::Nothing;
    goal_ = advance_;
    return Result::Advance;
}
