/*
 * Each update first swings the object about the centre, then eases its distance towards radius, so
 * a changed radius or a moved centre is followed gradually. start skips the easing and puts the
 * object straight onto the sphere.
 */
#include "game/props/CamRotateAround.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathUtil.h"

eng::Vec3 CamRotateAround::pointOnSphere() const
{
    const eng::Vec3 c = center->position();
    return c + eng::Normalized(transform().position() - c) * radius;
}

void CamRotateAround::start()
{
    if (!center) return;
    transform().setPosition(pointOnSphere());
}

void CamRotateAround::update()
{
    if (!center) return;
    const float dt = engine().time().deltaTime();
    transform().rotateAround(center->position(), axis, rotationSpeed * dt);
    // With the default radiusSpeed of 0.5, a frame of 0.02 s corrects the position by at most 0.01
    // units.
    transform().setPosition(eng::MoveTowards(transform().position(), pointOnSphere(), radiusSpeed * dt));
}

void CamRotateAround::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("center", center);
    r.field("axis", axis);
    r.field("radius", radius);
    r.field("radiusSpeed", radiusSpeed);
    r.field("rotationSpeed", rotationSpeed);
}
