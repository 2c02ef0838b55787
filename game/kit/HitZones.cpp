/*
 * Copies the poses of linked bones to their collider nodes at intervals, skipping zones still
 * within tolerance. lateUpdate() decides when to check, follow() turns a bone's pose into the
 * local space of the zone's parent and writes it, and poseOf() composes local transforms up to
 * this object. While the component is enabled it claims the movement of the body's parts, so
 * follow() has to report its own writes through partsMoved().
 */
#include "game/kit/HitZones.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/CharacterDamage.h"

#include <cmath>

HitZones::HitZones() = default;
HitZones::~HitZones() = default;

void HitZones::awake() { damage_ = gameObject().getComponent<CharacterDamage>(); }

void HitZones::linkBody()
{
    // The body may be added after this component (a character built in code).
    if (!body_) body_ = gameObject().getComponent<eng::Rigidbody>();
    if (body_) body_->setPartsMovedByOwner(true);
}

void HitZones::onEnable()
{
    linkBody();
    // Characters enabled together spread their checks over the interval.
    nextCheck_ = engine().time().time() + engine().random().range(0.0f, checkInterval);
}

void HitZones::onDisable()
{
    // Nobody keeps the zones any more: the physics watches them again.
    if (body_) body_->setPartsMovedByOwner(false);
}

HitZones::Pose HitZones::poseOf(const eng::Transform& t)
{
    const eng::Transform* parent = t.parent();
    if (&t == &transform() || !parent) return {};
    for (const auto& [node, pose] : known_)
        if (node == &t) return pose;
    const Pose up = parent == &transform() ? Pose{} : poseOf(*parent);
    Pose p;
    p.position = up.position + up.rotation * t.localPosition();  // bones are not scaled
    p.rotation = up.rotation * t.localRotation();
    // The cached poses hold for one check; follow() empties the list first, or zones would follow
    // old poses.
    known_.emplace_back(&t, p);
    return p;
}

void HitZones::follow()
{
    known_.clear();
    bool moved = false;
    // The dot product of two unit quaternions is the cosine of half the angle between them, so 3
    // degrees gives cos(1.5), about 0.9997.
    const float cosHalf = std::cos(glm::radians(angleTolerance) * 0.5f);
    for (const HitZoneLink& link : links) {
        eng::Transform* bone = link.bone.get();
        eng::Transform* zone = link.zone.get();
        if (!bone || !zone || !zone->parent()) continue;
        Pose want = poseOf(*bone);
        if (const Pose holder = poseOf(*zone->parent()); holder.rotation != eng::kIdentity || holder.position != eng::Vec3(0)) {
            const eng::Quat back = glm::inverse(holder.rotation);
            want.position = back * (want.position - holder.position);
            want.rotation = back * want.rotation;
        }
        const eng::Vec3 off = want.position - zone->localPosition();
        // The absolute value matters because a quaternion and its negative are the same rotation.
        const bool placed = glm::dot(off, off) <= tolerance * tolerance &&
                            std::fabs(glm::dot(want.rotation, zone->localRotation())) >= cosHalf;
        if (placed) continue;
        zone->setLocalPosition(want.position);
        zone->setLocalRotation(want.rotation);
        moved = true;
    }
    if (moved && body_) body_->partsMoved();
}

void HitZones::lateUpdate()
{
    // A dead character's zones are off; nothing to keep up.
    if (damage_ && damage_->dead()) return;
    // Retries until a body turns up, and claims it again if the flag has been cleared.
    if (!body_ || !body_->partsMovedByOwner()) linkBody();
    const float now = engine().time().time();
    if (now < nextCheck_) return;
    nextCheck_ = now + checkInterval;
    follow();
}

void HitZones::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("links", links);
    r.field("tolerance", tolerance);
    r.field("angleTolerance", angleTolerance);
    r.field("checkInterval", checkInterval);
}
