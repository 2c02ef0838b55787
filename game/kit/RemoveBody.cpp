/*
 * Runs two timers on a dead character, one to reset the shared kill flag and one to destroy the
 * body.
 */
#include "game/kit/RemoveBody.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "game/kit/MissionHooks.h"

void RemoveBody::start()
{
    invoke("isdieFalse", 0.5f);
    // A time of zero or less keeps the body.
    if (bodyStayTime > 0.0f) engine().destroy(gameObject(), bodyStayTime);
}

void RemoveBody::isdieFalse() { KitGameplay::isDie = false; }

void RemoveBody::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("bodyStayTime", bodyStayTime);
}

void RemoveBody::registerMethods(eng::MethodTable<RemoveBody>& m) { m.add("isdieFalse", &RemoveBody::isdieFalse); }
