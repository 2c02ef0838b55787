/*
 * Advances its own clock, samples the curve at that time and adds the value times speed to the
 * current yaw each update.
 */
#include "game/props/Rotator.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"

void Rotator::update()
{
    time += engine().time().deltaTime();
    const float v = curve.evaluate(time);
    // Wrapping keeps the starting yaw within one turn: -90 becomes 270 before the step is added.
    const float yaw = eng::Repeat(transform().eulerAngles().y, 360.0f);
    transform().setRotation(eng::Euler(0.0f, yaw + v * speed, 0.0f));
}

void Rotator::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("curve", curve);
    r.field("speed", speed);
    r.field("time", time);
}
