/*
 * Scales the authored rate by Speed and the frame's duration, so the default Speed of 0 leaves the
 * object still.
 */
#include "game/props/BusRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"

void BusRotation::update()
{
    transform().rotate(rotation * engine().time().deltaTime() * Speed);
}

void BusRotation::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("Speed", Speed);
    r.field("rotation", rotation);
}
