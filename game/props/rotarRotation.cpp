/*
 * Pivoting on its own position turns the object in place, and reading up() each frame lets the
 * axis follow its tilt.
 */
#include "game/props/rotarRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"

void rotarRotation::update()
{
    transform().rotateAround(transform().position(), transform().up(), speed * engine().time().deltaTime());
}

void rotarRotation::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("speed", speed);
}
